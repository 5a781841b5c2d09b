// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/slurmJobs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Supports running a script as a Slurm job array, from checking its options to reporting its
// results. The checks return an empty string when they find nothing to object to, otherwise a
// sentence for the user. After submission, jobIdFromSbatch yields the id from which the paths of
// results, logs and the cancel mark are built. The queue's answer, through parseSqueue, and the
// result files, through readTaskResults, meet in slurmProgress; slurmSummary needs the results
// alone. The task number, counted from 0, is the index into the file list throughout, so that list
// must keep the order of the script.
QString slurmOptionsProblem(const SlurmOptions& o) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]*$"));
  // Accepts "90", "12:00:00" and "2-12:00:00". The outer question mark lets empty text through,
  // which stands for an option left out.
  static const QRegularExpression time(QStringLiteral("^(\\d+|(\\d+-)?\\d{1,2}:\\d{2}:\\d{2})?$"));
  static const QRegularExpression memory(QStringLiteral("^(\\d+[KMGTkmgt]?)?$"));
  if (!name.match(o.partition).hasMatch())
    return QStringLiteral("The partition '%1' is not a Slurm name (letters, digits, '.', '-', '_')")
        .arg(o.partition);
  if (!name.match(o.account).hasMatch())
    return QStringLiteral("The account '%1' is not a Slurm name (letters, digits, '.', '-', '_')")
        .arg(o.account);
  if (!time.match(o.time).hasMatch())
    return QStringLiteral("The time limit '%1' is neither minutes nor [D-]HH:MM:SS").arg(o.time);
  if (!memory.match(o.memory).hasMatch())
    return QStringLiteral("The memory '%1' is not a number with K, M, G or T").arg(o.memory);
  if (o.cpus < 0 || o.parallel < 0) return QStringLiteral("CPUs and tasks at once cannot be negative");
  if (!name.match(o.qos).hasMatch())
    return QStringLiteral("The QOS '%1' is not a Slurm name (letters, digits, '.', '-', '_')").arg(o.qos);
  if (!name.match(o.gpuType).hasMatch())
    return QStringLiteral("The GPU type '%1' is not a Slurm name (letters, digits, '.', '-', '_'), e.g. a100")
        .arg(o.gpuType);
  // Wider than a name because a constraint may combine features, as in "a100|v100" or
  // "[rack1*2&rack2*4]". Blanks and quotes are not in the set.
  static const QRegularExpression constraint(QStringLiteral("^[A-Za-z0-9_.&|,*:\\[\\]-]*$"));
  if (!constraint.match(o.constraint).hasMatch())
    return QStringLiteral("The constraint '%1' holds more than features and & | , [ ] * :").arg(o.constraint);
  static const QStringList mailTypes{"NONE",          "BEGIN",         "END",           "FAIL",
                                     "REQUEUE",       "ALL",           "INVALID_DEPEND", "STAGE_OUT",
                                     "TIME_LIMIT",    "TIME_LIMIT_90", "TIME_LIMIT_80", "TIME_LIMIT_50",
                                     "ARRAY_TASKS"};
  // The test ignores case, so "end,fail" passes. An empty part, as in "END,,FAIL", is refused
  // because split keeps it and the list does not hold it.
  if (!o.mailType.isEmpty())
    for (const QString& t : o.mailType.split(QLatin1Char(',')))
      if (!mailTypes.contains(t.toUpper()))
        return QStringLiteral("The mail type '%1' is not one of %2 (several: separated by commas)")
            .arg(o.mailType, mailTypes.join(QStringLiteral(", ")));
  static const QRegularExpression mail(QStringLiteral("^([A-Za-z0-9._%+-]+(@[A-Za-z0-9.-]+)?)?$"));
  if (!mail.match(o.mailUser).hasMatch())
    return QStringLiteral("The mail user '%1' is not a user name or mail address").arg(o.mailUser);
  return setupProblem(o.setup);
}

