// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

#include "common/errors.h"
#include "generator/compositionCheck.h"
#include "generator/recognizerEngines.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"
#include "platform/scriptLauncher.h"

// Turns the arguments of compose into a recognizer script on disk. parseCompose walks them once
// from left to right: options for the whole script fill the settings wherever they stand, while
// language and translation are running values that each file copies when it is met. Checks that
// involve several options wait until the walk is over; then the file names are made full, sorted,
// rid of duplicates and judged together with the settings. runCompose composes and saves the
// script from that request. A refusal is thrown before anything is saved, while warnings travel in
// the request and are printed afterwards.
const char* const kComposeUsage =
    "Usage: velomar-cli compose [OPTIONS] FILE... --output SCRIPT\n"
    "\n"
    "Composes the recognizer script for the files and saves it as SCRIPT, byte for byte as\n"
    "Velomar's \"Write to Batch/Bash file\" and \"Save\" do. Prints the status line and the\n"
    "results file the script reports to.\n"
    "\n"
    "Options for the whole script:\n"
    "  --output SCRIPT        the script file to write (required)\n"
    "  --engine Whisper|Whisperx   recognizer (default Whisperx)\n"
    "  --model TEXT           model as Velomar's selector shows it, e.g. Large-v3 or Turbo\n"
    "                         (default: none given, the recognizer's own default)\n"
    "  --cuda                 run on the graphics card\n"
    "  --precision FP16|FP32  half precision (only with --cuda) or full (default FP32)\n"
    "  --diarize              speaker diarization (WhisperX). The script holds no token: at\n"
    "                         run time it needs HF_TOKEN or a Hugging Face login's token\n"
    "                         file (velomar-cli run passes the stored token as HF_TOKEN)\n"
    "  --min-speakers N, --max-speakers N   bounds for the diarization (WhisperX)\n"
    "  --batch-size N         WhisperX's batch size (default: WhisperX's own)\n"
    "  --output-format F      all, json, srt, vtt, txt or tsv (default: the recognizer's)\n"
    "  --model-dir DIR        where the recognizer keeps its models (its --model_dir), e.g.\n"
    "                         a shared folder, so that the tasks of a job array do not each\n"
    "                         download them into a home quota (default: its own)\n"
    "  --shutdown             shut the computer down after the last file (not for slurm)\n"
    "  --script-type cmd|sh|slurm   Windows command interpreter, POSIX shell, or a Slurm\n"
    "                         job array with one task per file (default: this system's)\n"
    "\n"
    "Options of a Slurm job array (each left out when not given):\n"
    "  --partition NAME, --account NAME\n"
    "  --time LIMIT           per task: minutes or [D-]HH:MM:SS\n"
    "  --mem SIZE             per task: a number with K, M, G or T\n"
    "  --cpus N               CPUs per task\n"
    "  --max-parallel N       at most N tasks at once\n"
    "  --qos NAME             quality of service\n"
    "  --constraint FEATURES  node features, e.g. 'a100|h100'\n"
    "  --gpu-type TYPE        with --cuda: --gres=gpu:TYPE:1, e.g. a100\n"
    "  --mail-type TYPES      e.g. END,FAIL; --mail-user ADDRESS\n"
    "  --setup LINE           a shell line each task runs before the recognizer, such as\n"
    "                         'module load cuda' or '. ~/venvs/whisperx/bin/activate';\n"
    "                         repeat it for more lines (sites with --export=NONE need it)\n"
    "\n"
    "Options for the files that follow them:\n"
    "  --language VALUE       a code (nl), a name with a capital (Dutch), as the recognizers\n"
    "                         take them, or --- to let them detect it (default nl; see\n"
    "                         `velomar-cli languages` and `velomar-cli language-code`)\n"
    "  --translate, --no-translate   translate into English or not (default not)\n"
    "  --                     everything after it is a file\n"
    "\n"
    "The files are put in the order the window lists them (sorted regardless of case, each\n"
    "once), so array task N is the same recording whichever tool composed the script.\n"
    "What the recognizer would refuse is refused here; what it would silently do otherwise\n"
    "than asked (an English-only model for another language, ...) is warned about.\n";

