// SPDX-License-Identifier: GPL-3.0-or-later
// velomar-cli: Velomar's recognizer script without the window, for machines without a
// desktop and for many recordings at once.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "common/errors.h"
#include "common/version.h"
#include "compose.h"
#include "generator/recognizerEngines.h"
#include "generator/whisperLanguages.h"
#include "run.h"
#include "slurm.h"

namespace {
// Turns the command line into one call of a handler. main answers the program-wide flags itself,
// refuses arguments that do not survive decoding, looks the first remaining word up in kCommands
// and passes the rest to that entry's function. Handlers write through one shared stream on
// standard output and return the exit code; they report failure by throwing, which main turns into
// one line on standard error and exit code 1. The two language commands are implemented here, the
// others come in through the included headers.
const char* const kHelp =
    "Usage: velomar-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Composes the recognizer script of Velomar from the command line.\n"
    "\n"
    "Commands:\n"
    "  compose [OPTIONS] FILE... --output SCRIPT\n"
    "      Composes and saves the script for the files, as the window's \"Write to\n"
    "      Batch/Bash file\" and \"Save\" do (see velomar-cli compose --help).\n"
    "  run SCRIPT\n"
    "      Runs a saved script here in the foreground, the stored Hugging Face token in\n"
    "      its environment (see velomar-cli run --help).\n"
    "  submit SCRIPT\n"
    "      Submits a Slurm job array script to the cluster and prints its job id.\n"
    "  status JOBID SCRIPT\n"
    "      One line per recording of the job; exit 0 all done, 3 still going, 1 any failed.\n"
    "  cancel JOBID SCRIPT\n"
    "      Cancels the job; status then reports its tasks as cancelled.\n"
    "  languages\n"
    "      Prints the language names of the language selector, in its order.\n"
    "  language-code ENGINE NAME [SHOWN]\n"
    "      Prints the language value the window shows after choosing NAME with engine\n"
    "      Whisper or Whisperx while SHOWN is shown (default nl).\n"
    "\n"
    "Options:\n"
    "  --help    show this text; COMMAND --help shows a command's text\n"
    "  --version show the version\n"
    "\n"
    "Exit code 0 on success; on failure a one-line error on standard error, exit code 1,\n"
    "and no file written. run exits with the script's own code, status as its help says.\n";

const char* const kLanguagesUsage =
    "Usage: velomar-cli languages\n\nPrints the language names of the language selector, one a line, in its order;\n"
    "the first, ---, stands for no language.\n";
const char* const kLanguageCodeUsage =
    "Usage: velomar-cli language-code ENGINE NAME [SHOWN]\n\n"
    "Prints the language value the window shows after the language NAME is chosen with the\n"
    "engine ENGINE (Whisper or Whisperx) while SHOWN is shown (default nl, as at start).\n"
    "That value is what compose --language takes.\n";

// Does not return, so callers need no return after it. %1 stands twice in the text and the single
// arg() fills both places.
void wrongArguments(const char* command) {
  throw TrelissoError(QStringLiteral("Wrong arguments for %1 (see velomar-cli %1 --help)").arg(QLatin1String(command)));
}

int runLanguages(const QStringList& args, QTextStream& out) {
  if (!args.isEmpty()) wrongArguments("languages");
  buildLanguageList();
  for (const QString& name : languageList()) out << name << '\n';
  return 0;
}

int runLanguageCode(const QStringList& args, QTextStream& out) {
  // The command's name is already gone from args, so "language-code Whisper Dutch" arrives as two
  // entries and the optional SHOWN as a third.
  if (args.size() < 2 || args.size() > 3) wrongArguments("language-code");
  // Case does not matter in what is typed; from here on engine->key is used, so languageCode gets
  // the table's own spelling.
  const RecognizerEngine* engine = findEngine(args.at(0), Qt::CaseInsensitive);
  if (!engine)
    throw TrelissoError(QStringLiteral("ENGINE must be %1, not '%2'").arg(engineKeyChoice(), args.at(0)));
  out << languageCode(engine->key, args.at(1), args.size() > 2 ? args.at(2) : QStringLiteral("nl")) << '\n';
  return 0;
}

// One row of the dispatch table. main prints usage without calling run; run gets the arguments
// after the command's name, and its result becomes the exit code.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(const QStringList&, QTextStream&);
};
// Some usage pointers are defined in other source files and copied here at start-up. That works
// while they are plain string literals, which are in place before any run-time initialization; a
// text computed at run time might still be null here.
const Command kCommands[] = {
    {"compose", kComposeUsage, runCompose},       {"run", kRunUsage, runScript},
    {"submit", kSubmitUsage, runSubmit},          {"status", kStatusUsage, runStatus},
    {"cancel", kCancelUsage, runCancel},
    {"languages", kLanguagesUsage, runLanguages}, {"language-code", kLanguageCodeUsage, runLanguageCode},
};

// On Unix the arguments are bytes; one that is not text in the system's encoding would be
// named in the script with replacement characters, that is as another file.
QString undecodableArgument(int argc, char** argv) {
#ifndef Q_OS_WIN
  for (int i = 1; i < argc; ++i) {
    const QByteArray raw(argv[i]);
    const QString text = QString::fromLocal8Bit(raw);
    // Decoding and encoding again must give the same bytes. In a UTF-8 locale the stray byte FF
    // decodes to the replacement character, which encodes as the three bytes EF BF BD, so the
    // argument is reported.
    if (text.toLocal8Bit() != raw) return text;
  }
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
#endif
  return {};
}

// Line breaks become spaces to keep the promise of a one-line error. This bypasses the buffered
// output stream, so a caller that may have written there flushes it first.
void printError(const QString& message) {
  QString line = message;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  std::fprintf(stderr, "velomar-cli: %s\n", line.toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv) {
  // The credential store answers through the event loop.
  QCoreApplication app(argc, argv);
  // Buffered; what the early returns below leave in it is written when it is destroyed at the end
  // of main.
  QTextStream out(stdout);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
    out << kHelp;
    // The same text serves both cases, but a call without a command counts as a failure.
    return args.isEmpty() ? 1 : 0;
  }
  if (args.first() == QLatin1String("--version")) {
    out << "velomar-cli " << kTrelissoVersion << "\n";
    return 0;
  }
  if (const QString bad = undecodableArgument(argc, argv); !bad.isEmpty()) {
    printError(QStringLiteral("'%1': the name is not valid text in the system's encoding, so no script can name it")
                   .arg(bad));
    return 1;
  }
  // Taken out of the list, because the handlers count their arguments without it.
  const QString name = args.takeFirst();
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (name == QLatin1String(c.name)) command = &c;
  if (!command) {
    printError(QStringLiteral("unknown command '%1' (see --help)").arg(name));
    return 1;
  }
  // Before "--" only: after it, "--help" would be a file name.
  const qsizetype end = args.indexOf(QLatin1String("--"));
  // With "compose a.wav -- --help", end is 1 and options holds just a.wav, so the command runs
  // instead of showing its help.
  const QStringList options = end < 0 ? args : args.first(end);
  if (options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h"))) {
    out << command->usage;
    return 0;
  }
  try {
    return command->run(args, out);
  } catch (const TrelissoError& e) {
    // Lines the command printed before it failed come out ahead of the error when both streams
    // share a terminal.
    out.flush();
    printError(e.message());
    return 1;
  } catch (const std::exception& e) {
    out.flush();
    printError(QString::fromLocal8Bit(e.what()));
    return 1;
  }
}
