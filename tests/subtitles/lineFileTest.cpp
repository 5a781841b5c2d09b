// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/errors.h"
#include "subtitles/lineFile.h"
#include "support/testFiles.h"

// Each case writes to the same out.txt, and the last case is shorter than the one before it, so
// bytes left over from an earlier write would show as well.
TEST(LineFile, WritesUtf8WithMarkAndCrLfAfterEveryLine) {
  struct Case {
    QStringList lines;
    QByteArray bytes;
  };
  const Case cases[] = {
      {{}, "\xEF\xBB\xBF"},
      {{"1", "00:00:01,500 --> 00:00:04,000"}, "\xEF\xBB\xBF" "1\r\n00:00:01,500 --> 00:00:04,000\r\n"},
      {{"", "caf\u00e9 \u2026"}, "\xEF\xBB\xBF\r\ncaf\xC3\xA9 \xE2\x80\xA6\r\n"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    writeLines(c.lines, dir.filePath("out.txt"));
    EXPECT_EQ(testfiles::readAll(dir.filePath("out.txt")), c.bytes);
  }
}

TEST(LineFile, LargeListIsWrittenWhole) {
  // More than one write chunk.
  QStringList lines;
  for (int i = 0; i < 20000; ++i) lines << QString::number(i);
  QTemporaryDir dir;
  const QString path = dir.filePath("big.txt");
  writeLines(lines, path);
  EXPECT_EQ(readLines(path), lines);
  // Half a surrogate pair stays "?", as toUtf8 writes it; a whole pair, a line longer than
  // a chunk and lines that fill chunks to their end come out whole.
  QString lone = QStringLiteral("a");
  lone += QChar(0xD800);
  // The high half ends the first line and the low half starts the second, so each must become its
  // own "?" and not join into one character across the line break.
  QStringList odd = {lone, QString(QChar(0xDC00)) + "b", QString::fromUtf8("\xF0\x9F\x98\x80 x")};
  QByteArray expected("\xEF\xBB\xBF" "a?\r\n?b\r\n\xF0\x9F\x98\x80 x\r\n");
  QStringList whole = {QString(70000, QChar(0x20AC)), QString(65530, 'x'), "end"};
  // These lines take 0 to 98 bytes, two for each character, plus the line break, so their ends
  // fall at many different offsets in the file.
  for (int i = 0; i < 3000; ++i) whole << QString(i % 50, QChar(0xE9));
  for (const QString& l : whole) expected += l.toUtf8() + "\r\n";
  odd += whole;
  writeLines(odd, path);
  EXPECT_EQ(testfiles::readAll(path), expected);
  EXPECT_EQ(lineFileBytes(odd), expected);
}

TEST(LineFile, FailedWriteNamesThePathAndLeavesTheTarget) {
  QTemporaryDir dir;
  const QString notAFolder = testfiles::write(dir, "plain", "x");
  QDir(dir.path()).mkdir("taken.srt");
  // Three targets that cannot be written: a path below a plain file, a path taken by a folder, and
  // an empty path.
  for (const QString& target : {notAFolder + "/out.srt", dir.filePath("taken.srt"), QString()}) {
    try {
      writeLines({"a"}, target);
      ADD_FAILURE() << target.toStdString();
    } catch (const FileError& e) {
      if (!target.isEmpty()) {
        EXPECT_TRUE(e.message().contains(target)) << e.what();
      }
    }
  }
  EXPECT_EQ(testfiles::readAll(notAFolder), "x");
  EXPECT_TRUE(QDir(dir.filePath("taken.srt")).exists());
  // The one file is "plain". The folder taken.srt is not counted, but hidden files are, so a
  // temporary file with a leading dot would be found too.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST(LineFile, ReadsBackAtEveryKindOfLineBreak) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  // A break ends a line and opens no new one: "\n\r\r\n" holds the breaks \n, \r and \r\n and
  // gives three empty lines. The UTF-16 case passes its length, 10, because its zero bytes would
  // otherwise end the string early.
  const Case cases[] = {
      {"", {}},
      {"\xEF\xBB\xBF", {}},
      {"a", {"a"}},
      {"\xEF\xBB\xBF" "a\r\nb\rc\nd\r\n", {"a", "b", "c", "d"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n\r\r\n", {"", "", ""}},
      {"\xC3\xA9\n", {"\u00e9"}},
      {QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10), {"a", "b"}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(readLines(testfiles::write(dir, "in.txt", c.bytes)), c.lines) << c.bytes.toHex().toStdString();
  }
  EXPECT_THROW(readLines(dir.filePath("missing.txt")), FileError);
}

TEST(LineFile, ReplacesTheExtension) {
  EXPECT_EQ(replaceExtension("interview.xml", ".srt"), "interview.srt");
  EXPECT_EQ(replaceExtension("/data/interview.xml", "_word.txt"), "/data/interview_word.txt");
  // The dot in "my.data" belongs to a folder, so there is no extension to replace and the new one
  // is added.
  EXPECT_EQ(replaceExtension("C:\\my.data\\talk", ".txt"), "C:\\my.data\\talk.txt");
  EXPECT_EQ(replaceExtension("/a.b/talk.v2.xml", ".srt"), "/a.b/talk.v2.srt");
}
