#include "platform/scriptLauncher.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStandardPaths>
#endif

LaunchResult CmdLauncher::launch(const QString& scriptPath) {
  const QString native = QDir::toNativeSeparators(QFileInfo(scriptPath).absoluteFilePath());
  const QString folder = QDir::toNativeSeparators(QFileInfo(scriptPath).absolutePath());
  LaunchResult r;
#ifdef Q_OS_WIN
  const QString params = QStringLiteral("/C \"") + native + QStringLiteral("\" -fg");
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
  } else if (!QProcess::startDetached(cmd, {QStringLiteral("/C"), native, QStringLiteral("-fg")}, folder)) {
    r.status = LaunchResult::Failed;
  }
#endif
  return r;
}

QString scriptEncodingName() {
#ifdef Q_OS_WIN
  return QStringLiteral("windows-%1").arg(GetACP());
#else
  return {};
#endif
}
