// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/slurmFollower.h"

#include <QFileInfo>

#include "common/safeWrite.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"

// Polls squeue for one job array and turns its answers, together with the tasks' result files,
// into progress. follow() starts the timer, ask() launches squeue without blocking, and answered()
// does the rest when it ends, until no task is waiting or running. A squeue that cannot be started
// emits no finished(), hence the separate errorOccurred connection.
SlurmFollower::SlurmFollower(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, &SlurmFollower::ask);
  connect(&squeue_, &QProcess::finished, this, &SlurmFollower::answered);
  connect(&squeue_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) answered();
  });
}

void SlurmFollower::follow(const QString& scriptPath, const QString& jobId, const QStringList& files) {
  scriptPath_ = scriptPath;
  jobId_ = jobId;
  files_ = files;
  running_ = true;
  progress_ = {};
  timer_.start(intervalMs_);
  ask();
}

void SlurmFollower::ask() {
  // A slow squeue makes ticks drop out instead of piling up.
  if (squeue_.state() != QProcess::NotRunning) return;
  squeue_.start(QStringLiteral("squeue"), squeueArguments(jobId_));
}

void SlurmFollower::answered() {
  if (!running_) return;
  const QString folder = QFileInfo(scriptPath_).absolutePath();
  // A job that left the queue some time ago is unknown to squeue: then only results count.
  const bool known = squeue_.exitStatus() == QProcess::NormalExit && squeue_.exitCode() == 0;
  const QString err = QString::fromLocal8Bit(squeue_.readAllStandardError());
  const QString out = QString::fromLocal8Bit(squeue_.readAllStandardOutput());
  if (!known && !err.contains(QLatin1String("Invalid job id"))) return;  // asked again at the next tick
  const auto outcomes = readTaskResults(folder, jobId_, int(files_.size()));
  const bool cancelled = slurmJobCancelled(folder, jobId_);
  progress_ =
      slurmProgress(jobId_, files_, known ? parseSqueue(out) : QHash<int, QString>{}, outcomes, cancelled);
  const bool going =
      progress_.states.contains(FileState::Waiting) || progress_.states.contains(FileState::Running);
  if (!going) {
    // Cleared before the signals below, so a receiver that asks isRunning() already hears that the
    // job has ended.
    running_ = false;
    timer_.stop();
    const QString summary = resultsPathFor(QFileInfo(scriptPath_).absoluteFilePath());
    const QString why = saveAtomically(summary, slurmSummary(jobId_, files_, outcomes, cancelled).toUtf8());
    // Added before changed(), so a failed write still reaches the status line.
    if (!why.isEmpty()) progress_.status += tr("; %1 not written: %2").arg(summary, why);
  }
  emit changed();
  if (!going) emit finished();
}

void SlurmFollower::cancel() {
  if (!running_) return;
  // Marked first: the tasks that never ran then read as cancelled, not failed.
  markSlurmJobCancelled(QFileInfo(scriptPath_).absolutePath(), jobId_);
  // Detached, so the window does not wait for scancel; polling goes on and notices when the tasks
  // are gone.
  QProcess::startDetached(QStringLiteral("scancel"), {jobId_});
}
