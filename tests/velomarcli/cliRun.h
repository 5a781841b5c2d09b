#pragma once
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <map>
#include <optional>

// One run of velomar-cli. The environment holds no HF_TOKEN and a session bus that does
// not exist, so no run reaches the keyring of the person running the tests.
struct CliRun {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

inline CliRun runCli(const QStringList& args, const std::map<QString, std::optional<QString>>& env = {},
                     const QString& program = QStringLiteral(VELOMAR_CLI)) {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.remove(QStringLiteral("HF_TOKEN"));
  e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/velomar-test-bus"));
  for (const auto& [name, value] : env) {
    if (value)
      e.insert(name, *value);
    else
      e.remove(name);
  }
  QProcess p;
  p.setProcessEnvironment(e);
  p.start(program, args);
  CliRun r;
  if (!p.waitForFinished(120000)) return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}
