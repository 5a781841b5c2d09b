// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/errors.h"
#include "generator/scriptComposition.h"
#include "generator/scriptFile.h"
#include "support/testFiles.h"

namespace {
// Composes one-row scripts and saves or encodes them, then checks the returned text, the bytes on
// disk and the reported results path. Composed text carries the placeholder fnRf wherever the
// results file belongs; saving puts in the real path, encodes the lines for the script type and
// writes the file. The later tests cover names that cannot be encoded, permissions and a folder
// that is missing.
QString composedText(const QString& fileName) {
  ScriptSettings s;
  s.engine = "Whisperx";
  s.model = "Large-v2";
  return composeScript(s, {{fileName, "nl", ""}}).lines.join('\n');
}
}  // namespace

TEST(ScriptFile, PlaceholderBecomesTheResultsFileBesideTheScript) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("Out"));
  const QString script = dir.filePath("Out/run.bat");
  const QString results = '"' + dir.filePath("Out/Whisper_Results.txt") + '"';
  // The extra line stands for text edited by hand: the placeholder is replaced there too, not just
  // in composed lines.
  const QString text = composedText(R"(D:\Rec\talk.wav)") + "\necho typed by hand > fnRf";

  const SavedScript saved = saveScriptText(text, script, ScriptType::Cmd);
  EXPECT_EQ(saved.quotedResultsPath, results);
  const QStringList lines = saved.text.split('\n');
  EXPECT_EQ(lines.at(5), "echo Time results of WhisperX > " + results);
  int appending = 0;
  // Adds 1 for each line that appends. The heading and the hand-typed line use a single > and are
  // not counted.
  for (const QString& l : lines) appending += l.endsWith(" >> " + results);
  EXPECT_EQ(appending, 8);  // seven report lines and the run's last line
  EXPECT_EQ(lines.last(), "echo typed by hand > " + results);
  EXPECT_FALSE(saved.text.contains("fnRf"));

  const QByteArray bytes = testfiles::readAll(script);
  // The returned text keeps plain \n between lines, while the file has CR LF after every line, the
  // last included.
  EXPECT_EQ(bytes, (saved.text.split('\n').join("\r\n") + "\r\n").toUtf8());
}

// After the first save the placeholder is gone, so saving into another folder has nothing to
// replace. The reported path must then be the one the text still writes to, beside one.bat, and
// not one beside the new script.
TEST(ScriptFile, SecondSaveNamesThePathTheTextUses) {
  QTemporaryDir dir;
  const SavedScript first =
      saveScriptText(composedText(R"(D:\a.wav)"), dir.filePath("one.bat"), ScriptType::Cmd);
  QDir().mkpath(dir.filePath("elsewhere"));
  const SavedScript second = saveScriptText(first.text, dir.filePath("elsewhere/two.sh"), ScriptType::Cmd);
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(second.quotedResultsPath, '"' + dir.filePath("Whisper_Results.txt") + '"');
}

// cmd reads %% in a batch file as one per cent sign, so the script needs 100%% to reach the folder
// 100%. The reported path names the real folder and keeps the single sign.
TEST(ScriptFile, PerCentInTheScriptFolderIsDoubledInTheScriptOnly) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("100%"));
  const SavedScript saved =
      saveScriptText(composedText(R"(D:\a.wav)"), dir.filePath("100%/run.bat"), ScriptType::Cmd);
  EXPECT_TRUE(saved.text.contains(dir.filePath("100%%/Whisper_Results.txt")));
  EXPECT_EQ(saved.quotedResultsPath, '"' + dir.filePath("100%/Whisper_Results.txt") + '"');
}

TEST(ScriptFile, Utf8WithTheLineEndsOfTheType) {
  const QStringList lines = {R"(echo "D:\Rec\café\interview ö.wav")", "x"};
  EXPECT_EQ(encodeScript(lines, ScriptType::Cmd),
            QByteArray("echo \"D:\\Rec\\caf\xC3\xA9\\interview \xC3\xB6.wav\"\r\nx\r\n"));
  EXPECT_EQ(encodeScript(lines, ScriptType::Sh),
            QByteArray("echo \"D:\\Rec\\caf\xC3\xA9\\interview \xC3\xB6.wav\"\nx\n"));
}

