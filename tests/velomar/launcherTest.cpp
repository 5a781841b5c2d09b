// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/scriptLauncher.h"
#include "support/testFiles.h"

#ifndef Q_OS_WIN
namespace {
// An environment variable for the length of a test; unset when `value` is null.
struct EnvOverride {
  // A null value unsets the variable, while an empty but non-null one sets it to an empty string.
  // The old state is read in the initializers, before the body changes it.
  EnvOverride(const char* name, const QByteArray& value)
      : name(name), had(qEnvironmentVariableIsSet(name)), saved(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvOverride() {
    // `had` tells a variable that was set to nothing from one that was not set, which the saved
    // bytes alone would leave to their nullness.
    if (had)
      qputenv(name, saved);
    else
      qunsetenv(name);
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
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
  // The log appears under its final name only after mv, so whoever waits for it to exist reads it
  // complete. The path stands in single quotes in the script and so must not contain one itself.
  QByteArray s = "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" + l +
                 ".part' && mv '" + l + ".part' '" + l + "'\n";
  // Drops arguments up to and including `after`, then becomes the rest: with "-e", the call `-e
  // /bin/sh -c ...` goes on as `/bin/sh -c ...`. `after` has to be among the arguments.
  if (!after.isEmpty()) s += "while [ \"$1\" != '" + after + "' ]; do shift; done; shift; exec \"$@\"\n";
  return s;
}

// Polls every 20 ms for at most 20 seconds. On a timeout it reads anyway, so the caller's
// comparison fails instead of the test hanging.
QByteArray waitFor(const QString& path) {
  const QDeadlineTimer deadline(20000);
  while (!QFileInfo::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
  return testfiles::readAll(path);
}
}  // namespace

TEST(CmdLauncher, WithoutCmdExeTheScriptCannotRunHere) {
  QTemporaryDir empty;
  // PATH holds just an empty folder, so a cmd.exe the machine may have elsewhere on it is not
  // found.
  EnvOverride path("PATH", empty.path().toLocal8Bit());
  EXPECT_EQ(CmdLauncher().launch(empty.filePath("run.bat")).status, LaunchResult::Unsupported);
}

TEST(CmdLauncher, StartsCmdExeInTheScriptsFolderWithThePathQuotedWhole) {
  QTemporaryDir dir;
  const QString log = dir.filePath("args.txt");
  runnable(dir, "cmd.exe", recorder(log));
  // A space and characters that cmd.exe treats as syntax when they stand outside quotes.
  QDir().mkpath(dir.filePath("A&B (1) @^|"));
  const QString script = testfiles::write(dir, "A&B (1) @^|/run.bat", "@echo off\r\n");

  EnvOverride path("PATH", (dir.path() + ":" + qgetenv("PATH")).toLocal8Bit());
  ASSERT_EQ(CmdLauncher().launch(script).status, LaunchResult::Started);
  // With /S, cmd.exe strips the first and last quote of the command, so `""path" -fg"` becomes
  // `"path" -fg` and the path keeps its own quotes. The folder is compared in canonical form
  // because the temporary folder may be reached through a link.
  EXPECT_EQ(QString::fromUtf8(waitFor(log)), QFileInfo(dir.filePath("A&B (1) @^|")).canonicalFilePath() +
                                                 "\n[/S]\n[/C]\n[\"\"" + script + "\" -fg\"]\n");
}

// The terminal runs the script through a shell that keeps its output in the log too; the
// token is in the script's environment and in no argument.
TEST(ShLauncher, InATerminalWhenThereIsADisplay) {
  QTemporaryDir dir;
  const QString log = dir.filePath("terminal.txt");
  QDir().mkpath(dir.filePath("bin"));
  runnable(dir, "bin/x-terminal-emulator", recorder(log, "-e"));
  // The quotes and the `$(x)` would break or be executed if the path were pasted into the shell
  // command instead of passed as an argument.
  QDir().mkpath(dir.filePath("my 'runs' $(x)"));
  const QString script = testfiles::write(dir, "my 'runs' $(x)/whisper.sh",
                                          "pwd > ran.txt; echo \"$HF_TOKEN\" > token.txt; echo shown\n");

  EnvOverride path("PATH", (dir.filePath("bin") + ":" + qgetenv("PATH")).toLocal8Bit());
  EnvOverride display("DISPLAY", ":7");
  const LaunchResult r = ShLauncher().launch(script, {{"HF_TOKEN", "hf_secret5"}});
  ASSERT_EQ(r.status, LaunchResult::Started);
  EXPECT_EQ(r.logPath, script + ".log");
  const QString folder = QFileInfo(dir.filePath("my 'runs' $(x)")).canonicalFilePath();
  const QString args = QString::fromUtf8(waitFor(log));
  // After -c and its command, /bin/sh becomes $0 and the script $1, so the command runs the script
  // with that shell and tee appends both output streams to the script's log.
  EXPECT_EQ(args, folder + "\n[-e]\n[/bin/sh]\n[-c]\n[\"$0\" \"$1\" 2>&1 | tee -a \"$1.log\"]\n[/bin/sh]\n[" +
                      script + "]\n");
  // Arguments can be read in a process listing, so the token may reach the script by its
  // environment alone.
  EXPECT_FALSE(args.contains("hf_secret5"));
  EXPECT_EQ(QString::fromUtf8(waitFor(dir.filePath("my 'runs' $(x)/ran.txt"))), folder + "\n");
  EXPECT_EQ(waitFor(dir.filePath("my 'runs' $(x)/token.txt")), "hf_secret5\n");
  // The log begins with a header, so its existence does not show that the script has finished; the
  // wait is for the script's last line.
  const QDeadlineTimer deadline(20000);
  while (!testfiles::readAll(r.logPath).endsWith("shown\n") && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_TRUE(testfiles::readAll(r.logPath).startsWith("==== Run started "))
      << testfiles::readAll(r.logPath).data();
  EXPECT_TRUE(testfiles::readAll(r.logPath).endsWith("====\nshown\n"))
      << testfiles::readAll(r.logPath).data();
}

TEST(ShLauncher, WithoutATerminalTheOutputGoesToALog) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("runs"));
  const QString script = testfiles::write(
      dir, "runs/whisper.sh", "echo out; echo err >&2; pwd; read x || echo no input; echo done\n");
  testfiles::write(dir, "runs/whisper.sh.log", "from an earlier run\n");
  // Each round lacks one thing: first a terminal is on PATH but no display is set, then a display
  // is set but PATH leads to a folder without a terminal.
  for (const char* terminalFound : {"no display", "no terminal"}) {
    SCOPED_TRACE(terminalFound);
    QTemporaryDir bin;
    runnable(bin, "x-terminal-emulator", recorder(bin.filePath("started.txt")));
    const bool display = QByteArray(terminalFound) == "no terminal";
    // PATH is replaced whole, so no terminal of the machine itself can be found. The script gets
    // by on commands built into the shell.
    EnvOverride path("PATH", (display ? dir.filePath("runs") : bin.path()).toLocal8Bit());
    EnvOverride x("DISPLAY", display ? QByteArray(":7") : QByteArray());
    // Unset in both rounds, or a Wayland session running the tests would count as a display.
    EnvOverride wayland("WAYLAND_DISPLAY", QByteArray());
    const QByteArray before = testfiles::readAll(dir.filePath("runs/whisper.sh.log"));
    const LaunchResult r = ShLauncher().launch(script);
    ASSERT_EQ(r.status, LaunchResult::Started);
    EXPECT_GT(r.process, 0);

    const QString log = dir.filePath("runs/whisper.sh.log");
    const QDeadlineTimer deadline(20000);
    // Both rounds append to one log, so the wait is for one more "done" than before: the first
    // round goes from 0 to 1, the second from 1 to 2. Waiting for any "done" would end the second
    // round too early.
    while (testfiles::readAll(log).count("done\n") <= before.count("done\n") && !deadline.hasExpired())
      QThread::msleep(20);
    // Added below what an earlier run left, never over it.
    const QString text = QString::fromUtf8(testfiles::readAll(log));
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(before))) << text.toStdString();
    // "no input" shows that read met the end of its input at once instead of waiting for someone
    // to type.
    EXPECT_TRUE(text.endsWith("====\nout\nerr\n" + QFileInfo(dir.filePath("runs")).canonicalFilePath() +
                              "\nno input\ndone\n"))
        << text.toStdString();
    // Qt reports the current user's rights besides the owner's, so those bits are masked out; what
    // remains must be read and write for the owner, with nothing for group or others.
    EXPECT_EQ(QFileInfo(log).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(bin.filePath("started.txt")));
  }
  EXPECT_TRUE(testfiles::readAll(dir.filePath("runs/whisper.sh.log")).startsWith("from an earlier run\n"));
}

TEST(ShLauncher, ProcessRunningFollowsAProcess) {
  QProcess p;
  p.start("sleep", {"30"});
  ASSERT_TRUE(p.waitForStarted());
  EXPECT_TRUE(processRunning(p.processId()));
  p.kill();
  p.waitForFinished();
  EXPECT_FALSE(processRunning(p.processId()));
  // On Unix, signalling process 0 addresses the caller's own group and succeeds, so 0 needs an
  // answer of its own.
  EXPECT_FALSE(processRunning(0));
}

TEST(ShLauncher, WithoutAShellTheScriptCannotRunHere) {
  const ShLauncher l("/nonexistent/sh");
  EXPECT_EQ(l.launch("/tmp/whisper.sh").status, LaunchResult::Unsupported);
}
#endif

TEST(ScriptLauncher, EachTypeGoesToItsInterpreter) {
  // The shell does not exist, so no process starts, and Unsupported shows that the given
  // ShLauncher was asked.
  ScriptLauncher l(ShLauncher("/nonexistent/sh"));
  EXPECT_EQ(l.launch("/nonexistent/whisper.sh", ScriptType::Sh).status, LaunchResult::Unsupported);
}
