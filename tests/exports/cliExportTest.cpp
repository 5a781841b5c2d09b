// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"

#ifdef TRELISSO_CLI
namespace {
// Runs the command-line program named by TRELISSO_CLI on files in a temporary folder and compares
// exit codes and the bytes of the files written. The tests exist only when that macro is defined.
// Most work on a copy of the same sample interview, and later steps in a test may read what
// earlier ones wrote, so those earlier steps are asserted. This helper keeps just the exit code; a
// test that needs the error text calls clitest::run itself.
int runCli(const QStringList& args) {
  return clitest::run(QStringLiteral(TRELISSO_CLI), args).code;
}
}  // namespace

TEST(CliExport, FaExportThenWordTranscript) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  // Without --output an export lands beside its input, so working on a copy keeps the results out
  // of the test data folder.
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("exports-interview.xml"), xml));
  ASSERT_EQ(runCli({"fa-export", xml}), 0);
  EXPECT_EQ(testfiles::readAll(dir.filePath("interview.txt")),
            "\xEF\xBB\xBF"
            "[StartTime: 1500ms]\r\n[Speaker: SP_1 - Jan]\r\nGoede morgen.\r\n[EndTime: 4000ms]\r\n"
            "[StartTime: 4200ms]\r\n[Speaker: SP_1 - Jan]\r\nWelkom.\r\n[EndTime: 6000ms]\r\n"
            "[StartTime: 6500ms]\r\n[Speaker: SP_2 - Piet]\r\nDank u.\r\n[EndTime: 8000ms]\r\n");

  // Takes the file just written as its input, and the default output name gains _word so that the
  // input is not overwritten.
  ASSERT_EQ(runCli({"word-export", dir.filePath("interview.txt")}), 0);
  // Jan's turns at 1500 and 4200 ms join into one paragraph under the time of the first. Times are
  // cut to whole seconds, not rounded: 1500 ms gives 00:00:01 and 6500 ms gives 00:00:06.
  EXPECT_EQ(testfiles::readAll(dir.filePath("interview_word.txt")),
            "\xEF\xBB\xBF"
            "Interview interview\r\n\r\nMetadata\r\n[Please add here relevant Metadata]\r\n\r\n"
            "Transcript\r\n\r\n\t00:00:01\r\nJan\tGoede morgen. Welkom.\r\n\t00:00:06\r\nPiet\tDank u.\r\n");
}

TEST(CliExport, WebVttWithAndWithoutSpeakers) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("exports-interview.xml"), xml));
  ASSERT_EQ(runCli({"vtt", xml, "--speakers"}), 0);
  // Cues are numbered by themselves, so a turn that is left out makes no gap in 1 to 3.
  // Milliseconds are kept here: 1500 ms becomes 00:00:01.500.
  EXPECT_EQ(testfiles::readAll(dir.filePath("interview.vtt")),
            "\xEF\xBB\xBFWEBVTT\r\n\r\n"
            "1\r\n00:00:01.500 --> 00:00:04.000\r\n<v Jan>\r\nGoede morgen.\r\n\r\n"
            // The turn without text gives no cue.
            "2\r\n00:00:04.200 --> 00:00:06.000\r\n<v Jan>\r\nWelkom.\r\n\r\n"
            "3\r\n00:00:06.500 --> 00:00:08.000\r\n<v Piet>\r\nDank u.\r\n\r\n");
  ASSERT_EQ(runCli({"vtt", xml, "--output", dir.filePath("plain.vtt")}), 0);
  // The text must follow the time line directly; a voice tag between the two would break this
  // match.
  EXPECT_TRUE(testfiles::readAll(dir.filePath("plain.vtt"))
                  .contains("00:00:01.500 --> 00:00:04.000\r\nGoede morgen."));
  EXPECT_NE(runCli({"vtt", dir.filePath("absent.xml")}), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("absent.vtt")));
}

TEST(CliExport, DocxExport) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("exports-interview.xml"), xml));
  ASSERT_EQ(runCli({"docx-export", xml}), 0);
  // A .docx is a zip archive, and these four bytes are the signature of its first entry.
  EXPECT_TRUE(testfiles::readAll(dir.filePath("interview.docx")).startsWith("PK\x03\x04"));
  ASSERT_EQ(runCli({"docx-export", xml, "--output", dir.filePath("other.docx")}), 0);
  // The same input must give the same bytes under another file name, so neither that name nor
  // anything that differs between runs may get into the archive.
  EXPECT_EQ(testfiles::readAll(dir.filePath("other.docx")),
            testfiles::readAll(dir.filePath("interview.docx")));
}

TEST(CliExport, ElanPraatAndTabDelimited) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("interview.xml");
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("exports-interview.xml"), xml));
  struct Case {
    const char* command;
    const char* file;
    const char* start;
  };
  for (const Case& c : {Case{"eaf", "interview.eaf", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ANNOTATION_DOCUMENT"},
                        Case{"textgrid", "interview.TextGrid", "File type = \"ooTextFile\"\nObject class = \"TextGrid\""},
                        Case{"tsv", "interview.tiers.tsv", "Tier\tBegin Time - hh:mm:ss.ms\t"}}) {
    ASSERT_EQ(runCli({c.command, xml}), 0) << c.command;
    const QByteArray bytes = testfiles::readAll(dir.filePath(c.file));
    EXPECT_TRUE(bytes.startsWith(c.start)) << c.command;
    EXPECT_TRUE(bytes.contains("Dank u.")) << c.command;
  }
  // The recording as seen from where --output puts the file.
  ASSERT_TRUE(QDir(dir.path()).mkpath("elan"));
  ASSERT_EQ(runCli({"eaf", xml, "--output", dir.filePath("elan/talk.eaf")}), 0);
  // The file lies one folder below the recording, so the relative URL has to climb one level.
  EXPECT_TRUE(testfiles::readAll(dir.filePath("elan/talk.eaf")).contains("RELATIVE_MEDIA_URL=\"../interview.wav\""));

  // A turn with text and without times has no place on a tier: refused, nothing written.
  const QString untimed = testfiles::write(
      dir, "untimed.xml",
      "<?xml version=\"1.0\"?><conversation><speakers/><audioFile filename=\"\"/><dialogue language=\"nl\">"
      "<turn id=\"1\" speakerId=\"A\"><transcription><utterance>Wanneer?</utterance></transcription></turn>"
      "</dialogue></conversation>");
  for (const char* command : {"eaf", "textgrid", "tsv"}) {
    const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI), {command, untimed});
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_TRUE(r.err.contains("Turn 1 has no start or end time")) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("untimed.eaf")));
  EXPECT_FALSE(QFile::exists(dir.filePath("untimed.TextGrid")));
  EXPECT_FALSE(QFile::exists(dir.filePath("untimed.tiers.tsv")));
}

TEST(CliExport, FailuresLeaveFilesAlone) {
  QTemporaryDir dir;
  EXPECT_EQ(runCli({"fa-export", dir.filePath("missing.xml")}), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.txt")));

  // "soon" is not a time, so no transcript can be made from this file. The older file sits at the
  // default output name and must keep its bytes.
  const QString fa = testfiles::write(dir, "edited.txt", "[StartTime: soon]\r\nJa.\r\n");
  const QString word = testfiles::write(dir, "edited_word.txt", "earlier");
  EXPECT_EQ(runCli({"word-export", fa}), 1);
  EXPECT_EQ(testfiles::readAll(word), "earlier");
}
#endif
