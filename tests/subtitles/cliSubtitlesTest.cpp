// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"

#ifdef TRELISSO_CLI
namespace {
// Runs the command line program as a separate process and checks its exit code, messages and the
// subtitle files it writes. The tests are built only when TRELISSO_CLI gives the program's path.
// They work in temporary folders, because a default output lands beside its transcript. Classic
// and rules styles are both covered, as are refused options and the checker, whose report is also
// used to verify files the program has just written.
int runCli(const QStringList& args, QString* err = nullptr) {
  const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI), args);
  if (err) *err = QString::fromLocal8Bit(r.err);
  return r.code;
}
}  // namespace

TEST(CliSubtitles, WritesTheSrtOfATranscriptWithSpeakers) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  // A copy is used so that interview.srt appears in the temporary folder and not among the test
  // data.
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("subtitles-speakers.xml"), xml));
  ASSERT_EQ(runCli({"subtitles", xml, "--speakers"}), 0);
  // The comparison is byte for byte, including the byte order mark and the CRLF line ends. A
  // change of speaker within a cue puts a tag in the middle of the text, and a turn without a
  // speaker gets an empty one. The long turn from 6 to 16 seconds is cut into two cues of 5
  // seconds each.
  const QByteArray expected =
      "\xEF\xBB\xBF"
      "1\r\n00:00:01,500 --> 00:00:03,900\r\n<v Jan Jansen>\r\n"
      "Goedemorgen en welkom bij dit gesprek\r\nover het maken van ondertitels.\r\n\r\n"
      "2\r\n00:00:03,900 --> 00:00:06,000\r\n<v Jan Jansen>\r\nDank u. <v Piet> Graag gedaan.\r\n\r\n"
      "3\r\n00:00:06,000 --> 00:00:11,000\r\n<v >\r\n"
      "Een lange beurt zonder spreker\r\nwordt in twee ondertitels verdeeld,\r\n\r\n"
      "4\r\n00:00:11,000 --> 00:00:16,000\r\n<v >\r\n"
      "elk op twee regels, zodat men\r\nalles in het caf\xC3\xA9 kan lezen.\r\n\r\n";
  EXPECT_EQ(testfiles::readAll(dir.filePath("interview.srt")), expected);

  // Without speakers, into a named file.
  const QString srt = dir.filePath("plain.srt");
  ASSERT_EQ(runCli({"subtitles", "--output", srt, xml}), 0);
  const QByteArray plain = testfiles::readAll(srt);
  // The literal is broken after the byte order mark because a hex escape takes every hex digit
  // that follows, and the cue number 1 would become part of it.
  EXPECT_TRUE(plain.startsWith("\xEF\xBB\xBF" "1\r\n00:00:01,500 --> 00:00:03,900\r\nGoedemorgen en welkom"));
  // With the tag gone, a single blank must remain between the two speakers' words.
  EXPECT_TRUE(plain.contains("\r\nDank u. Graag gedaan.\r\n")) << plain.toStdString();
  EXPECT_FALSE(plain.contains("<v"));
}

