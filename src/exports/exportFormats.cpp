// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/exportFormats.h"

#include <algorithm>

#include <QCoreApplication>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "exports/docxExport.h"
#include "exports/eafExport.h"
#include "exports/faExport.h"
#include "exports/tabDelimitedExport.h"
#include "exports/textGridExport.h"
#include "exports/whisperxExport.h"
#include "subtitles/lineFile.h"
#include "subtitles/srtWriter.h"
#include "subtitles/vttWriter.h"

namespace {
// Turns a transcript into the bytes of one chosen export format and writes them to disk. Thin
// adapters give the differing makers one signature, so that a table row can hold each as its
// renderer and callers need no branch per format. A caller lists the rows or finds one by key,
// then hands it to writeExport, which renders the whole result in memory before writeExportBytes
// replaces the file. The table is constant and is the only state shared here.
SubtitleOptions subtitleOptions(const ExportOptions& options, bool wordTimes) {
  return {options.showSpeakers, wordTimes, options.subtitleStyle, options.subtitleRules};
}

// Word times are passed as false whatever options.wordTimes says; only the WebVTT adapter below
// passes that choice on.
QByteArray srtBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(makeSubtitles(transcript, subtitleOptions(options, false)));
}

QByteArray vttBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(makeVtt(transcript, subtitleOptions(options, options.wordTimes)));
}

QByteArray faBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(faExportLines(transcript, options.speakerMarks));
}

QByteArray docxBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeDocx(transcript);
}

QByteArray whisperxBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeWhisperxJson(transcript);
}

// The output path matters here because the media link is made relative to its folder; when empty,
// the transcript's folder is used.
QByteArray eafBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return makeEaf(transcript, options.outputPath);
}

QByteArray textGridBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeTextGrid(transcript);
}

QByteArray tabDelimitedBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeTabDelimited(transcript);
}

// The first flag is set for the two formats that read the subtitle options, the second for the one
// that reads speakerMarks, the third for the one that reads wordTimes. QT_TRANSLATE_NOOP only
// marks a string: it stays untranslated here and must be looked up in the context "ExportFormats"
// when shown.
constexpr ExportFormat kFormats[] = {
    {"subtitles", "SRT subtitles", ".srt", QT_TRANSLATE_NOOP("ExportFormats", "srt-file (*.srt)"), true, false, false, srtNameFor,
     QT_TRANSLATE_NOOP("ExportFormats", "Subtitles saved as: "), srtBytes},
    {"vtt", "WebVTT subtitles", ".vtt", QT_TRANSLATE_NOOP("ExportFormats", "vtt-file (*.vtt)"), true, false, true, vttNameFor, QT_TRANSLATE_NOOP("ExportFormats", "WebVTT saved as: "),
     vttBytes},
    {"fa-export", "Text for forced alignment", ".txt", QT_TRANSLATE_NOOP("ExportFormats", "txt-file (*.txt)"), false, true, false, faNameFor,
     QT_TRANSLATE_NOOP("ExportFormats", "FAexport file saved as: "), faBytes},
    {"docx-export", "Word document", ".docx", QT_TRANSLATE_NOOP("ExportFormats", "docx-file (*.docx)"), false, false, false, docxNameFor,
     QT_TRANSLATE_NOOP("ExportFormats", "DOCX saved as: "), docxBytes},
    {"json-export", "WhisperX JSON with word times", ".json", QT_TRANSLATE_NOOP("ExportFormats", "json-file (*.json)"), false, false, false,
     whisperxNameFor, QT_TRANSLATE_NOOP("ExportFormats", "JSON saved as: "), whisperxBytes},
    {"eaf", "ELAN annotation file", ".eaf", QT_TRANSLATE_NOOP("ExportFormats", "eaf-file (*.eaf)"), false, false, false, eafNameFor, QT_TRANSLATE_NOOP("ExportFormats", "ELAN file saved as: "),
     eafBytes},
    {"textgrid", "Praat TextGrid", ".TextGrid", QT_TRANSLATE_NOOP("ExportFormats", "TextGrid-file (*.TextGrid)"), false, false, false, textGridNameFor,
     QT_TRANSLATE_NOOP("ExportFormats", "TextGrid saved as: "), textGridBytes},
    {"tsv", "Tab-delimited text of the tiers", ".tsv", QT_TRANSLATE_NOOP("ExportFormats", "tsv-file (*.tsv)"), false, false, false, tabDelimitedNameFor,
     QT_TRANSLATE_NOOP("ExportFormats", "Tab-delimited text saved as: "), tabDelimitedBytes},
};
}  // namespace

std::span<const ExportFormat> exportFormats() {
  return kFormats;
}

// The match is exact and case-sensitive: "vtt" gives the second row, "VTT" or an empty key gives
// nullptr. The pointer refers into the static table, so it stays valid and must not be deleted.
const ExportFormat* exportFormat(const QString& key) {
  const auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                               [&](const ExportFormat& f) { return key == QLatin1String(f.key); });
  return it == std::end(kFormats) ? nullptr : it;
}

void writeExport(const ExportFormat& format, const TranscriptDocument& transcript, const ExportOptions& options,
                 const QString& path) {
  ExportOptions to = options;
  // Set before rendering, replacing any path the caller had put in the options, so that links
  // inside the file fit where it is saved.
  to.outputPath = path;
  writeExportBytes(format.render(transcript, to), path);
}

void writeExportBytes(const QByteArray& bytes, const QString& path) {
  if (path.isEmpty()) throw FileError(QStringLiteral("Cannot write a file without a name"));
  // An empty answer means success; otherwise it is the reason, passed on in the exception.
  const QString why = saveAtomically(path, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(path, why));
}