// Looks at each line by itself and reports the first problem with its line number, counted from 1.
// The aim is that no line reaches into the script lines that follow the set-up.
QString setupProblem(const QString& setup) {
  int number = 0;
  for (const QString& line : setup.split(QLatin1Char('\n'))) {
    ++number;
    const auto refuse = [number](const QString& why) {
      return QStringLiteral("Environment set-up, line %1: %2").arg(number).arg(why);
    };
    // Tabs are let through as ordinary white space; a carriage return left over from CR LF text is
    // refused here.
    for (const QChar c : line)
      if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
        return refuse(QStringLiteral("a control character"));
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1String("#SBATCH")))
      return refuse(QStringLiteral("#SBATCH lines belong to the Slurm options, and below the first "
                                   "command Slurm ignores them"));
    if (t.endsWith(QLatin1Char('\\')))
      return refuse(QStringLiteral("a line that ends in \\ would take the script's next line into it"));
    if (t.contains(QLatin1String("<<")))
      return refuse(QStringLiteral("a here-document would take the script's next lines as its text"));
    // Quotes left open would take the script's next lines into the quoted text.
    QChar open;
    // Follows the shell's quoting one character at a time; open holds the quote still waiting for
    // its partner. Single quotes are tested first because a backslash has no special meaning
    // inside them. Thus echo 'a\' b passes, while echo it's ends with open set and is refused.
    for (qsizetype i = 0; i < t.size(); ++i) {
      const QChar c = t.at(i);
      if (open == QLatin1Char('\'')) {
        if (c == QLatin1Char('\'')) open = QChar();
      } else if (c == QLatin1Char('\\')) {
        // Skips the escaped character, so \" neither opens nor closes a quote.
        ++i;
      } else if (open == QLatin1Char('"')) {
        if (c == QLatin1Char('"')) open = QChar();
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // Reached only outside quotes, so a quote of the other kind inside quoted text is plain
        // text.
        open = c;
      } else if (c == QLatin1Char('#') && (i == 0 || t.at(i - 1).isSpace())) {
        // A # starts a comment only at the beginning of a word, and quotes after it do not count.
        // In a#b it is an ordinary character and the scan goes on.
        break;
      }
    }
    if (!open.isNull()) return refuse(QStringLiteral("a quote (%1) is not closed").arg(open));
  }
  return {};
}

// Looks for a token where the Hugging Face library does: first the two variables, then the token
// file. A script without " --diarize" needs none and passes at once.
QString missingTokenProblem(const QString& text, const QProcessEnvironment& env) {
  if (!text.contains(QLatin1String(" --diarize"))) return {};
  for (const char* name : {"HF_TOKEN", "HUGGING_FACE_HUB_TOKEN"})
    if (!env.value(QLatin1String(name)).trimmed().isEmpty()) return {};
  // Each location falls back on the one before it. With only HOME=/home/u set, the file looked for
  // is /home/u/.cache/huggingface/token.
  const QString cache = env.value(QStringLiteral("XDG_CACHE_HOME"),
                                  env.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.cache"));
  const QString home = env.value(QStringLiteral("HF_HOME"), cache + QStringLiteral("/huggingface"));
  const QFileInfo tokenFile(env.value(QStringLiteral("HF_TOKEN_PATH"), home + QStringLiteral("/token")));
  // Only the presence of a non-empty file is tested; its content is not read.
  if (tokenFile.isFile() && tokenFile.size() > 0) return {};
  return QStringLiteral(
      "The script diarizes, and no Hugging Face token is there for its tasks: enter the token in "
      "Velomar's Settings (or set HF_TOKEN), or log in once with huggingface-cli login");
}

// Recovers the recordings from the script text itself, so the list matches what the tasks of that
// text will work on, even after the text was edited.
QStringList slurmScriptFiles(const QString& text) {
  // "  N) shown='"NAME"'; start=...", the name quoted for the report, then for the shell.
  static const QRegularExpression arm(QStringLiteral("^  (\\d+)\\) shown=((?:'[^']*'|\\\\')+); start="));
  QStringList files;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = arm.match(line);
    // Takes an arm only if its number is the next one due, so that position in the list and task
    // number stay equal. After arms 0 and 1, an arm 3 is passed over until an arm 2 has been
    // found.
    if (!m.hasMatch() || m.captured(1).toInt() != files.size()) continue;
    QString shell = m.captured(2);
    QString value;
    // Undoes the shell quoting. For '"it'\''s.wav"' the first piece gives "it, the escaped quote
    // gives ' and the last piece gives s.wav", together "it's.wav" with its double quotes. The
    // pattern matched only closed pieces and \', so there is a character after each backslash and
    // a closing quote for each opening one.
    for (qsizetype i = 0; i < shell.size();) {
      if (shell.at(i) == QLatin1Char('\\')) {
        value += shell.at(i + 1);
        i += 2;
      } else {
        const qsizetype close = shell.indexOf(QLatin1Char('\''), i + 1);
        value += shell.mid(i + 1, close - i - 1);
        i = close + 1;
      }
    }
    files << unquoted(value);
  }
  return files;
}

