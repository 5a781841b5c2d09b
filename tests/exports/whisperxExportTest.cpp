// SPDX-License-Identifier: GPL-3.0-or-later
// The corrected transcript as WhisperX JSON, read back by the import.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/errors.h"
#include "exports/whisperxExport.h"
#include "import/importers.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
// Every turn as "start-end speaker: text", then its words as "word=start-end".
QStringList shown(const TranscriptDocument& doc) {
  // Makes two transcripts comparable as plain lists, so that a failure shows the turn or word that
  // differs. Scores are not included; the test checks those in the JSON itself.
  QStringList out;
  for (int i = 0; i < doc.dialogue().count(); ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    out << QStringLiteral("%1-%2 %3: %4").arg(t.startTime()).arg(t.endTime()).arg(t.speakerId(),
                                                                                   t.transcription().utterance().trimmed());
    QStringList words;
    for (const TurnWord& w : transcriptionWords(t)) words << QStringLiteral("%1=%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
    out << words.join(' ');
  }
  return out;
}
}  // namespace

TEST(WhisperxExport, TheImportReadsBackTheSameTurnsSpeakersAndWordTimes) {
  QTemporaryDir dir;
  ImportOptions options;
  options.useSpeakers = true;
  options.keepWords = true;
  options.fnXML = dir.filePath("talk.xml");
  TranscriptDocument doc;
  importWhisperJson(doc, testfiles::dataPath("import-whisperx-pretty-speakers.json"), options);
  ASSERT_GE(doc.dialogue().count(), 2);
  // Corrected: a word changed, one added, and text that JSON must escape.
  const XmlTurn first = doc.dialogue().turn(0);
  // The quotes and the backslash must be escaped in JSON. The first word is left as it was, and
  // "vandaag." is the added one.
  first.transcription().setUtterance("Goedemiddag, welkom in café \"De Ruïne\"\\ vandaag.");

  const QByteArray json = makeWhisperxJson(doc);
  QJsonParseError error;
  const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(root["segments"].toArray().size(), doc.dialogue().count());
  const QJsonObject firstWord = root["segments"].toArray()[0].toObject()["words"].toArray()[0].toObject();
  // An unchanged word must keep the start and score it was imported with, although the text around
  // it was corrected. Times are in seconds here, so 0.52 is 520 ms.
  EXPECT_EQ(firstWord["word"].toString(), "Goedemiddag,");
  EXPECT_DOUBLE_EQ(firstWord["start"].toDouble(), 0.52);
  EXPECT_DOUBLE_EQ(firstWord["score"].toDouble(), 0.91);
  EXPECT_EQ(firstWord["speaker"].toString(), "SPEAKER_00");
  // The added word has no score: the recognizer never heard it.
  const QJsonArray words = root["segments"].toArray()[0].toObject()["words"].toArray();
  // The key must be absent, not present with a zero or a null, which would look like a score.
  EXPECT_FALSE(words.last().toObject().contains("score"));

  const QString exported = dir.filePath("corrected.json");
  QFile f(exported);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(json);
  // Closed before the import opens the same path, because QFile may still hold part of the data in
  // its buffer.
  f.close();
  TranscriptDocument back;
  // The second transcript gets its own file name, while the speaker and word options stay the
  // same, so that both imports treat their input alike.
  options.fnXML = dir.filePath("back.xml");
  importWhisperJson(back, exported, options);
  // Compares turn times, speakers, text and word times in one go, including the time worked out
  // for the added word.
  EXPECT_EQ(shown(back), shown(doc));
}

TEST(WhisperxExport, ProposedNameKeepsTheRecognizersOwnResult) {
  // With ".corrected" in the name, a "talk.json" next to the transcript is not the file proposed
  // for writing.
  EXPECT_EQ(whisperxNameFor("/data/talk.xml"), "/data/talk.corrected.json");
  TranscriptDocument none;
  EXPECT_THROW(makeWhisperxJson(none), TrelissoError);
}
