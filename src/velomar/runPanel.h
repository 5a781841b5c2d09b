// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>

#include "generator/runResults.h"
#include "generator/scriptType.h"
#include "platform/scriptLauncher.h"

class IDialogs;
class QLabel;
class QProcess;
class QPushButton;
class RunFollower;
class RunLogView;
class SlurmFollower;

// The status lines under the pages and the script's saving and run: the saved script,
// the run Execute started (here, or as a Slurm job) and its log.
class RunPanel : public QWidget {
  Q_OBJECT

 public:
  RunPanel(IDialogs& dialogs, IScriptLauncher& launcher, QWidget* parent = nullptr);

  // The status line of composing and saving.
  void showStatus(const QString& text);
  // Asks where to save `text`, composed as `type` for `files`, proposing a name in the
  // folder of the script saved before, or else in `startFolder`.
  void save(const QString& text, ScriptType type, const QStringList& files, const QString& startFolder);
  // Runs the saved script; `token` goes to its environment when the script diarizes.
  void execute(const QString& token);
  // Whether the run Execute started still goes on.
  bool isRunning() const;
  QString runStatus() const;
  // The script Execute runs; empty until one is saved.
  QString savedScript() const { return scriptPath_; }
  // Starts Trelisso on the recognizer's JSON result of `recording`.
  void openInCorrector(const QString& recording);

 signals:
  void executeEnabled(bool enabled);
  void runStarting();
  void progressChanged(const RunProgress& progress, const QStringList& files);
  // Saving resolved the results file in the text.
  void scriptRewritten(const QString& text);

 private:
  void submitToSlurm(const ExtraEnvironment& environment);
  void slurmSubmitted();
  void slurmEnded();
  void runEnded();
  void showProgress(const RunProgress& progress, const QStringList& files);
  void btCancelRunClick();
  void btShowLogClick();

  IDialogs& dialogs_;
  IScriptLauncher& launcher_;
  QString scriptPath_;
  ScriptType scriptType_ = ScriptType::Cmd;  // the type the script at scriptPath_ was saved as
  QString scriptText_;                       // as saved
  QStringList savedFiles_;                   // its recordings, in run order
  QString resultsPath_;                      // the results file it writes
  QString slurmJob_;                         // the job Execute submitted last
  RunFollower* follower_ = nullptr;
  SlurmFollower* slurm_ = nullptr;
  QProcess* sbatch_ = nullptr;
  RunLogView* logView_ = nullptr;

  QLabel* laSavedAs = nullptr;    // object name "Label5"
  QLabel* laStatus = nullptr;     // object name "Label6"
  QLabel* laExecuting = nullptr;  // object name "Label11"
  QLabel* laRunStatus = nullptr;
  QPushButton* btShowLog = nullptr;
  QPushButton* btCancelRun = nullptr;
};
