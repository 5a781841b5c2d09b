// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include "common/errors.h"

class TranscriptDocument;

// What an import does when its transcript exists already (it may hold corrections).
enum class WhenTranscriptExists {
  Replace,     // write over it
  Refuse,      // throw TranscriptExists, writing nothing
  KeepBackup,  // keep it as NAME.xml.bak, then write over it
};

// What an import takes besides its source.
struct ImportOptions {
  int charLengte = 250;  // turn length threshold in characters (JSON, SRT)
  bool verruim = false;  // SRT: gather cues until a turn holds charLengte characters
  QString fnXML;         // where the transcript goes; empty: beside the source
  WhenTranscriptExists whenExists = WhenTranscriptExists::Replace;
  // JSON, SRT: the recognizer's speaker labels make the turns (a new turn at every change
  // of speaker) and name them, instead of turns labelled "A", "B" in turn.
  bool useSpeakers = false;
  // JSON: every timed word is kept under its turn's recognition with its times and score.
  bool keepWords = false;
  // CTM: the recording (first field) to take from a word list that holds several.
  QString recording = {};
};

// The transcript an import would write exists, and the import was told to refuse.
class TranscriptExists : public FileError {
 public:
  explicit TranscriptExists(const QString& path)
      : FileError(QStringLiteral("'%1' already exists and may hold corrections").arg(path)), path_(path) {}
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// A word list holding the words of several recordings, imported without naming one.
class SeveralRecordings : public FormatError {
 public:
  SeveralRecordings(const QString& path, const QStringList& recordings)
      : FormatError(QStringLiteral("'%1' holds the words of %2 recordings (%3); choose one to import")
                        .arg(path)
                        .arg(recordings.size())
                        .arg(recordings.join(QStringLiteral(", ")))),
        recordings_(recordings) {}
  const QStringList& recordings() const { return recordings_; }

 private:
  QStringList recordings_;
};

// The recognition imports. Each builds the document aside, saves it (beside the source
// with extension ".xml", or as options.fnXML) and only then hands it to doel; on any
// failure doel and every file stay as they were. Each returns what it read, in a few
// words ("Whisper JSON with word times", "SRT; 2 cues without text skipped").
// The JSON import tells the recognizer's shape by its members: WhisperX (aligned or not),
// openai-whisper, faster-whisper, whisper-timestamped and whisper.cpp.
QString importWhisperJson(TranscriptDocument& doel, const QString& fnJSON, const ImportOptions& options = {});
QString importSrt(TranscriptDocument& doel, const QString& fnSRT, const ImportOptions& options = {});
QString importVtt(TranscriptDocument& doel, const QString& fnVTT, const ImportOptions& options = {});
// Whisper's TSV: a header line "start, end, text", then per segment its start and end in
// whole ms and its text, separated by tabs.
QString importTsv(TranscriptDocument& doel, const QString& fnTSV, const ImportOptions& options = {});
QString importCtm(TranscriptDocument& doel, const QString& fnCTM, const ImportOptions& options = {});

// Keeps a copy of the transcript at path as path + ".bak" (replacing an older one), for
// an import that is about to replace it; returns the copy's name. Throws FileError.
QString keepBackup(const QString& path);

// Where an import saves beside its source: the extension replaced by ".xml";
// "talk.word.srt" gives "talk.xml" like "talk.srt".
QString xmlNameForImport(const QString& bron);
