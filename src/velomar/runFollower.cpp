// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/runFollower.h"

#include <QFile>
#include <QFileInfo>

RunFollower::RunFollower(IScriptLauncher& launcher, QObject* parent) : QObject(parent), launcher_(launcher) {
  timer_.setInterval(250);
  connect(&timer_, &QTimer::timeout, this, &RunFollower::poll);
}

void RunFollower::follow(const QString& scriptPath, const QString& resultsPath,
                         const QDateTime& resultsBefore, ScriptType type, const QStringList& files,
                         const LaunchResult& started) {
  resultsBefore_ = resultsBefore;
  lockPath_ = scriptPath + QStringLiteral(".running");
  resultsPath_ = resultsPath;
  logPath_ = started.logPath;
  type_ = type;
  files_ = files;
  process_ = started.process;
  lockSeen_ = false;
  results_ = {};
  readSize_ = -1;
  readStamp_ = {};
  alive_ = true;
  sinceStart_.start();
  timer_.start();
  poll();
}

// The script writes its process number to the lock file before anything else and removes
// it when it ends; a cmd script has none, its own process is known instead.
bool RunFollower::stillAlive() {
  if (process_ > 0 && !launcher_.isRunning(process_)) return false;
  if (type_ == ScriptType::Sh) {
    QFile lock(lockPath_);
    if (lock.open(QIODevice::ReadOnly)) {
      lockSeen_ = true;
      const qint64 pid = lock.readAll().trimmed().toLongLong();
      // Written but not yet filled: the run is just starting.
      return pid <= 0 || launcher_.isRunning(pid);
    }
    if (lockSeen_) return false;
    return process_ > 0 || sinceStart_.elapsed() < startGraceMs_;
  }
  return true;
}

void RunFollower::poll() {
  if (!alive_) return;
  const bool alive = stillAlive();
  // Until this run has started its results file afresh, what is there is an earlier run's.
  const QFileInfo info(resultsPath_);
  const bool ours = info.exists() && (!resultsBefore_.isValid() || info.lastModified() > resultsBefore_);
  // Read again only when the file changed: a run writes to it once per recording.
  if (ours && (info.size() != readSize_ || info.lastModified() != readStamp_)) {
    QFile f(resultsPath_);
    if (f.open(QIODevice::ReadOnly)) {
      results_ = readRunResults(QString::fromUtf8(f.readAll()));
      readSize_ = info.size();
      readStamp_ = info.lastModified();
    }
  }
  const RunResults& results = results_;
  alive_ = alive && !results.finished;
  const RunProgress next = runProgress(files_, results, alive_);
  const bool news = next.texts != progress_.texts || next.status != progress_.status;
  progress_ = next;
  if (news) emit changed();
  if (!alive_) {
    timer_.stop();
    emit finished();
  }
}
