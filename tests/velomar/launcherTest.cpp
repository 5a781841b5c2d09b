#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "platform/scriptLauncher.h"
#include "support/testFiles.h"

#ifndef Q_OS_WIN
namespace {
// An environment variable for the length of a test; unset when `value` is null.
struct EnvOverride {
  EnvOverride(const char* name, const QByteArray& value)
      : name(name), had(qEnvironmentVariableIsSet(name)), saved(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvOverride() {
    if (had)
      qputenv(name, saved);
    else
      qunsetenv(name);
  }
  const char* name;
  bool had;
  QByteArray saved;
};

QString runnable(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = testfiles::write(dir, name, text);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// A program that writes its working folder and its arguments, one per line in brackets,
// to `log` (whole, through a rename), then runs what follows `after`, if given.
QByteArray recorder(const QString& log, const QByteArray& after = {}) {
  const QByteArray l = log.toUtf8();
  QByteArray s = "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" + l +
                 ".part' && mv '" + l + ".part' '" + l + "'\n";
  if (!after.isEmpty()) s += "while [ \"$1\" != '" + after + "' ]; do shift; done; shift; exec \"$@\"\n";
  return s;
}

QByteArray waitFor(const QString& path) {
  const QDeadlineTimer deadline(20000);
  while (!QFileInfo::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
  return testfiles::readAll(path);
}
}  // namespace

TEST(CmdLauncher, WithoutCmdExeTheScriptCannotRunHere) {
  QTemporaryDir empty;
  EnvOverride path("PATH", empty.path().toLocal8Bit());
  EXPECT_EQ(CmdLauncher().launch(empty.filePath("run.bat")).status, LaunchResult::Unsupported);
}

TEST(CmdLauncher, StartsCmdExeInTheScriptsFolderWithThePathQuotedWhole) {
  QTemporaryDir dir;
  const QString log = dir.filePath("args.txt");
  runnable(dir, "cmd.exe", recorder(log));
  QDir().mkpath(dir.filePath("A&B (1) @^|"));
  const QString script = testfiles::write(dir, "A&B (1) @^|/run.bat", "@echo off\r\n");

  EnvOverride path("PATH", (dir.path() + ":" + qgetenv("PATH")).toLocal8Bit());
  ASSERT_EQ(CmdLauncher().launch(script).status, LaunchResult::Started);
  EXPECT_EQ(QString::fromUtf8(waitFor(log)), QFileInfo(dir.filePath("A&B (1) @^|")).canonicalFilePath() +
                                                 "\n[/S]\n[/C]\n[\"\"" + script + "\" -fg\"]\n");
}

TEST(ShLauncher, InATerminalWhenThereIsADisplay) {
  QTemporaryDir dir;
  const QString log = dir.filePath("terminal.txt");
  QDir().mkpath(dir.filePath("bin"));
  runnable(dir, "bin/x-terminal-emulator", recorder(log, "-e"));
  QDir().mkpath(dir.filePath("my 'runs'"));
  const QString script = testfiles::write(dir, "my 'runs'/whisper.sh", "pwd > ran.txt\n");

  EnvOverride path("PATH", (dir.filePath("bin") + ":" + qgetenv("PATH")).toLocal8Bit());
  EnvOverride display("DISPLAY", ":7");
  ASSERT_EQ(ShLauncher().launch(script).status, LaunchResult::Started);
  const QString folder = QFileInfo(dir.filePath("my 'runs'")).canonicalFilePath();
  EXPECT_EQ(QString::fromUtf8(waitFor(log)), folder + "\n[-e]\n[/bin/sh]\n[" + script + "]\n");
  EXPECT_EQ(QString::fromUtf8(waitFor(dir.filePath("my 'runs'/ran.txt"))), folder + "\n");
}

TEST(ShLauncher, WithoutATerminalTheOutputGoesToALog) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("runs"));
  const QString script = testfiles::write(
      dir, "runs/whisper.sh", "echo out; echo err >&2; pwd; read x || echo no input; echo done\n");
  testfiles::write(dir, "runs/whisper.sh.log", "from an earlier run\n");
  for (const char* terminalFound : {"no display", "no terminal"}) {
    SCOPED_TRACE(terminalFound);
    QTemporaryDir bin;
    runnable(bin, "x-terminal-emulator", recorder(bin.filePath("started.txt")));
    const bool display = QByteArray(terminalFound) == "no terminal";
    EnvOverride path("PATH", (display ? dir.filePath("runs") : bin.path()).toLocal8Bit());
    EnvOverride x("DISPLAY", display ? QByteArray(":7") : QByteArray());
    EnvOverride wayland("WAYLAND_DISPLAY", QByteArray());
    QFile::remove(dir.filePath("runs/whisper.sh.log"));
    ASSERT_EQ(ShLauncher().launch(script).status, LaunchResult::Started);

    const QString log = dir.filePath("runs/whisper.sh.log");
    const QDeadlineTimer deadline(20000);
    while (!testfiles::readAll(log).endsWith("done\n") && !deadline.hasExpired()) QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(testfiles::readAll(log)),
              "out\nerr\n" + QFileInfo(dir.filePath("runs")).canonicalFilePath() + "\nno input\ndone\n");
    EXPECT_EQ(QFileInfo(log).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(bin.filePath("started.txt")));
  }
}

TEST(ShLauncher, WithoutAShellTheScriptCannotRunHere) {
  ShLauncher l;
  l.shell = "/nonexistent/sh";
  EXPECT_EQ(l.launch("/tmp/whisper.sh").status, LaunchResult::Unsupported);
}
#endif

TEST(ScriptLauncher, EachTypeGoesToItsInterpreter) {
  ScriptLauncher l;
  l.sh.shell = "/nonexistent/sh";
  EXPECT_EQ(l.launch("/nonexistent/whisper.sh", ScriptType::Sh).status, LaunchResult::Unsupported);
}
