// SPDX-License-Identifier: GPL-3.0-or-later
#include "slurm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"
#include "run.h"

// Drives a Slurm job array through sbatch, squeue and scancel. Submitting passes a saved script to
// sbatch and prints the job id; status and cancel take that id together with the script, from
// which jobOfScript reads the recordings. Nothing is kept in the process between commands: the
// state is in Slurm's queue and in the logs folder beside the script. Status merges the two into
// one line per recording and writes the summary once no task is pending or running.
const char* const kSubmitUsage =
    "Usage: velomar-cli submit SCRIPT\n"
    "\n"
    "Submits a Slurm job array that velomar-cli compose --script-type slurm (or Velomar)\n"
    "saved, from the script's folder, and prints its job id. The tasks' logs and results go\n"
    "to the folder logs/ beside the script. When HF_TOKEN is not set, the Hugging Face token\n"
    "of the credential store is given to sbatch in its environment, never as an argument.\n"
    "A script that diarizes is refused when no token is there for its tasks. Slurm keeps\n"
    "the environment of a job, token included, with the job: root on the controller can\n"
    "read it.\n";

const char* const kStatusUsage =
    "Usage: velomar-cli status JOBID SCRIPT\n"
    "\n"
    "Prints one line per recording of the job: pending, running, done (duration), failed or\n"
    "cancelled. Once every task has ended it writes Whisper_Results.txt beside the script\n"
    "(the job's last task writes it too). A job id that neither the queue nor logs/ knows\n"
    "is refused, and no file is written.\n"
    "Exit code: 0 when all are done, 3 while some are pending or running, 1 when any failed.\n";

const char* const kCancelUsage =
    "Usage: velomar-cli cancel JOBID SCRIPT\n"
    "\n"
    "Cancels the job with scancel and marks it cancelled in logs/ beside the script, so that\n"
    "status reports its tasks that never ran as cancelled rather than failed.\n";

namespace {
// What a finished program left behind. code is -1 when it crashed, so a test for 0 covers crashes
// as well as refusals.
struct Ran {
  int code = -1;
  QString out, err;
};

// Runs a program to its end and collects both outputs. A non-zero exit code is returned rather
// than thrown, since the caller must judge it: for squeue it can simply mean that the job has left
// the queue. It throws when the program is not found, does not start or does not finish in time.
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
  // The limit is 120000 ms, two minutes. When it passes, the exception destroys p, which kills the
  // program.
  if (!p.waitForStarted() || !p.waitForFinished(120000))
    throw TrelissoError(QStringLiteral("%1 did not answer: %2").arg(QLatin1String(program), p.errorString()));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

QString readScript(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("'%1': no such script").arg(path));
  // UTF-8 whatever the system's encoding, unlike the programs' output above, which is decoded as
  // local text.
  return QString::fromUtf8(f.readAll());
}
}  // namespace

// The checks that can refuse the script come before the logs folder is made and sbatch is called,
// so a refused script leaves neither a folder nor a job.
int runSubmit(const QStringList& args, QTextStream& out) {
  if (args.size() != 1)
    throw TrelissoError(QStringLiteral("Wrong arguments for submit (see velomar-cli submit --help)"));
  const QFileInfo script(args.first());
  const QString text = readScript(script.filePath());
  if (slurmScriptFiles(text).isEmpty())
    throw FormatError(QStringLiteral("'%1' is not a Slurm job array of Velomar").arg(script.filePath()));
  // The same environment is checked for a token and then given to sbatch, so the check speaks of
  // what is really handed over.
  const QProcessEnvironment environment = environmentWithStoredToken();
  // Every task would stop at once, each after its wait in the queue.
  if (const QString why = missingTokenProblem(text, environment); !why.isEmpty()) throw TrelissoError(why);
  // Slurm opens the tasks' log files but does not make their folder.
  if (!QDir(script.absolutePath()).mkpath(QStringLiteral("logs")))
    throw FileError(
        QStringLiteral("cannot make the folder %1").arg(QDir(script.absolutePath()).filePath("logs")));
  const Ran r =
      runSlurmCommand("sbatch", sbatchArguments(script.absoluteFilePath()), script.absolutePath(), environment);
  const QString job = jobIdFromSbatch(r.out);
  // Both are required: an exit code of 0 without a readable id would leave nothing to give to
  // status or cancel. The message prefers standard error and falls back to standard output when
  // that is blank.
  if (r.code != 0 || job.isEmpty())
    throw TrelissoError(QStringLiteral("sbatch refused the job: %1")
                            .arg(r.err.trimmed().isEmpty() ? r.out.trimmed() : r.err.trimmed()));
  out << job << '\n';
  return 0;
}

