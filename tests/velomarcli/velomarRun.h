// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProcessEnvironment>
#include <QString>

#include <map>
#include <optional>

#include "support/cliRun.h"

using clitest::CliRun;

// One run of velomar-cli. The environment holds no HF_TOKEN and a session bus that does
// not exist, so no run reaches the keyring of the person running the tests.
inline CliRun runCli(const QStringList& args, const std::map<QString, std::optional<QString>>& env = {},
                     const QString& program = QStringLiteral(VELOMAR_CLI)) {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.remove(QStringLiteral("HF_TOKEN"));
  e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
           QStringLiteral("unix:path=/nonexistent/velomar-test-bus"));
  for (const auto& [name, value] : env) {
    if (value)
      e.insert(name, *value);
    else
      e.remove(name);
  }
  return clitest::run(program, args, {QString(), e});
}
