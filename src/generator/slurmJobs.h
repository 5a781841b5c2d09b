// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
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
// Why the environment set-up lines cannot stand before the recognizer, or empty: each
// line must end where it ends (no open quote, no continuation, no here-document) and
// hold no #SBATCH line.
QString setupProblem(const QString& setup);

// Why a script cannot be submitted for want of a Hugging Face token, or empty: a script
// that diarizes needs HF_TOKEN (or HUGGING_FACE_HUB_TOKEN) in the environment sbatch
// passes on, or the token file a Hugging Face login leaves (the tasks check the same).
QString missingTokenProblem(const QString& scriptText, const QProcessEnvironment& environment);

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

// The mark a cancel by Velomar or velomar-cli leaves in logs/, so that the tasks that
// never ran read as cancelled rather than failed.
QString slurmCancelMarkPath(const QString& scriptFolder, const QString& jobId);
bool slurmJobCancelled(const QString& scriptFolder, const QString& jobId);
// False when the mark cannot be written.
bool markSlurmJobCancelled(const QString& scriptFolder, const QString& jobId);
// The output and error logs of the tasks, in array order (whether they exist or not).
QStringList slurmTaskLogs(const QString& scriptFolder, const QString& jobId, int count);

// Per recording: pending, running, done (duration), failed (exit N), cancelled (the job
// was cancelled, and the task left no outcome or was stopped), or failed (no result) for a
// task that left the queue without one (killed, out of time).
RunProgress slurmProgress(const QString& jobId, const QStringList& files, const QHash<int, QString>& queued,
                          const QList<std::optional<FileOutcome>>& outcomes, bool cancelled = false);

// The results file of a finished job, in the form a local run writes.
QString slurmSummary(const QString& jobId, const QStringList& files,
                     const QList<std::optional<FileOutcome>>& outcomes, bool cancelled = false);
