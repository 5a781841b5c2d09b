// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef TRELISSO_CLI
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"
#include "turnTable.h"

namespace {
// Runs the command-line program on copies of transcripts and checks its exit code, its exact
// output and the file it leaves. A test makes its copy with kopie, passes the arguments through
// draai, and then loads the saved transcript or compares its bytes. It is compiled only where
// TRELISSO_CLI gives the program's path.
struct Uitkomst {
  int code;
  QString uit;
  QString fout;
};

Uitkomst draai(const QStringList& args) {
  const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI), args);
  return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
}

// The commands save over their input, so the tests hand them a copy and keep the shared fixture as
// it is.
QString kopie(const QTemporaryDir& dir, const QString& fixture) {
  return testfiles::write(dir, fixture, testfiles::readAll(testfiles::dataPath(fixture)));
}
}  // namespace

TEST(CliRestructure, RunsTheDefaultStepsTidiesAndSaves) {
  QTemporaryDir dir;
  const QString fn = kopie(dir, "restructure-speakers.xml");
  const Uitkomst r = draai({"restructure", fn, "--default-speaker", "SP_1 - Jan"});
  ASSERT_EQ(r.code, 0) << r.fout.toStdString();
  EXPECT_EQ(r.uit, "Default speaker given to 2 turns\nTurns: 3\n");
  TranscriptDocument cx;
  cx.load(fn);
  EXPECT_EQ(rijenVan(cx), (std::vector<Rij>{{0, 722, "SP_1 - Jan", "Hallo"},
                                            {722, 3000, "SP_2", "daar en verder... ja"},
                                            {3000, 4000, "SP_1 - Jan", "uh Jan zegt uh."}}));
  // turn() counts from 0 while ids and sequence numbers count from 1, so the second turn has
  // number 2.
  EXPECT_EQ(cx.dialogue().turn(1).id(), "2");
  EXPECT_EQ(cx.dialogue().turn(1).sequenceNr(), 2);
  EXPECT_EQ(cx.speakers().count(), 2);
}

TEST(CliRestructure, RunsOnlyTheStepsGiven) {
  QTemporaryDir dir;
  const QString fn = kopie(dir, "restructure-speakers.xml");
  const Uitkomst r = draai({"restructure", fn, "--steps", "split,tidy"});
  ASSERT_EQ(r.code, 0) << r.fout.toStdString();
  // The same fixture ends with three turns after the default steps; five here show that the steps
  // left out did not run.
  EXPECT_EQ(r.uit, "Turns: 5\n");
}

TEST(CliRestructure, FailuresWriteNothing) {
  QTemporaryDir dir;
  const QString goed = kopie(dir, "restructure-speakers.xml");
  const QString zonderTijd = kopie(dir, "restructure-no-times.xml");
  const QByteArray goedVoor = testfiles::readAll(goed);
  const QByteArray zonderTijdVoor = testfiles::readAll(zonderTijd);
  // The bad step name comes second, so a valid start of the list must not lead to a save.
  const struct {
    QStringList args;
    const char* melding;
  } gevallen[] = {
      {{"restructure", goed, "--steps", "empty,bogus"}, "Unknown step 'bogus'"},
      {{"restructure", zonderTijd}, "turn 2"},
      {{"restructure", dir.filePath("missing.xml")}, "Cannot open"},
      {{"replace", goed, "--search", "uh"}, "--replace is required"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.args.join(' ').toStdString());
    const Uitkomst r = draai(g.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.fout.contains(g.melding)) << r.fout.toStdString();
  }
  // Compared once, after all four runs, so a difference here does not tell which run wrote.
  EXPECT_EQ(testfiles::readAll(goed), goedVoor);
  EXPECT_EQ(testfiles::readAll(zonderTijd), zonderTijdVoor);
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.xml")));
}

TEST(CliReplace, PrintsTheCountAndTheTurnsAndSaves) {
  QTemporaryDir dir;
  const QString fn = kopie(dir, "restructure-speakers.xml");
  Uitkomst r = draai({"replace", fn, "--search", " uh ", "--replace", ""});
  ASSERT_EQ(r.code, 0) << r.fout.toStdString();
  // The blanks around " uh " are dropped before the search, as the message shows. With them the
  // "uh" that opens the turn would not match.
  EXPECT_EQ(r.uit, "2 replacements of \"uh\" by \"\"\nReplaced in turns: 4\n");
  TranscriptDocument cx;
  cx.load(fn);
  // Only the two "uh" go from "uh Jan zegt uh."; the blanks beside them stay. The turn printed as
  // 4 is index 3.
  EXPECT_EQ(cx.dialogue().turn(3).transcription().utterance(), " Jan zegt .");
  // The recognized text keeps both: a replacement touches the transcription only.
  EXPECT_EQ(cx.dialogue().turn(3).recognition().utterance(), "uh Jan zegt uh");

  // Finding nothing still prints both lines, the second with an empty list after its blank.
  r = draai({"replace", fn, "--search=nergens", "--replace=iets"});
  EXPECT_EQ(r.uit, "0 replacements of \"nergens\" by \"iets\"\nReplaced in turns: \n");
}
#endif
