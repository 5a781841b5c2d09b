/*
 * Runs the subtitles command of the built program and compares the srt file it writes byte for
 * byte, with and without speakers. By default the output stands beside the transcript under the
 * same name with the ending srt; --output names another file. The failure cases check that exit
 * code 1 goes with no new file and with an unchanged input.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"

#ifdef TRELISSO_CLI
namespace {
// A null err drops the error text, for callers that only need the exit code.
int runCli(const QStringList& args, QString* err = nullptr) {
  const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI), args);
  if (err) *err = QString::fromLocal8Bit(r.err);
  return r.code;
}
}  // namespace

TEST(CliSubtitles, WritesTheSrtOfATranscriptWithSpeakers) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("subtitles-speakers.xml"), xml));
  ASSERT_EQ(runCli({"subtitles", xml, "--speakers"}), 0);
  // The file starts with a UTF-8 byte order mark and uses CR LF throughout. Cues 3 and 4 come from
  // one long turn of 6 to 16 seconds, divided at 11 seconds. A turn without a speaker still gets a
  // tag, "<v >".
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
  // The literal is in two parts because a hex escape takes in every hex digit behind it: written
  // together, the cue number 1 would become part of \xBF.
  EXPECT_TRUE(plain.startsWith("\xEF\xBB\xBF" "1\r\n00:00:01,500 --> 00:00:03,900\r\nGoedemorgen en welkom"));
  EXPECT_TRUE(plain.contains("\r\nDank u. Graag gedaan.\r\n")) << plain.toStdString();
  EXPECT_FALSE(plain.contains("<v"));
}

TEST(CliSubtitles, FailuresWriteNothing) {
  QTemporaryDir dir;
  QString err;
  EXPECT_EQ(runCli({"subtitles", dir.filePath("missing.xml")}, &err), 1);
  EXPECT_TRUE(err.contains("missing.xml")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.srt")));

  // The start time is no number and the elements are not closed, so the transcript cannot be
  // loaded.
  const QString bad = testfiles::write(dir, "bad.xml", "<conversation><dialogue><turn startTime=\"x\"/>");
  EXPECT_EQ(runCli({"subtitles", bad}, &err), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.srt")));

  // A transcript named like its default output is not written over.
  const QString srtNamed = testfiles::write(dir, "odd.srt", testfiles::readAll(testfiles::dataPath("subtitles-speakers.xml")));
  // Without --output the name for odd.srt would be odd.srt itself, so the command must refuse or
  // it would destroy its own input.
  EXPECT_EQ(runCli({"subtitles", srtNamed}, &err), 1);
  EXPECT_EQ(testfiles::readAll(srtNamed), testfiles::readAll(testfiles::dataPath("subtitles-speakers.xml")));
}
#endif
