#pragma once
#include <QString>
#include <QStringList>

#include "generator/scriptType.h"

// Starts a saved script as a process of its own; the caller neither waits for it nor
// watches it.
struct LaunchResult {
  enum Status { Started, Failed, Unsupported };
  Status status = Started;
  qint64 code = 0;  // the start operation's return value, for Failed
};

class IScriptLauncher {
 public:
  virtual ~IScriptLauncher() = default;
  virtual LaunchResult launch(const QString& scriptPath, ScriptType type) = 0;
};

// cmd.exe /S /C ""script" -fg", in the script's folder, in a console window of its own:
// with /S cmd drops only the outer quotes, so a folder holding & ( ) @ ^ | stays whole.
// Unsupported where no cmd.exe exists.
class CmdLauncher {
 public:
  LaunchResult launch(const QString& scriptPath) const;
};

// /bin/sh script, detached, in the script's folder: in a terminal window when one is
// available, otherwise with its output going to the script's name + ".log". Every
// argument goes to the program as it is, never through a shell string.
class ShLauncher {
 public:
  LaunchResult launch(const QString& scriptPath) const;

  QString shell = QStringLiteral("/bin/sh");
  // A terminal program and the options after which it runs the remaining arguments as a
  // command, in order of preference; the first one found on PATH is used.
  struct Terminal {
    QString program;
    QStringList options;
  };
  QList<Terminal> terminals = defaultTerminals();
  static QList<Terminal> defaultTerminals();
};

// Starts each script type with its own launcher.
class ScriptLauncher : public IScriptLauncher {
 public:
  LaunchResult launch(const QString& scriptPath, ScriptType type) override;

  CmdLauncher cmd;
  ShLauncher sh;
};

// The script type of the system the program runs on.
ScriptType nativeScriptType();
