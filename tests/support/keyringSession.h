// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Tests of the real credential store run their test program again on a private session
// bus with a fresh, unlocked keyring in a throwaway home, so no one's own keyring is
// touched.
namespace keyring {
inline constexpr const char* kInsideVariable = "TRELISSO_KEYRING_SESSION";

// True in the run inside the session.
inline bool inside() {
  return qEnvironmentVariable(kInsideVariable) == QLatin1String("1");
}

struct Run {
  QString skipped;  // why no session could be set up; empty when it ran
  int exitCode = -1;
  QString output;
};

// Runs this program with --gtest_filter=filter inside the session and waits for it.
inline Run runSelfInSession(const QString& filter) {
  Run run;
#ifndef Q_OS_LINUX
  run.skipped = QStringLiteral("the private keyring session is set up on Linux only");
#else
  const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
  if (session.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
    run.skipped = QStringLiteral("needs dbus-run-session and gnome-keyring-daemon");
    return run;
  }
  QTemporaryDir home;
  const QString runtime = home.filePath(QStringLiteral("run"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DBUS_SESSION_BUS_ADDRESS", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                        "GNOME_KEYRING_CONTROL", "DISPLAY", "WAYLAND_DISPLAY", "HF_TOKEN"})
    env.remove(QLatin1String(v));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QLatin1String(kInsideVariable), QStringLiteral("1"));

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  // An empty line unlocks (and first creates) the login keyring; no input at all would not.
  p.start(session, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("echo '' | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "
                                   "exec \"$0\" \"--gtest_filter=$1\""),
                    QCoreApplication::applicationFilePath(), filter});
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished();
    run.output = QStringLiteral("the keyring session did not end\n");
  }
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output += QString::fromLocal8Bit(p.readAll());
#endif
  return run;
}
}  // namespace keyring