TEST(CliSubtitles, FailuresWriteNothing) {
  QTemporaryDir dir;
  QString err;
  EXPECT_EQ(runCli({"subtitles", dir.filePath("missing.xml")}, &err), 1);
  EXPECT_TRUE(err.contains("missing.xml")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.srt")));

  // The elements are left unclosed and the start time is no number, so the program has to fail
  // before it opens its output.
  const QString bad = testfiles::write(dir, "bad.xml", "<conversation><dialogue><turn startTime=\"x\"/>");
  EXPECT_EQ(runCli({"subtitles", bad}, &err), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.srt")));

  // A transcript named like its default output is not written over.
  const QString srtNamed = testfiles::write(dir, "odd.srt", testfiles::readAll(testfiles::dataPath("subtitles-speakers.xml")));
  EXPECT_EQ(runCli({"subtitles", srtNamed}, &err), 1);
  EXPECT_EQ(testfiles::readAll(srtNamed), testfiles::readAll(testfiles::dataPath("subtitles-speakers.xml")));
}
TEST(CliSubtitles, TheRulesStyleAndItsLimits) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("subtitles-speakers.xml"), xml));
  ASSERT_EQ(runCli({"subtitles", xml, "--style", "rules", "--speakers"}), 0);
  const QString srt = QString::fromUtf8(testfiles::readAll(dir.filePath("interview.srt")));
  // The name where the speaker changes, cut at the sentence, and no voice tag in SRT.
  EXPECT_TRUE(srt.contains("\r\nJan Jansen: Goedemorgen en welkom bij dit\r\ngesprek over het maken van ondertitels.\r\n"))
      << srt.toStdString();
  // The cue number 3 directly after shows that "Dank u." closes cue 2. It has no name in front,
  // since the speaker is still the one of cue 1.
  EXPECT_TRUE(srt.contains("\r\nDank u.\r\n\r\n3\r\n")) << srt.toStdString();
  EXPECT_TRUE(srt.contains("\r\nPiet: Graag gedaan.\r\n")) << srt.toStdString();
  EXPECT_FALSE(srt.contains("<v"));

  // Other limits, held by the checker with the same limits.
  const QString vtt = dir.filePath("narrow.vtt");
  // The limits are given to the writer and to the checker separately; they must be the same in
  // both calls for the report to say anything about the writer.
  ASSERT_EQ(runCli({"vtt", xml, "--style", "rules", "--max-chars", "30", "--max-lines", "3", "--output", vtt}), 0);
  QString out;
  const clitest::CliRun check =
      clitest::run(QStringLiteral(TRELISSO_CLI), {"subtitles", "--check", vtt, "--max-chars", "30", "--max-lines", "3"});
  out = QString::fromUtf8(check.out);
  EXPECT_TRUE(out.contains("characters a line (at most 30): none")) << out.toStdString();
  EXPECT_TRUE(out.contains("lines a cue (at most 3): none")) << out.toStdString();

  // Mistakes in the options: a message, and nothing written.
  struct Wrong {
    QStringList args;
    const char* message;
  };
  // Limits are refused without --style rules, and each value is checked for its form and range.
  // The last case gives no --max-duration, so 8000 ms is compared with the default.
  const Wrong wrong[] = {
      {{"--style", "fancy"}, "--style is classic or rules, not 'fancy'"},
      {{"--max-chars", "30"}, "belong to --style rules"},
      {{"--style", "rules", "--max-cps", "fast"}, "--max-cps takes a number from 1 to 100, not 'fast'"},
      {{"--style", "rules", "--max-lines", "0"}, "--max-lines takes a whole number"},
      {{"--style", "rules", "--min-duration", "8000"}, "--min-duration (8000 ms) is longer than --max-duration"},
  };
  for (const Wrong& w : wrong) {
    QString err;
    // The case's options follow a complete, valid command, so the failure can come only from them.
    // The output name is shared by the cases, which works because none of them may create it.
    EXPECT_EQ(runCli(QStringList{"subtitles", xml, "--output", dir.filePath("wrong.srt")} + w.args, &err), 1);
    EXPECT_TRUE(err.contains(w.message)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("wrong.srt")));
  }
}

TEST(CliSubtitles, CheckReportsEachRuleAndFailsWhenOneIsBroken) {
  QTemporaryDir dir;
  const QString good = testfiles::write(dir, "good.srt", "1\r\n00:00:01,000 --> 00:00:03,000\r\nEen zin.\r\n\r\n");
  const clitest::CliRun ok = clitest::run(QStringLiteral(TRELISSO_CLI), {"subtitles", "--check", good});
  EXPECT_EQ(ok.code, 0) << ok.out.toStdString();
  EXPECT_TRUE(ok.out.contains(": 1 cue\n")) << ok.out.toStdString();
  // The report has one line for each rule, and a rule that is kept ends in "none". The number must
  // change along with the set of rules.
  EXPECT_EQ(ok.out.count(": none\n"), 10) << ok.out.toStdString();

  // The text has 37 characters shown for 0.2 seconds, which is the 185.0 a second expected below.
  // The times are written without hours here, but the report gives them in full.
  const QString bad = testfiles::write(dir, "bad.vtt", "WEBVTT\n\n00:01.000 --> 00:01.200\nEen zin die veel te snel voorbijgaat.\n\n");
  const clitest::CliRun broken = clitest::run(QStringLiteral(TRELISSO_CLI), {"subtitles", "--check", bad});
  EXPECT_EQ(broken.code, 1);
  EXPECT_TRUE(broken.out.contains("characters a second (at most 17): 1 cue, worst 185.0 in cue 1 at 00:00:01,000"))
      << broken.out.toStdString();
  QString err;
  // A file that cannot be read gives the same exit code as a broken rule, so only the message
  // tells the two apart.
  EXPECT_EQ(runCli({"subtitles", "--check", dir.filePath("absent.srt")}, &err), 1);
  EXPECT_TRUE(err.contains("absent.srt")) << err.toStdString();
}
#endif
