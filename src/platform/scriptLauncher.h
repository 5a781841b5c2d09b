#pragma once
#include <QString>

// Starts a saved script in the command interpreter as a process of its own; the caller
// neither waits for it nor watches it.
struct LaunchResult {
  enum Status { Started, Failed, Unsupported };
  Status status = Started;
  qint64 code = 0;  // the start operation's return value, for Failed
};

class IScriptLauncher {
 public:
  virtual ~IScriptLauncher() = default;
  virtual LaunchResult launch(const QString& scriptPath) = 0;
};

// cmd.exe /C "script" -fg, in the script's folder, in a console window of its own.
// Unsupported where no cmd.exe exists.
class CmdLauncher : public IScriptLauncher {
 public:
  LaunchResult launch(const QString& scriptPath) override;
};

// Name of the encoding the command interpreter's scripts are written in here: the ANSI
// code page on Windows ("windows-1252", ...); empty for the system encoding elsewhere.
QString scriptEncodingName();
