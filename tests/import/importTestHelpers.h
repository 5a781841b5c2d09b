// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

#include "common/errors.h"
#include "import/importers.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

// What an import made of one turn, for comparing with a table of expected turns.
struct TurnInhoud {
  QString spreker;
  QString tekst;
  int start = 0;
  int eind = 0;
  bool operator==(const TurnInhoud&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TurnInhoud& t) {
  return os << "{" << t.spreker.toStdString() << ", \"" << t.tekst.toStdString() << "\", " << t.start << "-" << t.eind
            << "}";
}

// Options with a turn length (and SRT gathering); the transcript goes beside the source.
inline ImportOptions opties(int charLengte, bool verruim = false) {
  ImportOptions o;
  o.charLengte = charLengte;
  o.verruim = verruim;
  return o;
}

// The turns of a container's document; the transcription must equal the recognition.
inline std::vector<TurnInhoud> turnsVan(const TranscriptDocument& c) {
  std::vector<TurnInhoud> uit;
  for (int i = 0; i < c.dialogue().count(); ++i) {
    const XmlTurn t = c.dialogue().turn(i);
    EXPECT_EQ(t.transcription().utterance(), t.recognition().utterance()) << "turn " << i + 1;
    uit.push_back({t.speakerId(), t.recognition().utterance(), t.startTime(), t.endTime()});
  }
  return uit;
}

// The turns as saved in the file the import wrote.
inline std::vector<TurnInhoud> turnsInBestand(const QString& xml) {
  TranscriptDocument gelezen;
  gelezen.load(xml);
  return turnsVan(gelezen);
}

// A fixture copied into dir (the import writes its transcript beside it).
inline QString kopieVan(const QTemporaryDir& dir, const QString& fixture) {
  return testfiles::write(dir, fixture, testfiles::readAll(testfiles::dataPath(fixture)));
}

// A container holding a saved document, to show that a failed import leaves it alone.
struct BestaandDocument {
  explicit BestaandDocument(const QTemporaryDir& dir) {
    c.create(dir.filePath(QStringLiteral("open.xml")));
    c.addTurn().recognition().setUtterance(QStringLiteral("old"));
    c.save(c.fileName());
  }
  void isOnveranderd() const {
    EXPECT_TRUE(c.fileName().endsWith(QLatin1String("open.xml")));
    EXPECT_EQ(c.turnCount(), 1);
    ASSERT_EQ(c.dialogue().count(), 1);
    EXPECT_EQ(c.dialogue().turn(0).recognition().utterance(), QStringLiteral("old"));
  }
  TranscriptDocument c;
};

// The files in dir, to show that a failed import wrote nothing.
inline QStringList bestandenIn(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs an import that must fail on a container holding a saved document, checks that
// the container and the folder are as they were, and returns the one-line message.
template <class Import>
QString foutBijImport(const QTemporaryDir& dir, Import importeer) {
  BestaandDocument open(dir);
  const QStringList voor = bestandenIn(dir);
  QString bericht;
  try {
    importeer(open.c);
    ADD_FAILURE() << "no error";
  } catch (const TrelissoError& e) {
    bericht = e.message();
  }
  EXPECT_FALSE(bericht.contains(QLatin1Char('\n'))) << bericht.toStdString();
  open.isOnveranderd();
  EXPECT_EQ(bestandenIn(dir), voor);
  return bericht;
}
