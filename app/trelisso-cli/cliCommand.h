// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

#include "common/errors.h"

// One sub-command of trelisso-cli. A command file registers itself with a static
// CliRegistration; main() dispatches on the first argument.
struct CliCommand {
  QString usage;    // "import FILE [--chars N] [--minimal] [--output XML]"
  QString summary;  // one line for --help
  // Gets the arguments after the command name; returns the exit code. Throwing a
  // TrelissoError prints its message on standard error and exits with 1.
  std::function<int(const QStringList& args, QTextStream& out)> run;
};

std::map<QString, CliCommand>& cliCommands();

class TranscriptDocument;
// Reads the transcript fn; unlike TranscriptDocument::load, a missing file is an error here.
void openTranscript(TranscriptDocument& cx, const QString& fn);

// Runs work on the transcript read from fn; a member that cannot be read (a turn time
// that is no 32-bit integer) is reported with the file, as every other fault is.
template <class F>
auto opTranscript(const QString& fn, F work) {
  try {
    return work();
  } catch (const ConversionError& e) {
    throw ConversionError(QStringLiteral("'%1': %2").arg(fn, e.message()));
  }
}

struct CliRegistration {
  CliRegistration(const QString& name, CliCommand command) { cliCommands()[name] = std::move(command); }
};

// Small argument reader shared by the commands.
class CliArgs {
 public:
  explicit CliArgs(QStringList args) : args_(std::move(args)) {}
  // Removes "--name" and reports whether it was there.
  bool flag(const QString& name);
  // Whether "--name" or "--name=VALUE" is there (it is left in place).
  bool has(const QString& name) const;
  // Removes "--name VALUE" (or "--name=VALUE") and returns VALUE, or fallback when absent.
  // Throws TrelissoError when the value is missing.
  QString option(const QString& name, const QString& fallback = QString());
  // What is left; throws TrelissoError on an unknown "--option" or a wrong count.
  QStringList positional(int min, int max) const;

 private:
  QStringList args_;
};
