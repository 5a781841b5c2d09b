#include "platform/scriptLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

LaunchResult CmdLauncher::launch(const QString& scriptPath) const {
  const QString native = QDir::toNativeSeparators(QFileInfo(scriptPath).absoluteFilePath());
  const QString folder = QDir::toNativeSeparators(QFileInfo(scriptPath).absolutePath());
  const QString command = QStringLiteral("\"\"") + native + QStringLiteral("\" -fg\"");
  LaunchResult r;
#ifdef Q_OS_WIN
  const QString params = QStringLiteral("/S /C ") + command;
  const auto code = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, L"cmd.exe", reinterpret_cast<LPCWSTR>(params.utf16()),
                    reinterpret_cast<LPCWSTR>(folder.utf16()), SW_SHOWNORMAL));
  if (code <= 32) {
    r.status = LaunchResult::Failed;
    r.code = qint64(code);
  }
#else
  const QString cmd = QStandardPaths::findExecutable(QStringLiteral("cmd.exe"));
  if (cmd.isEmpty()) {
    r.status = LaunchResult::Unsupported;
  } else if (!QProcess::startDetached(cmd, {QStringLiteral("/S"), QStringLiteral("/C"), command}, folder)) {
    r.status = LaunchResult::Failed;
  }
#endif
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

LaunchResult ShLauncher::launch(const QString& scriptPath) const {
  LaunchResult r;
#ifdef Q_OS_WIN
  Q_UNUSED(scriptPath);
  r.status = LaunchResult::Unsupported;
#else
  if (!QFileInfo(shell).isExecutable()) {
    r.status = LaunchResult::Unsupported;
    return r;
  }
  const QString path = QFileInfo(scriptPath).absoluteFilePath();
  const QString folder = QFileInfo(scriptPath).absolutePath();
  if (hasDisplay()) {
    for (const Terminal& t : terminals) {
      const QString program = QStandardPaths::findExecutable(t.program);
      if (program.isEmpty()) continue;
#ifdef Q_OS_MACOS
      const QStringList args = t.options + QStringList{path};
#else
      const QStringList args = t.options + QStringList{shell, path};
#endif
      if (QProcess::startDetached(program, args, folder)) return r;
    }
  }
  // No window to show the run in: its output goes to a log beside the script, readable by
  // the owner only like the script itself.
  const QString log = path + QStringLiteral(".log");
  QFile f(log);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    r.status = LaunchResult::Failed;
    r.code = qint64(f.error());
    return r;
  }
  f.close();
  QProcess p;
  p.setProgram(shell);
  p.setArguments({path});
  p.setWorkingDirectory(folder);
  p.setStandardInputFile(QProcess::nullDevice());
  // Both in append mode, so that their lines interleave instead of overwriting each other.
  p.setStandardOutputFile(log, QIODevice::Append);
  p.setStandardErrorFile(log, QIODevice::Append);
  if (!p.startDetached()) {
    r.status = LaunchResult::Failed;
    r.code = qint64(p.error());
  }
#endif
  return r;
}

LaunchResult ScriptLauncher::launch(const QString& scriptPath, ScriptType type) {
  return type == ScriptType::Sh ? sh.launch(scriptPath) : cmd.launch(scriptPath);
}

ScriptType nativeScriptType() {
#ifdef Q_OS_WIN
  return ScriptType::Cmd;
#else
  return ScriptType::Sh;
#endif
}
