// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

#include <map>

#include "platform/credentialStore.h"
#include "platform/scriptLauncher.h"

// A credential store in memory; `available = false` plays a machine without one.
class FakeCredentialStore : public ICredentialStore {
 public:
  std::map<QString, QString> entries;
  bool available = true;

  CredentialResult read(const QString& key) override {
    if (!available) return away();
    const auto it = entries.find(key);
    if (it == entries.end()) return {CredentialResult::NotFound, {}, {}};
    return {CredentialResult::Ok, it->second, {}};
  }
  CredentialResult write(const QString& key, const QString& secret) override {
    if (!available) return away();
    entries[key] = secret;
    return {};
  }
  CredentialResult remove(const QString& key) override {
    if (!available) return away();
    entries.erase(key);
    return {};
  }

 private:
  static CredentialResult away() {
    return {CredentialResult::Unavailable, {}, QStringLiteral("no Secret Service")};
  }
};

// Records the scripts it is asked to start, with their types and environments, and
// answers with `answer`. `running` plays whether the started process still runs.
class FakeLauncher : public IScriptLauncher {
 public:
  QStringList launched;
  QList<ScriptType> types;
  QList<ExtraEnvironment> environments;
  LaunchResult answer;
  bool running = true;
  LaunchResult launch(const QString& scriptPath, ScriptType type, const ExtraEnvironment& extra) override {
    launched << scriptPath;
    types << type;
    environments << extra;
    return answer;
  }
  bool isRunning(qint64) const override { return running; }
  QList<QStringList> started;  // programs with their arguments
  QString startProgram(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments);
    return {};
  }
};