namespace {
// Values that go into the recognizer's command line unquoted: nothing in them may end
// the option or start another command.
const QRegularExpression kModel(QStringLiteral("^[A-Za-z0-9._-]*$"));
// Either "---" or words of plain letters with one space between them: nl, Dutch and Haitian Creole
// pass; en-US and "nl;x" do not.
const QRegularExpression kLanguage(QStringLiteral("^(---|[A-Za-z]+( [A-Za-z]+)*)$"));
// A full Windows name: D:\Rec\talk.wav, \\server\share\x.wav.
const QRegularExpression kWindowsFull(QStringLiteral(R"(^([A-Za-z]:[\\/]|\\\\))"));

// Any case is accepted, but the key is returned in the engine table's own spelling, so later code
// has one form to compare with.
QString canonicalEngine(const QString& text) {
  if (const RecognizerEngine* e = findEngine(text, Qt::CaseInsensitive)) return e->key;
  throw TrelissoError(QStringLiteral("--engine must be %1, not '%2'").arg(engineKeyChoice(), text));
}

// A full name, as the file dialog gives it. A Windows name is kept as given for a cmd
// script composed elsewhere, which may well run on a Windows machine.
QString fullFileName(const QString& name, ScriptType type) {
  // Made absolute, an empty name would turn into the current folder.
  if (name.isEmpty()) throw TrelissoError(QStringLiteral("An empty file name cannot be composed"));
  // The message shows each such character as "?", so that a line break in the name does not break
  // up the error as well.
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      throw TrelissoError(QStringLiteral("'%1': a file name with a line break or another control character "
                                         "cannot stand in a script")
                              .arg(QString(name).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")),
                                                          QStringLiteral("?"))));
  // On a POSIX system D:\Rec\talk.wav is not absolute, and the line below would put the current
  // folder in front of it. On Windows it is absolute and takes the normal path. For sh and slurm
  // there is no exception: such a name is handled like any other.
  if (type == ScriptType::Cmd && !QDir::isAbsolutePath(name) && kWindowsFull.match(name).hasMatch()) return name;
  // Works on the text alone: in /data, "rec/../a.wav" becomes /data/a.wav. Links are not followed,
  // and whether the file exists is not looked at.
  return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(name)));
}

// Accepts 1 to 10000, both included. "0", "4.5" and an empty text are refused, and name tells the
// user which option was meant.
int positiveNumber(const QString& name, const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < 1 || n > 10000)
    throw TrelissoError(QStringLiteral("%1 needs a whole number from 1, not '%2'").arg(name, text));
  return n;
}

// An option name without the value that "--name=value" may carry: a value can be secret.
QString optionName(const QString& arg) {
  // Without "=" indexOf gives -1, and left with a negative length returns the whole string.
  // "--model-dir=/m" gives "--model-dir".
  return arg.left(arg.indexOf(QLatin1Char('=')));
}
}  // namespace

