// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "generator/runResults.h"
#include "generator/scriptType.h"
#include "platform/scriptLauncher.h"

// Follows a run the window started: what its results file says, whether its process (or
// the process named in the script's ".running" file) still runs. Polls a few times a
// second, so the window never waits for the run.
class RunFollower : public QObject {
  Q_OBJECT

 public:
  explicit RunFollower(IScriptLauncher& launcher, QObject* parent = nullptr);

  // files: the recordings of the script in run order. resultsBefore: when the results
  // file was last changed before the start (invalid when there was none): until it
  // changes, what it holds is an earlier run's.
  void follow(const QString& scriptPath, const QString& resultsPath, const QDateTime& resultsBefore,
              ScriptType type, const QStringList& files, const LaunchResult& started);
  bool isRunning() const { return alive_; }
  const QStringList& files() const { return files_; }
  const RunProgress& progress() const { return progress_; }
  QString logPath() const { return logPath_; }
  // A run that did not write its lock file within this time did not start.
  void setStartGraceMs(int ms) { startGraceMs_ = ms; }

 signals:
  void changed();   // progress() has news
  void finished();  // the run is over

 public slots:
  void poll();

 private:
  bool stillAlive();

  IScriptLauncher& launcher_;
  int startGraceMs_ = 30000;
  QTimer timer_;
  QElapsedTimer sinceStart_;
  QDateTime resultsBefore_;
  QString lockPath_;
  QString resultsPath_;
  QString logPath_;
  ScriptType type_ = ScriptType::Sh;
  QStringList files_;
  qint64 process_ = 0;
  bool lockSeen_ = false;
  bool alive_ = false;
  RunProgress progress_;
  RunResults results_;  // of the results file as last read
  qint64 readSize_ = -1;
  QDateTime readStamp_;
};
