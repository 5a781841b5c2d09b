// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts that fuzzing found faults with (tests/data/fuzz-xml-*), and the plain
// case behind them: a transcript is either refused at the read with its place, or, whatever
// the file declared, saved as UTF-8 that reads back with the same texts, and saving
// again changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/errors.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

namespace {
QStringList utterances(const TranscriptDocument& c) {
  QStringList u;
  for (int i = 0; i < c.dialogue().count(); ++i) u << c.dialogue().turn(i).transcription().utterance();
  return u;
}
}  // namespace

TEST(FuzzRegressions, SavedTranscriptReadsBackAsItWasRead) {
  QStringList bestanden = QDir(testfiles::dataPath(QString())).entryList({"fuzz-xml-*"}, QDir::Files);
  bestanden.prepend(QString());  // a Latin-1 file whose declaration holds more than XML allows
  for (const QString& bestand : bestanden) {
    SCOPED_TRACE(bestand.toStdString());
    QTemporaryDir dir;
    const QString in = bestand.isEmpty()
                           ? testfiles::write(dir, "in.xml",
                                              QString("<?xml version=\"1.0\" x=\"\" encoding=\"ISO-8859-1\"?>"
                                                      "<conversation><dialogue><turn><transcription>"
                                                      "<utterance>café Ruïne</utterance></transcription></turn>"
                                                      "</dialogue></conversation>")
                                                  .toLatin1())
                           : testfiles::dataPath(bestand);
    TranscriptDocument eerste;
    try {
      eerste.load(in);
    } catch (const FormatError& e) {
      // Refused, with the place: then there is nothing to save.
      EXPECT_TRUE(e.message().contains(QRegularExpression("line \\d+, column \\d+"))) << e.message().toStdString();
      continue;
    }
    const QStringList gelezen = utterances(eerste);
    if (bestand.isEmpty()) {
      EXPECT_EQ(gelezen, QStringList{"café Ruïne"});
    }
    QByteArray vorige;
    TranscriptDocument c;
    c.load(in);
    for (int ronde = 1; ronde <= 3; ++ronde) {
      const QString uit = dir.filePath(QStringLiteral("ronde%1.xml").arg(ronde));
      c.save(uit);
      TranscriptDocument terug;
      terug.load(uit);
      EXPECT_EQ(utterances(terug), gelezen) << "round " << ronde;
      const QByteArray nu = testfiles::readAll(uit);
      if (ronde > 1) {
        EXPECT_EQ(nu, vorige) << "round " << ronde;
      }
      vorige = nu;
      c.load(uit);
    }
  }
}