// The request returned has at least one row, rows with full names, sorted and without duplicates,
// a full output name, and settings that were not refused. Anything else ends in a TrelissoError.
ComposeRequest parseCompose(const QStringList& args) {
  ComposeRequest req;
  // Set before the walk, so that an option given replaces the default.
  req.settings.engine = defaultEngine().key;
  req.settings.type = nativeScriptType();
  // As the window starts: Dutch, no translation.
  QString language = QStringLiteral("nl");
  bool translate = false;
  QString pendingRowOption;  // a row option given after the last file so far

  bool filesOnly = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    // A lone "-" is taken as a file name, and after "--" so is everything else, even a name that
    // starts with a dash.
    if (filesOnly || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
      // The row copies the values in force now. "a.wav --language de b.wav" gives a.wav nl and
      // b.wav de. The name stays as typed until the script type is known.
      req.rows.append({arg, language, translate ? QStringLiteral("translate") : QString()});
      // A file has now made use of the row options before it, so none is left dangling.
      pendingRowOption.clear();
      continue;
    }
    const QString name = optionName(arg);
    // Gives the text after "=", or else the next argument, and then moves i on so that the loop
    // does not take the value for a file. That step makes it a call to make once per option.
    const auto value = [&]() -> QString {
      if (name.size() < arg.size()) return arg.mid(name.size() + 1);
      // "--model --cuda" is an error and does not make "--cuda" the model. "---" is let through
      // because it is a valid --language. After "=" any text is accepted.
      const bool missing = i + 1 >= args.size() ||
                           (args.at(i + 1).startsWith(QLatin1String("--")) && args.at(i + 1) != QLatin1String("---"));
      if (missing) throw TrelissoError(QStringLiteral("%1 needs a value").arg(name));
      return args.at(++i);
    };
    // Makes "--cuda=no" an error; otherwise it would switch on the very thing it seems to refuse.
    const auto noValue = [&]() {
      if (name.size() < arg.size()) throw TrelissoError(QStringLiteral("%1 takes no value").arg(name));
    };

    // The name is also "--" for an argument like "--=x", which noValue then refuses.
    if (name == QLatin1String("--")) {
      noValue();
      filesOnly = true;
    } else if (name == QLatin1String("--output")) {
      req.output = value();
      // value() lets an empty text through, as in "--output=", so options that need content test
      // for it themselves.
      if (req.output.isEmpty()) throw TrelissoError(QStringLiteral("--output needs a file name"));
    } else if (name == QLatin1String("--script-type")) {
      const QString text = value();
      const std::optional<ScriptType> type = scriptTypeFromName(text.toLower());
      if (!type)
        throw TrelissoError(QStringLiteral("--script-type must be cmd, sh or slurm, not '%1'").arg(text));
      req.settings.type = *type;
    } else if (name == QLatin1String("--engine")) {
      req.settings.engine = canonicalEngine(value());
    } else if (name == QLatin1String("--model")) {
      req.settings.model = value();
      // The empty text matches too and leaves the model unset.
      if (!kModel.match(req.settings.model).hasMatch())
        throw TrelissoError(QStringLiteral("--model '%1': a model name holds only letters, digits, '.', '-' and '_'")
                                .arg(req.settings.model));
    } else if (name == QLatin1String("--cuda")) {
      noValue();
      req.settings.cuda = true;
    } else if (name == QLatin1String("--diarize")) {
      noValue();
      req.settings.diarization = true;
    } else if (name == QLatin1String("--precision")) {
      const QString text = value();
      if (text.compare(QLatin1String("FP16"), Qt::CaseInsensitive) != 0 &&
          text.compare(QLatin1String("FP32"), Qt::CaseInsensitive) != 0)
        throw TrelissoError(QStringLiteral("--precision must be FP16 or FP32, not '%1'").arg(text));
      // Either case is accepted and one spelling is stored: "fp16" becomes "FP16".
      req.settings.precision = text.toUpper();
    } else if (name == QLatin1String("--output-format")) {
      // Put in lower case before the lookup, so "JSON" is found and stored as "json".
      req.settings.outputFormat = value().toLower();
      if (!kOutputFormats.contains(req.settings.outputFormat))
        throw TrelissoError(QStringLiteral("--output-format must be one of %1, not '%2'")
                                .arg(kOutputFormats.join(QStringLiteral(", ")), req.settings.outputFormat));
    } else if (name == QLatin1String("--min-speakers")) {
      // Compared with the maximum only after the loop, since either bound may come first on the
      // command line.
      req.settings.minSpeakers = positiveNumber(name, value());
    } else if (name == QLatin1String("--max-speakers")) {
      req.settings.maxSpeakers = positiveNumber(name, value());
    } else if (name == QLatin1String("--batch-size")) {
      req.settings.batchSize = positiveNumber(name, value());
    } else if (name == QLatin1String("--partition")) {
      // The texts for Slurm are stored as given. This loop does not look at their content; they go
      // to judgeComposition with the rest of the settings.
      req.settings.slurm.partition = value();
    } else if (name == QLatin1String("--account")) {
      req.settings.slurm.account = value();
    } else if (name == QLatin1String("--time")) {
      req.settings.slurm.time = value();
    } else if (name == QLatin1String("--mem")) {
      req.settings.slurm.memory = value();
    } else if (name == QLatin1String("--cpus")) {
      req.settings.slurm.cpus = positiveNumber(name, value());
    } else if (name == QLatin1String("--max-parallel")) {
      req.settings.slurm.parallel = positiveNumber(name, value());
    } else if (name == QLatin1String("--qos")) {
      req.settings.slurm.qos = value();
    } else if (name == QLatin1String("--constraint")) {
      req.settings.slurm.constraint = value();
    } else if (name == QLatin1String("--gpu-type")) {
      req.settings.slurm.gpuType = value();
    } else if (name == QLatin1String("--mail-type")) {
      req.settings.slurm.mailType = value();
    } else if (name == QLatin1String("--mail-user")) {
      req.settings.slurm.mailUser = value();
    } else if (name == QLatin1String("--setup")) {
      const QString line = value();
      if (line.contains(QLatin1Char('\n')))
        throw TrelissoError(QStringLiteral("--setup takes one line; repeat it for more"));
      // Repeated options add up in the order given: "--setup A --setup B" becomes "A\nB". The test
      // for empty keeps a line break from standing in front of the first line.
      req.settings.slurm.setup += (req.settings.slurm.setup.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    } else if (name == QLatin1String("--model-dir")) {
      req.settings.modelDir = value();
      if (req.settings.modelDir.isEmpty()) throw TrelissoError(QStringLiteral("--model-dir needs a folder"));
    } else if (name == QLatin1String("--shutdown")) {
      noValue();
      req.settings.shutdown = true;
    } else if (name == QLatin1String("--language")) {
      language = value();
      if (!kLanguage.match(language).hasMatch())
        throw TrelissoError(
            QStringLiteral("--language '%1': expected a code such as nl, a language name, or ---").arg(language));
      // Stays set until a file follows; if none does, the check after the loop reports this option
      // by name.
      pendingRowOption = name;
    } else if (name == QLatin1String("--translate") || name == QLatin1String("--no-translate")) {
      noValue();
      // Holds for the files from here on, so "--translate a.wav --no-translate b.wav" translates
      // only a.wav.
      translate = name == QLatin1String("--translate");
      pendingRowOption = name;
    } else {
      // Short options such as "-x" end up here as well, since every argument that starts with a
      // dash is treated as an option until "--" has been seen.
      throw TrelissoError(QStringLiteral("Unknown option %1 (see velomar-cli compose --help)").arg(name));
    }
  }

  if (req.rows.isEmpty()) throw TrelissoError(QStringLiteral("No files to compose: name at least one recording"));
  // Silently composing without it would give a script the user did not ask for.
  if (!pendingRowOption.isEmpty())
    throw TrelissoError(QStringLiteral("%1 follows the last file; it applies to the files after it").arg(pendingRowOption));
  if (req.output.isEmpty()) throw TrelissoError(QStringLiteral("--output SCRIPT is required"));
  // Waits for the end of the walk, when both bounds are known whichever came first.
  if (speakerBoundsReversed(req.settings.minSpeakers, req.settings.maxSpeakers))
    throw TrelissoError(QStringLiteral("--min-speakers %1 is more than --max-speakers %2")
                            .arg(req.settings.minSpeakers)
                            .arg(req.settings.maxSpeakers));
  // Comparing with a default-constructed SlurmOptions catches a change in any of its fields. It
  // has to wait for the end, because --script-type may be the last argument.
  if (req.settings.type != ScriptType::Slurm && req.settings.slurm != SlurmOptions{})
    throw TrelissoError(QStringLiteral("The Slurm options apply to --script-type slurm only"));
  // Only now: the script type may follow the files.
  for (ScriptRow& row : req.rows) row.fileName = fullFileName(row.fileName, req.settings.type);
  // In the window's order: sorted regardless of case, each file once.
  std::stable_sort(req.rows.begin(), req.rows.end(), [](const ScriptRow& a, const ScriptRow& b) {
    // The sort is stable, so of names that differ only in case the one typed first stays in front.
    // With "a.wav --language de A.wav" the erase below then keeps a.wav with nl.
    return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
  });
  // unique drops only neighbours that are equal, so it depends on the sort just above and on both
  // using the same comparison. It works on full names, so talk.wav and ./talk.wav are one file by
  // now.
  req.rows.erase(std::unique(req.rows.begin(), req.rows.end(),
                             [](const ScriptRow& a, const ScriptRow& b) {
                               return a.fileName.compare(b.fileName, Qt::CaseInsensitive) == 0;
                             }),
                 req.rows.end());
  // Comes last because it needs the final settings and rows. A refusal stops here, while warnings
  // are kept for runCompose to print.
  const Judgement judged = judgeComposition(req.settings, req.rows);
  if (!judged.refusal.isEmpty()) throw TrelissoError(judged.refusal);
  req.warnings = judged.warnings;
  // Not passed through fullFileName: the script is written on this machine, so a Windows name gets
  // no exception here. The full form is what gets saved to and what the results name is derived
  // from.
  req.output = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(req.output)));
  return req;
}

int runCompose(const QStringList& args, QTextStream& out) {
  const ComposeRequest req = parseCompose(args);
  const ComposedScript composed = composeScript(req.settings, req.rows);
  // The lines are joined with "\n" whatever the type; saveScriptText is given the type along with
  // the text.
  saveScriptText(composed.lines.join(QLatin1Char('\n')), req.output, req.settings.type);
  // Warnings go to standard error, so standard output holds just the status and the results file,
  // for another program to read.
  for (const QString& w : req.warnings) std::fprintf(stderr, "velomar-cli: warning: %s\n", w.toLocal8Bit().constData());
  out << composed.status << '\n' << resultsPathFor(req.output) << '\n';
  return 0;
}
