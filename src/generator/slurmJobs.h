#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "generator/runResults.h"
#include "generator/scriptComposition.h"

// Following a Slurm job array: which recordings it holds, what the queue says of its tasks
// and what the tasks left in their result files.

// Why the options cannot stand in #SBATCH lines, or empty when they can: time limits as
// minutes or [D-]HH:MM:SS, memory as a number with K, M, G or T, partition and account as
// Slurm names. Anything else could change the line or the shell that reads it.
QString slurmOptionsProblem(const SlurmOptions& options);

// The recordings of a composed Slurm script, in array order, read from its text.
QStringList slurmScriptFiles(const QString& scriptText);

// A job id as sbatch prints it: digits only.
bool isJobId(const QString& text);
// The job id in what `sbatch --parsable` printed ("123" or "123;cluster"); empty if none.
QString jobIdFromSbatch(const QString& output);

// The arguments of the Slurm commands, each a list: nothing goes through a shell.
QStringList sbatchArguments(const QString& scriptPath);
QStringList squeueArguments(const QString& jobId);

// The state of each task still in the queue, from `squeue -h -r -j JOB -o "%K %T"`.
QHash<int, QString> parseSqueue(const QString& output);

// Where task `task` of job `jobId` leaves its outcome (the "logs" folder beside the script).
QString slurmResultPath(const QString& scriptFolder, const QString& jobId, int task);
// The outcome each task left; nothing for a task that left none (yet).
QList<std::optional<FileOutcome>> readTaskResults(const QString& scriptFolder, const QString& jobId,
                                                  int count);

// Per recording: pending, running, done (duration), failed (exit N), or failed (no
// result) for a task that left the queue without one (cancelled, killed, out of time).
RunProgress slurmProgress(const QString& jobId, const QStringList& files, const QHash<int, QString>& queued,
                          const QList<std::optional<FileOutcome>>& outcomes);

// The results file of a finished job, in the form a local run writes.
QString slurmSummary(const QString& jobId, const QStringList& files,
                     const QList<std::optional<FileOutcome>>& outcomes);
