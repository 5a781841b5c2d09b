#include "slurm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"
#include "run.h"

const char* const kSubmitUsage =
    "Usage: velomar-cli submit SCRIPT\n"
    "\n"
    "Submits a Slurm job array that velomar-cli compose --script-type slurm (or Velomar)\n"
    "saved, from the script's folder, and prints its job id. The tasks' logs and results go\n"
    "to the folder logs/ beside the script. When HF_TOKEN is not set, the Hugging Face token\n"
    "of the credential store is given to sbatch in its environment, never as an argument.\n";

const char* const kStatusUsage =
    "Usage: velomar-cli status JOBID SCRIPT\n"
    "\n"
    "Prints one line per recording of the job: pending, running, done (duration) or failed.\n"
    "Once every task has ended it writes Whisper_Results.txt beside the script.\n"
    "Exit code: 0 when all are done, 3 while some are pending or running, 1 when any failed.\n";

namespace {
struct Ran {
  int code = -1;
  QString out, err;
};

Ran runSlurmCommand(const char* program, const QStringList& args, const QString& folder,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  const QString path = QStandardPaths::findExecutable(QLatin1String(program));
  if (path.isEmpty())
    throw TrelissoError(QStringLiteral("%1 is not on PATH: run this on a machine of the Slurm cluster")
                            .arg(QLatin1String(program)));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.start(path, args);
  if (!p.waitForStarted() || !p.waitForFinished(120000))
    throw TrelissoError(QStringLiteral("%1 did not answer: %2").arg(QLatin1String(program), p.errorString()));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

QString readScript(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("'%1': no such script").arg(path));
  return QString::fromUtf8(f.readAll());
}
}  // namespace

int runSubmit(const QStringList& args, QTextStream& out) {
  if (args.size() != 1)
    throw TrelissoError(QStringLiteral("Wrong arguments for submit (see velomar-cli submit --help)"));
  const QFileInfo script(args.first());
  if (slurmScriptFiles(readScript(script.filePath())).isEmpty())
    throw FormatError(QStringLiteral("'%1' is not a Slurm job array of Velomar").arg(script.filePath()));
  // Slurm opens the tasks' log files but does not make their folder.
  if (!QDir(script.absolutePath()).mkpath(QStringLiteral("logs")))
    throw FileError(
        QStringLiteral("cannot make the folder %1").arg(QDir(script.absolutePath()).filePath("logs")));
  const Ran r = runSlurmCommand("sbatch", sbatchArguments(script.absoluteFilePath()), script.absolutePath(),
                                environmentWithStoredToken());
  const QString job = jobIdFromSbatch(r.out);
  if (r.code != 0 || job.isEmpty())
    throw TrelissoError(QStringLiteral("sbatch refused the job: %1")
                            .arg(r.err.trimmed().isEmpty() ? r.out.trimmed() : r.err.trimmed()));
  out << job << '\n';
  return 0;
}

int runStatus(const QStringList& args, QTextStream& out) {
  if (args.size() != 2)
    throw TrelissoError(QStringLiteral("Wrong arguments for status (see velomar-cli status --help)"));
  const QString job = args.at(0);
  if (!isJobId(job)) throw TrelissoError(QStringLiteral("'%1' is not a Slurm job id").arg(job));
  const QFileInfo script(args.at(1));
  const QStringList files = slurmScriptFiles(readScript(script.filePath()));
  if (files.isEmpty())
    throw FormatError(QStringLiteral("'%1' is not a Slurm job array of Velomar").arg(script.filePath()));

  const Ran q = runSlurmCommand("squeue", squeueArguments(job), script.absolutePath());
  // A job that ended some time ago is unknown to squeue: then only the results count.
  const bool known = q.code == 0;
  if (!known && !q.err.contains(QLatin1String("Invalid job id")))
    throw TrelissoError(QStringLiteral("squeue failed: %1").arg(q.err.trimmed()));
  const auto outcomes = readTaskResults(script.absolutePath(), job, int(files.size()));
  const RunProgress p =
      slurmProgress(job, files, known ? parseSqueue(q.out) : QHash<int, QString>{}, outcomes);
  for (int i = 0; i < files.size(); ++i) out << p.texts.at(i) << '\t' << files.at(i) << '\n';
  out << p.status << '\n';

  const bool waiting = p.states.contains(FileState::Waiting) || p.states.contains(FileState::Running);
  if (!waiting) {
    const QString summary = resultsPathFor(script.absoluteFilePath());
    const QString why = saveAtomically(summary, slurmSummary(job, files, outcomes).toUtf8());
    if (!why.isEmpty()) throw FileError(QStringLiteral("cannot write %1: %2").arg(summary, why));
  }
  return waiting ? 3 : p.states.contains(FileState::Failed) ? 1 : 0;
}