TEST(ScriptFile, NamesUtf8CannotHoldAreAllNamed) {
  // Half a surrogate pair: a file system can hand out such a name; no encoding holds it.
  const QString odd = QString("D:\\Rec\\a") + QChar(0xD800) + ".wav";
  // Here the lone surrogate sits in a folder name, so the whole path has to be looked at and not
  // just the file name.
  const QString other = QString("D:\\x") + QChar(0xDC01) + "y\\b.wav";
  struct Case {
    ScriptType type;
    QStringList lines;
    QString named;
  };
  const Case cases[] = {
      {ScriptType::Cmd,
       composeScript({.type = ScriptType::Cmd, .engine = "Whisperx"}, {{odd, "nl", ""}, {other, "nl", ""}})
           .lines,
       quoted(odd) + ", " + quoted(other)},
      {ScriptType::Sh,
       composeScript({.type = ScriptType::Sh, .engine = "Whisperx"}, {{"/r/it's" + odd, "nl", ""}}).lines,
       quoted("/r/it's" + odd)},
      {ScriptType::Cmd, {"@echo off", QString("rem ") + QChar(0xDFFF)}, "line 2"},
  };
  for (const Case& c : cases) {
    try {
      encodeScript(c.lines, c.type);
      ADD_FAILURE() << "no error for " << c.named.toStdString();
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.message(), "Not saved: UTF-8 cannot represent a character of " + c.named);
    }
  }
}

// Encoding has to fail before the file is created; otherwise an empty or partial script would be
// left behind.
TEST(ScriptFile, UnencodableNameWritesNothing) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.bat");
  EXPECT_THROW(
      saveScriptText(composedText(QString("D:\\Rec\\") + QChar(0xD83D) + ".wav"), script, ScriptType::Cmd),
      ConversionError);
  EXPECT_FALSE(QFileInfo::exists(script));
}

TEST(ScriptFile, ShellScriptIsRunnableUtf8WithItsResultsFileQuoted) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("Ann's runs"));
  const QString script = dir.filePath("Ann's runs/whisper.sh");
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisperx";
  const QString text = composeScript(s, {{"/rec/é.wav", "nl", ""}}).lines.join('\n');

  const SavedScript saved = saveScriptText(text, script, ScriptType::Sh);
  const QString results = dir.filePath("Ann's runs/Whisper_Results.txt");
  EXPECT_EQ(saved.quotedResultsPath, '"' + results + '"');
  // The apostrophe in the folder name is what makes this differ from the reported path: the script
  // needs sh quoting, while quotedResultsPath uses double quotes for either type.
  EXPECT_EQ(saved.text.split('\n').filter("Time results"),
            QStringList{"echo 'Time results of WhisperX' > " + shQuoted(results)});
  EXPECT_EQ(testfiles::readAll(script), (saved.text + '\n').toUtf8());
#ifdef Q_OS_UNIX
  // Qt reports the current user's rights next to the owner's, so the User bits are masked out.
  // What remains must be the owner's three rights, with none for group or others.
  EXPECT_EQ(QFileInfo(script).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
  EXPECT_EQ(proposedScriptName(ScriptType::Sh), "whisper.sh");
  EXPECT_EQ(proposedScriptName(ScriptType::Cmd), "whisper.bat");
}

#ifdef Q_OS_UNIX
// Overwriting must also tighten an existing file: it starts out readable by group and others and
// ends with the owner's read and write alone.
TEST(ScriptFile, ReadableByItsOwnerOnly) {
  QTemporaryDir dir;
  const QString script = testfiles::write(dir, "run.bat", "old");
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  writeScriptFile(script, "new\r\n");
  EXPECT_EQ(testfiles::readAll(script), "new\r\n");
  EXPECT_EQ(QFileInfo(script).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
}
#endif

// The missing folder is not created on the way; the write fails with a FileError.
TEST(ScriptFile, UnwritableFolderIsReported) {
  QTemporaryDir dir;
  EXPECT_THROW(writeScriptFile(dir.filePath("missing/run.bat"), "x\r\n"), FileError);
}
