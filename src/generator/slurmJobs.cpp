#include "generator/slurmJobs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QString slurmOptionsProblem(const SlurmOptions& o) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]*$"));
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
  return {};
}

QStringList slurmScriptFiles(const QString& text) {
  // "  N) shown='"NAME"'; start=...", the name quoted for the report, then for the shell.
  static const QRegularExpression arm(QStringLiteral("^  (\\d+)\\) shown=((?:'[^']*'|\\\\')+); start="));
  QStringList files;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = arm.match(line);
    if (!m.hasMatch() || m.captured(1).toInt() != files.size()) continue;
    QString shell = m.captured(2);
    QString value;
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

QString jobIdFromSbatch(const QString& output) {
  const QString id = output.trimmed().section(QLatin1Char(';'), 0, 0);
  return isJobId(id) ? id : QString();
}

QStringList sbatchArguments(const QString& scriptPath) {
  return {QStringLiteral("--parsable"), scriptPath};
}

QStringList squeueArguments(const QString& jobId) {
  return {QStringLiteral("-h"), QStringLiteral("-r"),   QStringLiteral("-j"), jobId,
          QStringLiteral("-o"), QStringLiteral("%K %T")};
}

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

RunProgress slurmProgress(const QString& jobId, const QStringList& files, const QHash<int, QString>& queued,
                          const QList<std::optional<FileOutcome>>& outcomes) {
  RunProgress p;
  int pending = 0, running = 0, done = 0, failed = 0;
  for (int i = 0; i < files.size(); ++i) {
    const std::optional<FileOutcome> outcome = outcomes.value(i);
    const QString state = queued.value(i);
    if (outcome) {
      p.states << (outcome->failed ? FileState::Failed : FileState::Done);
      p.texts << (outcome->failed ? outcome->text.toLower() : QStringLiteral("done (%1)").arg(outcome->text));
      ++(outcome->failed ? failed : done);
    } else if (state == QLatin1String("PENDING") || state == QLatin1String("CONFIGURING")) {
      p.states << FileState::Waiting;
      p.texts << QStringLiteral("pending");
      ++pending;
    } else if (!state.isEmpty()) {
      p.states << FileState::Running;
      p.texts << QStringLiteral("running");
      ++running;
    } else {
      p.states << FileState::Failed;
      p.texts << QStringLiteral("failed (no result)");
      ++failed;
    }
  }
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
                     const QList<std::optional<FileOutcome>>& outcomes) {
  QString text = QStringLiteral("Time results of Slurm job %1\n").arg(jobId);
  int done = 0, failed = 0;
  for (int i = 0; i < files.size(); ++i) {
    const std::optional<FileOutcome> o = outcomes.value(i);
    const QString duration = o ? o->text : QStringLiteral("Failed (no result)");
    ++(o && !o->failed ? done : failed);
    text += QStringLiteral("AV-file  : %1\nDuration : %2\n%3\n")
                .arg(quoted(files.at(i)), duration, QString(47, QLatin1Char('-')));
  }
  return text + QStringLiteral("Finished: %1 done, %2 failed\n").arg(done).arg(failed);
}