bool isJobId(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,12}$"));
  return digits.match(text).hasMatch();
}

// With --parsable, sbatch prints the id, followed by a semicolon and the cluster name where there
// is one: "4711;alpha" gives "4711". Anything that does not look like an id, such as an error
// text, gives an empty string.
QString jobIdFromSbatch(const QString& output) {
  const QString id = output.trimmed().section(QLatin1Char(';'), 0, 0);
  return isJobId(id) ? id : QString();
}

QStringList sbatchArguments(const QString& scriptPath) {
  return {QStringLiteral("--parsable"), scriptPath};
}

// -h leaves out the header and -r puts each array task on its own line, pending ones included. %K
// %T prints the task number and the state in full, which is the form parseSqueue expects.
QStringList squeueArguments(const QString& jobId) {
  return {QStringLiteral("-h"), QStringLiteral("-r"),   QStringLiteral("-j"), jobId,
          QStringLiteral("-o"), QStringLiteral("%K %T")};
}

// Maps task numbers to states: "3 RUNNING" becomes 3 -> RUNNING. Lines that do not start with a
// number are skipped, and a task no longer in the queue simply has no entry.
QHash<int, QString> parseSqueue(const QString& output) {
  QHash<int, QString> states;
  for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    bool ok = false;
    const int task = parts.value(0).toInt(&ok);
    if (ok && parts.size() >= 2) states.insert(task, parts.at(1));
  }
  return states;
}

QString slurmResultPath(const QString& scriptFolder, const QString& jobId, int task) {
  return QDir(scriptFolder)
      .filePath(QStringLiteral("logs/%1-%2_%3.result").arg(kSlurmJobName, jobId).arg(task));
}

// Returns exactly one entry per task, so that index i remains task i. The entry is empty when the
// result file cannot be opened or holds no outcome yet.
QList<std::optional<FileOutcome>> readTaskResults(const QString& scriptFolder, const QString& jobId,
                                                  int count) {
  QList<std::optional<FileOutcome>> outcomes;
  for (int i = 0; i < count; ++i) {
    QFile f(slurmResultPath(scriptFolder, jobId, i));
    std::optional<FileOutcome> outcome;
    if (f.open(QIODevice::ReadOnly)) {
      const RunResults r = readRunResults(QString::fromUtf8(f.readAll()));
      if (!r.outcomes.isEmpty()) outcome = r.outcomes.cbegin().value();
    }
    outcomes << outcome;
  }
  return outcomes;
}

// The name carries no task number because the mark applies to the whole job. The file's existence
// is the message; nothing is written into it.
QString slurmCancelMarkPath(const QString& scriptFolder, const QString& jobId) {
  return QDir(scriptFolder).filePath(QStringLiteral("logs/%1-%2.cancelled").arg(kSlurmJobName, jobId));
}

bool slurmJobCancelled(const QString& scriptFolder, const QString& jobId) {
  return QFile::exists(slurmCancelMarkPath(scriptFolder, jobId));
}

bool markSlurmJobCancelled(const QString& scriptFolder, const QString& jobId) {
  // The result of mkpath need not be tested: without the folder, opening the file fails and the
  // method returns false.
  QDir(scriptFolder).mkpath(QStringLiteral("logs"));
  QFile f(slurmCancelMarkPath(scriptFolder, jobId));
  return f.open(QIODevice::WriteOnly);
}

