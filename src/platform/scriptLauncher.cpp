// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scriptLauncher.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {
QProcessEnvironment environmentWith(const ExtraEnvironment& extra) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
  return env;
}
}  // namespace

LaunchResult CmdLauncher::launch(const QString& scriptPath, const ExtraEnvironment& extra) const {
  const QString native = QDir::toNativeSeparators(QFileInfo(scriptPath).absoluteFilePath());
  const QString folder = QDir::toNativeSeparators(QFileInfo(scriptPath).absolutePath());
  const QString command = QStringLiteral("\"\"") + native + QStringLiteral("\" -fg\"");
  LaunchResult r;
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environmentWith(extra));
#ifdef Q_OS_WIN
  p.setProgram(QStringLiteral("cmd.exe"));
  p.setNativeArguments(QStringLiteral("/S /C ") + command);
  // A console window of its own, where the run shows its progress.
  p.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
    a->flags = (a->flags & ~DWORD(CREATE_NO_WINDOW)) | CREATE_NEW_CONSOLE;
  });
#else
  const QString cmd = QStandardPaths::findExecutable(QStringLiteral("cmd.exe"));
  if (cmd.isEmpty()) {
    r.status = LaunchResult::Unsupported;
    return r;
  }
  p.setProgram(cmd);
  p.setArguments({QStringLiteral("/S"), QStringLiteral("/C"), command});
#endif
  if (!p.startDetached(&r.process)) {
    r.status = LaunchResult::Failed;
    r.code = qint64(p.error());
  }
  return r;
}

QList<ShLauncher::Terminal> ShLauncher::defaultTerminals() {
#ifdef Q_OS_MACOS
  // Terminal runs the file itself (it is saved runnable, and names /bin/sh on its first line).
  return {{QStringLiteral("open"), {QStringLiteral("-a"), QStringLiteral("Terminal")}}};
#else
  const QString e = QStringLiteral("-e"), x = QStringLiteral("-x");
  // x-terminal-emulator -e takes the rest as the command and its arguments, whichever
  // terminal it stands for.
  return {{QStringLiteral("x-terminal-emulator"), {e}},
          {QStringLiteral("gnome-terminal"), {"--"}},
          {QStringLiteral("konsole"), {e}},
          {QStringLiteral("xfce4-terminal"), {x}},
          {QStringLiteral("mate-terminal"), {x}},
          {QStringLiteral("terminator"), {x}},
          {QStringLiteral("kitty"), {}},
          {QStringLiteral("alacritty"), {e}},
          {QStringLiteral("foot"), {}},
          {QStringLiteral("xterm"), {e}}};
#endif
}

#ifndef Q_OS_WIN
namespace {
bool hasDisplay() {
#ifdef Q_OS_MACOS
  return true;
#else
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#endif
}
}  // namespace
#endif

LaunchResult ShLauncher::launch(const QString& scriptPath, const ExtraEnvironment& extra) const {
  LaunchResult r;
#ifdef Q_OS_WIN
  Q_UNUSED(scriptPath);
  Q_UNUSED(extra);
  r.status = LaunchResult::Unsupported;
#else
  if (!QFileInfo(shell_).isExecutable()) {
    r.status = LaunchResult::Unsupported;
    return r;
  }
  const QString path = QFileInfo(scriptPath).absoluteFilePath();
  const QString folder = QFileInfo(scriptPath).absolutePath();
  // Readable by the owner only, like the script itself; an earlier run's output stays.
  const QString log = path + QStringLiteral(".log");
  QFile f(log);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
      !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      f.write(QStringLiteral("==== Run started %1 ====\n")
                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                  .toUtf8()) < 0 ||
      !f.flush()) {
    r.status = LaunchResult::Failed;
    r.code = qint64(f.error());
    return r;
  }
  f.close();
  r.logPath = log;

  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environmentWith(extra));
  if (hasDisplay()) {
    for (const Terminal& t : terminals_) {
      const QString program = QStandardPaths::findExecutable(t.program);
      if (program.isEmpty()) continue;
#ifdef Q_OS_MACOS
      p.setArguments(t.options + QStringList{path});
#else
      // The run is shown in the terminal and kept in the log; the names reach the inner
      // shell as its arguments $0 and $1, never as part of its command text.
      p.setArguments(t.options + QStringList{shell_, QStringLiteral("-c"),
                                             QStringLiteral(R"("$0" "$1" 2>&1 | tee -a "$1.log")"), shell_,
                                             path});
#endif
      p.setProgram(program);
      if (p.startDetached()) return r;
    }
  }
  // No window to show the run in: only the log.
  p.setProgram(shell_);
  p.setArguments({path});
  p.setStandardInputFile(QProcess::nullDevice());
  // Both in append mode, so that their lines interleave instead of overwriting each other.
  p.setStandardOutputFile(log, QIODevice::Append);
  p.setStandardErrorFile(log, QIODevice::Append);
  if (!p.startDetached(&r.process)) {
    r.status = LaunchResult::Failed;
    r.code = qint64(p.error());
  }
#endif
  return r;
}

LaunchResult ScriptLauncher::launch(const QString& scriptPath, ScriptType type,
                                    const ExtraEnvironment& extra) {
  return type == ScriptType::Sh ? sh_.launch(scriptPath, extra) : cmd_.launch(scriptPath, extra);
}

bool IScriptLauncher::isRunning(qint64 process) const {
  return processRunning(process);
}

QString IScriptLauncher::startProgram(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProgram(program);
  p.setArguments(arguments);
  return p.startDetached() ? QString() : p.errorString();
}

QString programBesideOrOnPath(const QString& name) {
  const QString beside = QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()});
  return beside.isEmpty() ? QStandardPaths::findExecutable(name) : beside;
}

bool processRunning(qint64 process) {
  if (process <= 0) return false;
#ifdef Q_OS_WIN
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(process));
  if (!h) return false;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  CloseHandle(h);
  return running;
#else
  // EPERM: it runs, as another user.
  return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
#endif
}

ScriptType nativeScriptType() {
#ifdef Q_OS_WIN
  return ScriptType::Cmd;
#else
  return ScriptType::Sh;
#endif
}