namespace {
// JOBID SCRIPT, as status and cancel take them.
struct JobOfScript {
  QString job;
  QFileInfo script;
  // In the script's order and not empty once jobOfScript returns; status uses the position to pair
  // a recording with its progress text.
  QStringList files;
};

// Checks the number of arguments, then the id, then the script. The id is therefore tested before
// it reaches a Slurm command or the name of a cancel mark.
JobOfScript jobOfScript(const QStringList& args, const char* command) {
  if (args.size() != 2)
    throw TrelissoError(
        QStringLiteral("Wrong arguments for %1 (see velomar-cli %1 --help)").arg(QLatin1String(command)));
  JobOfScript j{args.at(0), QFileInfo(args.at(1)), {}};
  if (!isJobId(j.job)) throw TrelissoError(QStringLiteral("'%1' is not a Slurm job id").arg(j.job));
  j.files = slurmScriptFiles(readScript(j.script.filePath()));
  if (j.files.isEmpty())
    throw FormatError(QStringLiteral("'%1' is not a Slurm job array of Velomar").arg(j.script.filePath()));
  return j;
}
}  // namespace

int runStatus(const QStringList& args, QTextStream& out) {
  // The names bind by position to the fields of JobOfScript, so reordering those fields would
  // change what they mean here and in runCancel.
  const auto [job, script, files] = jobOfScript(args, "status");

  const Ran q = runSlurmCommand("squeue", squeueArguments(job), script.absolutePath());
  // A job that ended some time ago is unknown to squeue: then only the results count.
  const bool known = q.code == 0;
  // Just this one message is taken to mean that the job has left the queue. Any other failure
  // stops here, since otherwise tasks still running would be judged by results they have not
  // written yet.
  if (!known && !q.err.contains(QLatin1String("Invalid job id")))
    throw TrelissoError(QStringLiteral("squeue failed: %1").arg(q.err.trimmed()));
  const auto outcomes = readTaskResults(script.absolutePath(), job, int(files.size()));
  const bool cancelled = slurmJobCancelled(script.absolutePath(), job);
  // Neither the queue nor the logs know it: another script's job, or a mistyped id. The
  // summary of the right job must not be overwritten with one of tasks that never were.
  if (!known && !cancelled && std::none_of(outcomes.cbegin(), outcomes.cend(), [](const auto& o) { return o.has_value(); }))
    throw TrelissoError(QStringLiteral("Slurm job %1 is unknown: the queue does not know it, and no task of it "
                                       "left a result in %2")
                            .arg(job, QDir(script.absolutePath()).filePath(QStringLiteral("logs"))));
  // For a job unknown to the queue the table of queue states is empty, so the verdict rests on the
  // results and the cancel mark.
  const RunProgress p =
      slurmProgress(job, files, known ? parseSqueue(q.out) : QHash<int, QString>{}, outcomes, cancelled);
  // Needs a text in p.texts for each recording, in the same order as files.
  for (int i = 0; i < files.size(); ++i) out << p.texts.at(i) << '\t' << files.at(i) << '\n';
  out << p.status << '\n';

  const bool waiting = p.states.contains(FileState::Waiting) || p.states.contains(FileState::Running);
  // With two recordings done and one running, nothing is written and the exit code is 3; a later
  // call, after the last has ended, writes the summary.
  if (!waiting) {
    const QString summary = resultsPathFor(script.absoluteFilePath());
    // Returns the reason for a failure, empty on success. The lines above are already printed by
    // then, so a failed write costs the summary but not the report.
    const QString why = saveAtomically(summary, slurmSummary(job, files, outcomes, cancelled).toUtf8());
    if (!why.isEmpty()) throw FileError(QStringLiteral("cannot write %1: %2").arg(summary, why));
  }
  // Waiting outranks failure: one failed and one running task give 3, and 1 once the running one
  // has ended. A caller can thus repeat the command for as long as it gets 3.
  return waiting ? 3 : p.states.contains(FileState::Failed) ? 1 : 0;
}

int runCancel(const QStringList& args, QTextStream& out) {
  const auto [job, script, files] = jobOfScript(args, "cancel");
  const Ran r = runSlurmCommand("scancel", {job}, script.absolutePath());
  if (r.code != 0) throw TrelissoError(QStringLiteral("scancel refused: %1").arg(r.err.trimmed()));
  // Marked after scancel has succeeded: a mark left by a refused cancel would make status treat a
  // job that is still going as cancelled.
  if (!markSlurmJobCancelled(script.absolutePath(), job))
    throw FileError(QStringLiteral("cannot write %1").arg(slurmCancelMarkPath(script.absolutePath(), job)));
  out << QStringLiteral("Cancelled Slurm job %1").arg(job) << '\n';
  return 0;
}
