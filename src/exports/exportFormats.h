// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

#include "subtitles/subtitleRules.h"

class TranscriptDocument;

// What an export takes besides the document.
struct ExportOptions {
  bool showSpeakers = false;  // subtitles: the speakers as voice tags
  QStringList speakerMarks;   // FA: the known speaker marks, brackets included
  bool wordTimes = false;     // WebVTT: a timestamp before each word
  QString outputPath;         // where the file goes (ELAN: the recording relative to it); empty: the transcript's folder
  SubtitleStyle subtitleStyle = SubtitleStyle::Classic;  // subtitles: how cues are cut
  SubtitleRules subtitleRules = {};                      // subtitles: the rules style's limits
};

// The exports made from the open transcript. The window's export commands and
// trelisso-cli's export commands both read this one table; a new export is a file of its
// own in this folder and one row here.
struct ExportFormat {
  const char* key;           // trelisso-cli's command: "subtitles"
  const char* displayName;   // "SRT subtitles"
  const char* ending;        // ".srt"
  const char* dialogFilter;  // the save dialog's entry: "srt-file (*.srt)"
  // What it reads besides the document: the show-speakers choice, the known speaker marks,
  // the word-times choice.
  bool usesShowSpeakers;
  bool usesSpeakerMarks;
  bool usesWordTimes;
  // The file proposed for a transcript: interview.xml gives interview.srt.
  QString (*proposedName)(const QString& transcriptPath);
  const char* savedMessage;  // put before the path once written: "Subtitles saved as: "
  // The file's bytes, exactly as written. Throws TrelissoError when no transcript is
  // open and ConversionError for a turn without integer times.
  QByteArray (*render)(const TranscriptDocument& transcript, const ExportOptions& options);
};

std::span<const ExportFormat> exportFormats();
// The row with this key, or nullptr.
const ExportFormat* exportFormat(const QString& key);

// Renders the export (with path as options.outputPath) and writes it to path through a safe
// replace: a failed write leaves an existing file as it was. Throws FileError naming path.
void writeExport(const ExportFormat& format, const TranscriptDocument& transcript, const ExportOptions& options,
                 const QString& path);
// Writes bytes an export rendered, the same way.
void writeExportBytes(const QByteArray& bytes, const QString& path);
