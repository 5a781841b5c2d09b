// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <utility>
#include <QMap>
#include <QString>
#include <QStringList>

#include "generator/scriptType.h"

// Starts a saved script as a process of its own, which outlives the program; the caller
// follows it through what the script writes and, where known, its process.
struct LaunchResult {
  enum Status { Started, Failed, Unsupported };
  Status status = Started;
  qint64 code = 0;     // the start operation's return value, for Failed
  qint64 process = 0;  // the process that is the run; 0 when a terminal stands between
  QString logPath{};   // where the run's output goes; empty when only a window shows it
};

// Variables added to the environment of the started script only (never to a command line).
using ExtraEnvironment = QMap<QString, QString>;

class IScriptLauncher {
 public:
  virtual ~IScriptLauncher() = default;
  virtual LaunchResult launch(const QString& scriptPath, ScriptType type,
                              const ExtraEnvironment& extra = {}) = 0;
  // Whether the process still runs.
  virtual bool isRunning(qint64 process) const;
  // Starts a program of its own with these arguments, each one as it is (no shell reads
  // them). Returns why it could not be started, or empty.
  virtual QString startProgram(const QString& program, const QStringList& arguments);
};

// The program `name` beside this program's own executable, or else on PATH; empty when
// neither has it.
QString programBesideOrOnPath(const QString& name);

// cmd.exe /S /C ""script" -fg", in the script's folder, in a console window of its own:
// with /S cmd drops only the outer quotes, so a folder holding & ( ) @ ^ | stays whole.
// Unsupported where no cmd.exe exists.
class CmdLauncher {
 public:
  LaunchResult launch(const QString& scriptPath, const ExtraEnvironment& extra = {}) const;
};

// /bin/sh script, detached, in the script's folder: in a terminal window when one is
// available, otherwise on its own. Either way its output is added to the script's name +
// ".log" (never truncated: an earlier run's output stays above). Every argument goes to
// the program as it is; the script's name never becomes shell text.
class ShLauncher {
 public:
  // A terminal program and the options after which it runs the remaining arguments as a
  // command, in order of preference; the first one found on PATH is used.
  struct Terminal {
    QString program;
    QStringList options;
  };
  static QList<Terminal> defaultTerminals();

  explicit ShLauncher(QString shell = QStringLiteral("/bin/sh"), QList<Terminal> terminals = defaultTerminals())
      : shell_(std::move(shell)), terminals_(std::move(terminals)) {}
  LaunchResult launch(const QString& scriptPath, const ExtraEnvironment& extra = {}) const;

 private:
  QString shell_;
  QList<Terminal> terminals_;
};

// Starts each script type with its own launcher.
class ScriptLauncher : public IScriptLauncher {
 public:
  explicit ScriptLauncher(ShLauncher sh = ShLauncher()) : sh_(std::move(sh)) {}
  LaunchResult launch(const QString& scriptPath, ScriptType type,
                      const ExtraEnvironment& extra = {}) override;

 private:
  CmdLauncher cmd_;
  ShLauncher sh_;
};

// Whether a process of this user with that number runs.
bool processRunning(qint64 process);

// The script type of the system the program runs on.
ScriptType nativeScriptType();
