// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "generator/runResults.h"

// Follows a Slurm job array the window submitted: asks squeue every few seconds, without
// waiting for it, and reads the tasks' result files. Once no task waits or runs, writes
// the results file beside the script and reports the end.
class SlurmFollower : public QObject {
  Q_OBJECT

 public:
  explicit SlurmFollower(QObject* parent = nullptr);

  void follow(const QString& scriptPath, const QString& jobId, const QStringList& files);
  bool isRunning() const { return running_; }
  QString jobId() const { return jobId_; }
  const QStringList& files() const { return files_; }
  const RunProgress& progress() const { return progress_; }
  // scancel for the whole job, marked cancelled in logs/; the queue then tells the rest.
  void cancel();
  // How often squeue is asked.
  void setIntervalMs(int ms) { intervalMs_ = ms; }

 signals:
  void changed();
  void finished();

 private:
  void ask();
  void answered();

  int intervalMs_ = 3000;
  QTimer timer_;
  QProcess squeue_;
  QString scriptPath_;
  QString jobId_;
  QStringList files_;
  bool running_ = false;
  RunProgress progress_;
};