// Gives two paths per task, output before errors, whether or not the files exist.
QStringList slurmTaskLogs(const QString& scriptFolder, const QString& jobId, int count) {
  QStringList logs;
  for (int i = 0; i < count; ++i)
    for (const char* ending : {"out", "err"})
      logs << QDir(scriptFolder).filePath(
          QStringLiteral("logs/%1-%2_%3.%4").arg(kSlurmJobName, jobId).arg(i).arg(QLatin1String(ending)));
  return logs;
}

// Combines three sources for each file, with the result file taking precedence over the queue. A
// task that has neither counts as failed, or as cancelled if the job was.
RunProgress slurmProgress(const QString& jobId, const QStringList& files, const QHash<int, QString>& queued,
                          const QList<std::optional<FileOutcome>>& outcomes, bool cancelled) {
  RunProgress p;
  int pending = 0, running = 0, done = 0, failed = 0;
  for (int i = 0; i < files.size(); ++i) {
    // value(i) gives an empty entry when the list or the hash has nothing for the task, so neither
    // has to cover every file.
    const std::optional<FileOutcome> outcome = outcomes.value(i);
    const QString state = queued.value(i);
    const bool stopped = outcome && outcome->text == kStoppedBySlurm;
    // A stopped task may still show in the queue while Slurm cleans up after it.
    if (cancelled && (stopped || (!outcome && state.isEmpty()))) {
      p.states << FileState::Failed;
      p.texts << QStringLiteral("cancelled");
      ++failed;
    } else if (outcome) {
      p.states << (outcome->failed ? FileState::Failed : FileState::Done);
      p.texts << (outcome->failed ? outcome->text.toLower() : QStringLiteral("done (%1)").arg(outcome->text));
      ++(outcome->failed ? failed : done);
    } else if (state == QLatin1String("PENDING") || state == QLatin1String("CONFIGURING")) {
      p.states << FileState::Waiting;
      p.texts << QStringLiteral("pending");
      ++pending;
    } else if (!state.isEmpty()) {
      // Any other state counts as running, COMPLETING for example, because the task is still in
      // the queue and its result is yet to come.
      p.states << FileState::Running;
      p.texts << QStringLiteral("running");
      ++running;
    } else {
      p.states << FileState::Failed;
      p.texts << QStringLiteral("failed (no result)");
      ++failed;
    }
  }
  // While a task is pending or running the status names the job and all four counts; after that
  // only done and failed remain. Cancelled tasks are counted as failed.
  p.status = pending + running > 0
                 ? QStringLiteral("Slurm job %1: %2 pending, %3 running, %4 done, %5 failed")
                       .arg(jobId)
                       .arg(pending)
                       .arg(running)
                       .arg(done)
                       .arg(failed)
                 : QStringLiteral("Finished: %1 done, %2 failed").arg(done).arg(failed);
  return p;
}

QString slurmSummary(const QString& jobId, const QStringList& files,
                     const QList<std::optional<FileOutcome>>& outcomes, bool cancelled) {
  QString text = QStringLiteral("Time results of Slurm job %1\n").arg(jobId);
  int done = 0, failed = 0;
  for (int i = 0; i < files.size(); ++i) {
    const std::optional<FileOutcome> o = outcomes.value(i);
    const bool stopped = o && o->text == kStoppedBySlurm;
    // Only tasks without a result or stopped by Slurm read "Cancelled"; one that finished before
    // the cancel keeps its duration.
    const QString duration = cancelled && (!o || stopped) ? QStringLiteral("Cancelled")
                             : o                          ? o->text
                                                          : QStringLiteral("Failed (no result)");
    // The conditional picks the counter itself, so each file adds to exactly one of them and the
    // two add up to the number of files.
    ++(o && !o->failed ? done : failed);
    text += QStringLiteral("AV-file  : %1\nDuration : %2\n%3\n")
                .arg(quoted(files.at(i)), duration, QString(47, QLatin1Char('-')));
  }
  return text + QStringLiteral("Finished: %1 done, %2 failed\n").arg(done).arg(failed);
}
