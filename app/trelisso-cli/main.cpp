// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include "cliCommand.h"
#include "common/errors.h"
#include "common/version.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

// Keeps the table of commands, implements the argument reader they share and dispatches on the
// first argument. The table is a local static, built at the first call, so registrations in other
// source files can fill it before main whatever order they are initialized in. main looks the name
// up, passes on the remaining arguments and turns an exception into a line on standard error and
// exit code 1. CliArgs works by removal: flag and option take out what they know, and positional,
// called last, refuses what is left over.
std::map<QString, CliCommand>& cliCommands() {
  static std::map<QString, CliCommand> commands;
  return commands;
}

// Repeats are removed together. Only the bare name matches, so "--minimal=1" stays behind for
// positional to refuse.
bool CliArgs::flag(const QString& name) { return args_.removeAll(name) > 0; }

bool CliArgs::has(const QString& name) const {
  // The "=" is part of the comparison, so "--output-format=srt" does not count as "--output".
  for (const QString& a : args_)
    if (a == name || a.startsWith(name + QLatin1Char('='))) return true;
  return false;
}

void openTranscript(TranscriptDocument& cx, const QString& fn) {
  // isFile is false for a folder as well, which gets the same message.
  if (!QFileInfo(fn).isFile()) throw FileError(QStringLiteral("Cannot open '%1': no such file").arg(fn));
  cx.load(fn);
}

// Takes the first occurrence only; a second one stays in args_ and positional rejects it. In the
// two-argument form the next argument is the value whatever it looks like, even if it starts with
// "--".
QString CliArgs::option(const QString& name, const QString& fallback) {
  for (qsizetype i = 0; i < args_.size(); ++i) {
    // For "--chars=300" the name has 7 characters, so the value starts at index 8. "--chars="
    // returns an empty string, not the fallback.
    if (args_[i].startsWith(name + QLatin1Char('='))) {
      const QString v = args_[i].mid(name.size() + 1);
      args_.removeAt(i);
      return v;
    }
    if (args_[i] == name) {
      if (i + 1 >= args_.size()) throw TrelissoError(QStringLiteral("Option %1 needs a value").arg(name));
      const QString v = args_[i + 1];
      args_.remove(i, 2);
      return v;
    }
  }
  return fallback;
}

// min and max are both allowed counts. Leftover options are looked for first, so a mistyped option
// is named instead of being reported as a wrong count.
QStringList CliArgs::positional(int min, int max) const {
  for (const QString& a : args_)
    if (a.startsWith(QLatin1String("--")))
      throw TrelissoError(QStringLiteral("Unknown option %1").arg(a));
  if (args_.size() < min || args_.size() > max)
    throw TrelissoError(QStringLiteral("Wrong number of arguments (see --help)"));
  return args_;
}

namespace {
void printHelp(QTextStream& out) {
  out << "Usage: trelisso-cli COMMAND [ARGUMENTS]\n\n"
         "Works on Trelisso transcripts without the window, with the results the window gives.\n\n"
         "Commands:\n";
  // The map is ordered by name, so the list does not depend on the order of registration.
  for (const auto& [name, command] : cliCommands())
    out << "  " << command.usage << "\n      " << command.summary << "\n";
  out << "\nOptions:\n  --help    show this text\n  --version show the version\n\n"
         "Exit code 0 on success; on failure a one-line error on standard error, exit code 1,\n"
         "and no file written.\n";
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  setNumberFormat();
  QTextStream out(stdout);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
    printHelp(out);
    // Help printed because nothing was asked for still counts as a failure.
    return args.isEmpty() ? 1 : 0;
  }
  if (args.first() == QLatin1String("--version")) {
    out << "trelisso-cli " << kTrelissoVersion << "\n";
    return 0;
  }
  const QString name = args.takeFirst();
  const auto it = cliCommands().find(name);
  if (it == cliCommands().end()) {
    std::fprintf(stderr, "trelisso-cli: unknown command '%s' (see --help)\n", name.toLocal8Bit().constData());
    return 1;
  }
  // Found anywhere after the command name, and before run is called, so asking for help does no
  // work.
  if (args.contains(QLatin1String("--help"))) {
    out << "Usage: trelisso-cli " << it->second.usage << "\n" << it->second.summary << "\n";
    return 0;
  }
  try {
    return it->second.run(args, out);
  } catch (const TrelissoError& e) {
    // out is buffered and stderr is written directly; without the flush the error could appear
    // before output the command had already produced.
    out.flush();
    // One line: the message itself never spans lines on standard error.
    QString line = e.message();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "trelisso-cli: %s\n", line.toLocal8Bit().constData());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trelisso-cli: %s\n", e.what());
    return 1;
  }
}
