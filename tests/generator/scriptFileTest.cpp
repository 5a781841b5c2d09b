#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "generator/scriptComposition.h"
#include "generator/scriptFile.h"
#include "support/testFiles.h"
#include "transcript/errors.h"

namespace {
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
  const QString text = composedText(R"(D:\Rec\talk.wav)") + "\necho typed by hand > fnRf";

  const SavedScript saved = saveScriptText(text, script, "");
  EXPECT_EQ(saved.quotedResultsPath, results);
  const QStringList lines = saved.text.split('\n');
  EXPECT_EQ(lines.at(3), "echo Time results of WhisperX > " + results);
  int appending = 0;
  for (const QString& l : lines) appending += l.endsWith(" >> " + results);
  EXPECT_EQ(appending, 7);
  EXPECT_EQ(lines.last(), "echo typed by hand > " + results);
  EXPECT_FALSE(saved.text.contains("fnRf"));

  const QByteArray bytes = testfiles::readAll(script);
  EXPECT_EQ(bytes, (saved.text.split('\n').join("\r\n") + "\r\n").toUtf8());
}

TEST(ScriptFile, SecondSaveNamesThePathTheTextUses) {
  QTemporaryDir dir;
  const SavedScript first = saveScriptText(composedText(R"(D:\a.wav)"), dir.filePath("one.bat"), "");
  QDir().mkpath(dir.filePath("elsewhere"));
  const SavedScript second = saveScriptText(first.text, dir.filePath("elsewhere/two.sh"), "");
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(second.quotedResultsPath, '"' + dir.filePath("Whisper_Results.txt") + '"');
}

TEST(ScriptFile, PerCentInTheScriptFolderIsDoubledInTheScriptOnly) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("100%"));
  const SavedScript saved = saveScriptText(composedText(R"(D:\a.wav)"), dir.filePath("100%/run.bat"), "");
  EXPECT_TRUE(saved.text.contains(dir.filePath("100%%/Whisper_Results.txt")));
  EXPECT_EQ(saved.quotedResultsPath, '"' + dir.filePath("100%/Whisper_Results.txt") + '"');
}

TEST(ScriptFile, WindowsCodePage) {
  const QByteArray bytes = encodeScript({R"(echo "D:\Rec\café.wav")", "x"}, "windows-1252");
  EXPECT_EQ(bytes, QByteArray("echo \"D:\\Rec\\caf\xE9.wav\"\r\nx\r\n"));

  struct Case {
    QString line;
    QString named;
  };
  const Case cases[] = {
      {R"(whisperx "D:\Rec\日本.wav" --model x --output_dir "D:\Rec")", R"("D:\Rec\日本.wav")"},
      {R"(echo AV-file  : "D:\50%%\Ω.wav" >> fnRf)", R"("D:\50%\Ω.wav")"},
      {"rem 😀 typed", "line 2"},
  };
  for (const Case& c : cases) {
    try {
      encodeScript({"@echo off", c.line}, "windows-1252");
      ADD_FAILURE() << "no error for " << c.line.toStdString();
    } catch (const ConversionError& e) {
      EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains("windows-1252")) << e.message().toStdString();
    }
  }
}

TEST(ScriptFile, UnencodableNameWritesNothing) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.bat");
  EXPECT_THROW(saveScriptText(composedText(R"(D:\Rec\日本.wav)"), script, "windows-1252"), ConversionError);
  EXPECT_FALSE(QFileInfo::exists(script));
}

#ifdef Q_OS_UNIX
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

TEST(ScriptFile, UnwritableFolderIsReported) {
  QTemporaryDir dir;
  EXPECT_THROW(writeScriptFile(dir.filePath("missing/run.bat"), "x\r\n"), FileError);
}
