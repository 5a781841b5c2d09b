// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes either writes all of its file or fails with the path and the
// cause, leaving every file as it was: first against a file-size limit (EFBIG, any
// user), then on a full file system (ENOSPC, where the tests may mount one).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"

namespace {
struct WritingCommand {
  const char* name;
  const char* program;  // "trelisso" or "velomar"
  QStringList args;     // relative to a folder holding the fixtures
  const char* written;  // the file the command writes
};

const WritingCommand kCommands[] = {
    {"Replace", "trelisso", {"replace", "talk.xml", "--search", "daar", "--replace", "DAARDAAR"}, "talk.xml"},
    {"Restructure", "trelisso", {"restructure", "talk.xml"}, "talk.xml"},
    {"Import", "trelisso", {"import", "talk.json", "--output", "fresh.xml"}, "fresh.xml"},
    {"Subtitles", "trelisso", {"subtitles", "interview.xml", "--speakers"}, "interview.srt"},
    {"FaExport", "trelisso", {"fa-export", "interview.xml"}, "interview.txt"},
    {"WordExport", "trelisso", {"word-export", "fa.txt"}, "fa_word.txt"},
    {"Vtt", "trelisso", {"vtt", "interview.xml", "--speakers"}, "interview.vtt"},
    {"DocxExport", "trelisso", {"docx-export", "interview.xml"}, "interview.docx"},
    {"Script",
     "velomar",
     {"compose", "--script-type", "sh", "--model", "Large-v2", "a.wav", "b.wav", "--output", "run.sh"},
     "run.sh"},
};

void PrintTo(const WritingCommand& c, std::ostream* os) {
  *os << c.name;
}

// The fixtures each command reads; talk.xml exists already where the import writes it.
void putFixtures(const QString& folder) {
  const auto copy = [&](const char* from, const char* to) {
    ASSERT_TRUE(QFile::copy(testfiles::dataPath(QLatin1String(from)), folder + '/' + QLatin1String(to)))
        << from;
  };
  copy("restructure-speakers.xml", "talk.xml");
  copy("import-whisperx-pretty-speakers.json", "talk.json");
  copy("subtitles-speakers.xml", "interview.xml");
  QFile fa(folder + "/fa.txt");
  ASSERT_TRUE(fa.open(QIODevice::WriteOnly));
  fa.write(
      "[StartTime: 1500ms]\r\n[Speaker: SP_1 - Jan]\r\nGoede morgen, en welkom bij dit gesprek.\r\n"
      "[EndTime: 4000ms]\r\n[StartTime: 4000ms]\r\n[Speaker: SP_2 - Piet]\r\nDank u wel.\r\n[EndTime: "
      "6000ms]\r\n");
  for (const char* media : {"a.wav", "b.wav"})
    QFile(folder + '/' + QLatin1String(media)).open(QIODevice::WriteOnly);
}

clitest::CliRun runIn(const WritingCommand& c, const QString& folder, qint64 limit = -1) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("HF_TOKEN"));
  const QString program = QLatin1String(c.program) == QLatin1String("velomar") ? QStringLiteral(VELOMAR_CLI)
                                                                               : QStringLiteral(TRELISSO_CLI);
  clitest::RunIn where{folder, env, limit};
  return clitest::run(program, c.args, where);
}

// What the command writes when nothing stops it, so the limit can fall inside it.
qint64 fullSize(const WritingCommand& c) {
  QTemporaryDir dir;
  putFixtures(dir.path());
  const clitest::CliRun r = runIn(c, dir.path());
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  return QFileInfo(dir.filePath(QLatin1String(c.written))).size();
}

void expectRefusedAndUntouched(const WritingCommand& c, const QString& folder, const clitest::CliRun& r,
                               const QMap<QString, QByteArray>& before, const char* cause) {
  EXPECT_EQ(r.code, 1) << c.name << ": " << r.out.toStdString();
  const QString err = QString::fromLocal8Bit(r.err);
  EXPECT_TRUE(err.contains(QLatin1String(c.written))) << err.toStdString();
  EXPECT_TRUE(err.contains(QLatin1String(cause))) << err.toStdString();
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  // Nothing changed and no temporary file stayed behind.
  EXPECT_EQ(clitest::folderSnapshot(folder), before) << c.name;
}

class WriteFails : public testing::TestWithParam<WritingCommand> {};

TEST_P(WriteFails, BeyondTheFileSizeLimitNothingChanges) {
  const WritingCommand& c = GetParam();
  const qint64 size = fullSize(c);
  ASSERT_GT(size, 16);
  QTemporaryDir dir;
  putFixtures(dir.path());
  const auto before = clitest::folderSnapshot(dir.path());
  const clitest::CliRun r = runIn(c, dir.path(), size / 2);
  expectRefusedAndUntouched(c, dir.path(), r, before, "File too large");
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteFails, testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A file system of its own, filled to the last byte; root only.
class FullDisk : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=600k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted = true;
  }
  void TearDown() override {
    if (mounted) umount(QFile::encodeName(dir.path()).constData());
  }
  void fill() const {
    QFile filler(dir.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // The last partial block may still fit byte by byte.
    while (filler.write("x", 1) == 1 && filler.flush()) {
    }
  }
  QTemporaryDir dir;
  bool mounted = false;
};

TEST_F(FullDisk, EveryWritingCommandFailsWithTheCauseAndChangesNothing) {
  putFixtures(dir.path());
  fill();
  const auto before = clitest::folderSnapshot(dir.path());
  for (const WritingCommand& c : kCommands) {
    const clitest::CliRun r = runIn(c, dir.path());
    expectRefusedAndUntouched(c, dir.path(), r, before, "No space left");
  }
}
}  // namespace

namespace {
// A folder that cannot take the file is named in the message, not only the file.
TEST(WriteFailsFolder, AMissingFolderIsNamed) {
  QTemporaryDir dir;
  putFixtures(dir.path());
  const auto before = clitest::folderSnapshot(dir.path());
  const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI),
                                         {"subtitles", "interview.xml", "--output", "gone/interview.srt"}, {dir.path()});
  EXPECT_EQ(r.code, 1);
  const QString err = QString::fromLocal8Bit(r.err);
  EXPECT_TRUE(err.contains(QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(dir.filePath("gone")))))
      << err.toStdString();
  EXPECT_EQ(clitest::folderSnapshot(dir.path()), before);
}
}  // namespace
