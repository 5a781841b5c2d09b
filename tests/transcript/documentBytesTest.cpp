// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a recovery copy is made of: joined, exactly what a save writes, whatever the
// file holds around its turns; after a change only the changed turn is written anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/testFiles.h"
#include "transcript/documentBytes.h"
#include "transcript/transcriptDocument.h"

namespace {
QByteArray joined(const QList<QByteArray>& pieces) {
  QByteArray all;
  for (const QByteArray& p : pieces) all += p;
  return all;
}

QByteArray savedBytes(const TranscriptDocument& doc, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("saved.xml"));
  saveConversation(doc.conversation(), path);
  return testfiles::readAll(path);
}

struct Shape {
  const char* name;
  const char* xml;
};

// Files as other tools and older versions leave them: comments and text among the
// turns, a dialogue without turns, members around the dialogue, escapes, no declaration.
const Shape kShapes[] = {
    {"plain", R"(<?xml version="1.0" encoding="UTF-8"?>
<conversation><speakers><speaker id="A" name="Jan &amp; Piet"/></speakers><audioFile filename="a.wav"/>
<dialogue language="nl"><turn id="0001" startTime="0" endTime="900" speakerId="A"><transcription id="0001"><utterance>ja &lt;b&gt; "zo"</utterance></transcription></turn>
<turn id="0002" startTime="900" endTime="1800" speakerId=""><transcription id="0002"><utterance/></transcription></turn></dialogue></conversation>)"},
    {"no declaration, members after the dialogue", R"(<conversation x="1"><dialogue><turn id="1"/><turn id="2"><a>b</a></turn></dialogue><notes>n</notes><!-- end --></conversation>)"},
    {"comment among the turns", R"(<conversation><dialogue><turn id="1"/><!-- checked --><turn id="2"/></dialogue></conversation>)"},
    {"text among the turns", R"(<conversation><dialogue>hallo<turn id="1"/></dialogue></conversation>)"},
    {"no turns", R"(<conversation><speakers/><dialogue language="en"/></conversation>)"},
    {"no dialogue", R"(<conversation><speakers/></conversation>)"},
    {"marker-like text", R"(<conversation><dialogue><turn id="1"><u>&lt;trelisso-turns-go-here /&gt;</u></turn></dialogue></conversation>)"},
};

TEST(DocumentBytes, JoinedTheyAreWhatASaveWrites) {
  QTemporaryDir dir;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const QString path = testfiles::write(dir, QStringLiteral("in.xml"), shape.xml);
    TranscriptDocument doc;
    doc.load(path);
    DocumentBytes bytes;
    EXPECT_EQ(joined(bytes.take(doc.conversation())), savedBytes(doc, dir));
  }
  for (const char* fixture : {"restructure-speakers.xml", "exports-interview.xml", "subtitles-speakers.xml"}) {
    SCOPED_TRACE(fixture);
    TranscriptDocument doc;
    doc.load(testfiles::dataPath(QString::fromLatin1(fixture)));
    DocumentBytes bytes;
    EXPECT_EQ(joined(bytes.take(doc.conversation())), savedBytes(doc, dir));
  }
}

TEST(DocumentBytes, AfterAChangeOnlyTheChangedTurnIsWrittenAnew) {
  QTemporaryDir dir;
  TranscriptDocument doc;
  doc.load(testfiles::dataPath(QStringLiteral("exports-interview.xml")));
  ASSERT_GE(doc.turnCount(), 3);
  DocumentBytes bytes;
  // Taken in slices, as the window does, with a start again half way.
  bytes.start();
  ASSERT_FALSE(bytes.takeTurns(doc.conversation(), 2));
  bytes.start();
  while (!bytes.takeTurns(doc.conversation(), 2)) {
  }
  const QList<QByteArray> first = bytes.finish(doc.conversation());
  EXPECT_EQ(joined(first), savedBytes(doc, dir));
  EXPECT_EQ(bytes.keptTurns(), doc.turnCount());
  ASSERT_EQ(first.size(), doc.turnCount() + 2);

  doc.dialogue().turn(1).transcription().setUtterance(QStringLiteral("verbeterd"));
  doc.dialogue().remove(2);
  const QList<QByteArray> second = bytes.take(doc.conversation());
  EXPECT_EQ(joined(second), savedBytes(doc, dir));
  ASSERT_EQ(second.size(), first.size() - 1);
  // The unchanged turns share the bytes of the first take; the changed one does not.
  EXPECT_EQ(second[1].constData(), first[1].constData());
  EXPECT_NE(second[2].constData(), first[2].constData());
  EXPECT_TRUE(second[2].contains("verbeterd"));
  EXPECT_EQ(second[3].constData(), first[4].constData());
  // Only the turns the document holds stay kept.
  EXPECT_EQ(bytes.keptTurns(), doc.turnCount());
}

TEST(DocumentBytes, AFailedWriteNamesTheCauseAndLeavesTheFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("gone/copy.xml"));
  const QString why = writePieces(missing, {QByteArray("a"), QByteArray("b")});
  EXPECT_TRUE(why.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone"))))) << why.toStdString();
  const QString target = dir.filePath(QStringLiteral("copy.xml"));
  ASSERT_TRUE(writePieces(target, {QByteArray("<a>"), QByteArray("</a>")}).isEmpty());
  EXPECT_EQ(testfiles::readAll(target), "<a></a>");
}
}  // namespace
