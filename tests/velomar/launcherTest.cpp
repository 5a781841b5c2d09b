#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "platform/scriptLauncher.h"
#include "support/testFiles.h"

#ifndef Q_OS_WIN
namespace {
// PATH for the length of a test.
struct PathOverride {
  explicit PathOverride(const QString& path) : saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
  ~PathOverride() { qputenv("PATH", saved); }
  QByteArray saved;
};
}  // namespace

TEST(CmdLauncher, WithoutCmdExeTheScriptCannotRunHere) {
  QTemporaryDir empty;
  PathOverride path(empty.path());
  EXPECT_EQ(CmdLauncher().launch(empty.filePath("run.bat")).status, LaunchResult::Unsupported);
}

TEST(CmdLauncher, StartsCmdExeInTheScriptsFolder) {
  QTemporaryDir dir;
  const QString log = dir.filePath("args.txt");
  const QString cmd =
      testfiles::write(dir, "cmd.exe",
                       "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" + log.toUtf8() +
                           ".part' && mv '" + log.toUtf8() + ".part' '" + log.toUtf8() + "'\n");
  QFile::setPermissions(cmd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(dir.filePath("my scripts"));
  const QString script = testfiles::write(dir, "my scripts/run.bat", "@echo off\r\n");

  PathOverride path(dir.path() + ":" + qgetenv("PATH"));
  ASSERT_EQ(CmdLauncher().launch(script).status, LaunchResult::Started);
  const QDeadlineTimer deadline(20000);
  while (!QFileInfo::exists(log) && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_EQ(QString::fromUtf8(testfiles::readAll(log)),
            QFileInfo(dir.filePath("my scripts")).canonicalFilePath() + "\n[/C]\n[" + script + "]\n[-fg]\n");
}
#endif
