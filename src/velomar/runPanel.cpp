// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/runPanel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "common/errors.h"
#include "generator/scriptComposition.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"
#include "platform/dialogs.h"
#include "velomar/controlHelpers.h"
#include "velomar/runFollower.h"
#include "velomar/runLogView.h"
#include "velomar/slurmFollower.h"

// Saves the composed script, starts it on this machine or submits it to Slurm, and shows how the
// run goes. save() fixes the path, type, text and recordings that the later steps work with, so
// execute() acts on the last saved script, not on what the view shows now. A local run is handed
// to RunFollower; a Slurm one goes through submitToSlurm() and, once sbatch has answered,
// slurmSubmitted() to SlurmFollower. Both followers report through showProgress(), and the
// executeEnabled signal switches Execute off at the start of a run and on again at its end.
RunPanel::RunPanel(IDialogs& dialogs, IScriptLauncher& launcher, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), launcher_(launcher) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  laSavedAs = named(new QLabel(this), "Label5");
  laStatus = named(new QLabel(this), "Label6");
  laExecuting = named(new QLabel(this), "Label11");
  for (QLabel* l : {laSavedAs, laStatus, laExecuting}) outer->addWidget(l);
  laRunStatus = named(new QLabel(this), "laRunStatus");
  btShowLog = named(new QPushButton(tr("Show log"), this), "btShowLog");
  btShowLog->setEnabled(false);
  btCancelRun = named(new QPushButton(tr("Cancel run"), this), "btCancelRun");
  btCancelRun->setEnabled(false);
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(laRunStatus, 1);
  runRow->addWidget(btCancelRun);
  runRow->addWidget(btShowLog);
  outer->addLayout(runRow);

  // Both followers are children of the panel and live as long as it does, so they are connected
  // once here and serve run after run.
  follower_ = new RunFollower(launcher_, this);
  connect(follower_, &RunFollower::changed, this,
          [this] { showProgress(follower_->progress(), follower_->files()); });
  connect(follower_, &RunFollower::finished, this, &RunPanel::runEnded);
  slurm_ = new SlurmFollower(this);
  connect(slurm_, &SlurmFollower::changed, this, [this] { showProgress(slurm_->progress(), slurm_->files()); });
  connect(slurm_, &SlurmFollower::finished, this, &RunPanel::slurmEnded);
  connect(btShowLog, &QPushButton::clicked, this, &RunPanel::btShowLogClick);
  connect(btCancelRun, &QPushButton::clicked, this, &RunPanel::btCancelRunClick);
}

void RunPanel::showStatus(const QString& text) {
  laStatus->setText(text);
}

QString RunPanel::runStatus() const {
  return laRunStatus->text();
}

// The members that describe the script change together, after saveScriptText has returned. When it
// throws, or the dialog gives back no name, the script saved before stays the one Execute runs.
void RunPanel::save(const QString& viewText, ScriptType type, const QStringList& files, const QString& startFolder) {
  const bool sh = isPosixShell(type);
  const QString folder = scriptPath_.isEmpty() ? startFolder : QFileInfo(scriptPath_).absolutePath();
  QString filter = sh ? tr("bash-files (*.sh)") : tr("batch-file (*.bat)");
  const QString chosen =
      dialogs_.saveFile(this, tr("Save"), QDir(folder).filePath(proposedScriptName(type)),
                        tr("bash-files (*.sh);;batch-file (*.bat);;All files (*)"), &filter);
  if (chosen.isEmpty()) return;
  const QString path = QDir::toNativeSeparators(chosen);
  try {
    const SavedScript saved = saveScriptText(viewText, path, type);
    scriptPath_ = path;
    scriptType_ = type;
    savedFiles_ = files;
    // A job array names no results file: Velomar and its last task write it beside the script.
    const bool slurm = type == ScriptType::Slurm;
    // The name comes back quoted, which suits the status line; file access needs it bare. A script
    // that names no results file gets the path derived from its own.
    resultsPath_ = saved.quotedResultsPath.isEmpty() ? resultsPathFor(path) : unquoted(saved.quotedResultsPath);
    scriptText_ = saved.text;
    // Saving can change the text. Without this the view would keep the old text and the next save
    // would start from something other than the file.
    if (saved.text != viewText) emit scriptRewritten(saved.text);
    // Slurm is tested before the shell kind, so a job array gets its own wording whatever
    // isPosixShell says of it.
    laSavedAs->setText((type == ScriptType::Slurm ? tr("Saved as (Slurm job array): %1")
                        : sh                      ? tr("Saved as (Linux/macOS): %1")
                                                  : tr("Saved as (Windows): %1"))
                           .arg(scriptPath_));
    // A text saved before names its results file already; say which one it is.
    laStatus->setText(slurm ? tr("Results stored in: %1 (written when the job has ended)")
                                  .arg(quoted(resultsPath_))
                      : saved.quotedResultsPath.isEmpty()
                          ? tr("Results stored in: no results file named in the script")
                          : tr("Results stored in: %1").arg(saved.quotedResultsPath));
  } catch (const TrelissoError& e) {
    laSavedAs->setText(e.message());
  }
}

// A pending sbatch counts as a run: between Execute and its answer neither follower is active yet,
// and a second submission would need the same, still busy process.
bool RunPanel::isRunning() const {
  return follower_->isRunning() || slurm_->isRunning() ||
         (sbatch_ && sbatch_->state() != QProcess::NotRunning);
}

void RunPanel::execute(const QString& token) {
  if (isRunning()) {
    laExecuting->setText(tr("A run is still going on; Execute again when it has ended"));
    return;
  }
  if (scriptPath_.isEmpty() || !QFileInfo::exists(scriptPath_)) return;
  const QString shown = QLatin1Char('"') + scriptPath_ + QLatin1Char('"');
  // The token goes to the run's environment only, and only when the script diarizes.
  ExtraEnvironment environment;
  // This looks in the text as saved, so an option typed into the view afterwards counts from the
  // next save on.
  if (!token.isEmpty() && scriptText_.contains(QLatin1String(" --diarize")))
    environment.insert(kTokenVariable, token);
  if (scriptType_ == ScriptType::Slurm) {
    // Every task would stop at once, each after its wait in the queue.
    QProcessEnvironment submitted = QProcessEnvironment::systemEnvironment();
    // The check is given what sbatch will get: the system environment with the token laid over it,
    // so a variable set outside Velomar is seen too.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) submitted.insert(it.key(), it.value());
    if (const QString why = missingTokenProblem(scriptText_, submitted); !why.isEmpty()) {
      laExecuting->setText(why);
      return;
    }
    return submitToSlurm(environment);
  }
  const QFileInfo results(resultsPath_);
  // Taken before the launch, because the script may write the file as soon as it starts and the
  // old time would be lost. A null time means there was no file.
  const QDateTime resultsBefore = results.exists() ? results.lastModified() : QDateTime();
  const LaunchResult r = launcher_.launch(scriptPath_, scriptType_, environment);
  switch (r.status) {
    case LaunchResult::Started:
      laExecuting->setText(tr("Executing file: %1").arg(shown));
      emit executeEnabled(false);
      // This clears the marks in the file list, so it has to come before follow(), whose progress
      // sets new ones.
      emit runStarting();
      follower_->follow(scriptPath_, resultsPath_, resultsBefore, scriptType_, savedFiles_, r);
      btShowLog->setEnabled(!follower_->logPath().isEmpty());
      break;
    // Execute is not switched off here or in the next case, so the user can try again without
    // waiting for an end signal.
    case LaunchResult::Failed:
      laExecuting->setText(tr("Error: Return Value = %1").arg(r.code));
      break;
    case LaunchResult::Unsupported:
      laExecuting->setText(
          scriptType_ == ScriptType::Sh
              ? tr("Cannot run the Linux/macOS script here, this system has no /bin/sh: %1").arg(shown)
              : tr("Cannot run the Windows script here, this system has no cmd.exe: %1").arg(shown));
      break;
  }
}

// sbatch from the script's folder, the token in its environment only; the window goes on
// while it answers.
void RunPanel::submitToSlurm(const ExtraEnvironment& environment) {
  if (QStandardPaths::findExecutable(QStringLiteral("sbatch")).isEmpty()) {
    laExecuting->setText(
        tr("sbatch is not on PATH here: copy the saved script to the cluster and "
                       "submit it there (mkdir -p logs && sbatch SCRIPT)"));
    return;
  }
  const QFileInfo script(scriptPath_);
  // Slurm opens the tasks' log files but does not make their folder.
  if (!QDir(script.absolutePath()).mkpath(QStringLiteral("logs"))) {
    laExecuting->setText(
        tr("Cannot make the folder %1").arg(QDir(script.absolutePath()).filePath("logs")));
    return;
  }
  // The process is made once and reused. Connecting outside this block would add a connection per
  // submission, and slurmSubmitted would then run several times for one answer.
  if (!sbatch_) {
    sbatch_ = new QProcess(this);
    connect(sbatch_, &QProcess::finished, this, &RunPanel::slurmSubmitted);
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = environment.cbegin(); it != environment.cend(); ++it) env.insert(it.key(), it.value());
  // Built afresh for each submission, so a token given to an earlier job does not linger for a
  // script that does not diarize.
  sbatch_->setProcessEnvironment(env);
  // By default sbatch makes its own working directory that of the job, so relative paths such as
  // logs end up beside the script.
  sbatch_->setWorkingDirectory(script.absolutePath());
  emit executeEnabled(false);
  laExecuting->setText(tr("Submitting to Slurm: \"%1\"").arg(scriptPath_));
  sbatch_->start(QStringLiteral("sbatch"), sbatchArguments(script.absoluteFilePath()));
}

// Takes the job number from sbatch's output and starts following. A crash, a nonzero exit code and
// an answer without a number all count as refusal, since without a number there is nothing to ask
// squeue about.
void RunPanel::slurmSubmitted() {
  const QString job = jobIdFromSbatch(QString::fromLocal8Bit(sbatch_->readAllStandardOutput()));
  const QString err = QString::fromLocal8Bit(sbatch_->readAllStandardError()).trimmed();
  if (sbatch_->exitStatus() != QProcess::NormalExit || sbatch_->exitCode() != 0 || job.isEmpty()) {
    // Slurm's own words; nothing runs, so nothing is marked.
    laExecuting->setText(tr("sbatch refused the job: %1").arg(err));
    emit executeEnabled(true);
    return;
  }
  laExecuting->setText(tr("Submitted as Slurm job %1: \"%2\"").arg(job, scriptPath_));
  emit runStarting();
  btCancelRun->setEnabled(true);
  // Kept after the job has ended, so that Show log can still find its task logs.
  slurmJob_ = job;
  btShowLog->setEnabled(true);
  slurm_->follow(scriptPath_, job, savedFiles_);
}

// The last progress has already arrived through changed(), which SlurmFollower emits before
// finished(), so just the buttons are left to set.
void RunPanel::slurmEnded() {
  btCancelRun->setEnabled(false);
  emit executeEnabled(true);
}

// The follower keeps running after cancel(). This text stands until the next answer from squeue
// replaces it, and slurmEnded() disables the button when no task is left.
void RunPanel::btCancelRunClick() {
  if (!slurm_->isRunning()) return;
  slurm_->cancel();
  laRunStatus->setText(tr("Cancelling Slurm job %1").arg(slurm_->jobId()));
}

void RunPanel::showProgress(const RunProgress& p, const QStringList& files) {
  laRunStatus->setText(p.status);
  emit progressChanged(p, files);
}

// Fetches the progress once more, so the final state is shown whether or not a changed() came just
// before the end.
void RunPanel::runEnded() {
  showProgress(follower_->progress(), follower_->files());
  emit executeEnabled(true);
}

// For a submitted job the log paths are worked out from the script's folder, the job number and
// the number of recordings; otherwise the local follower's log is used, if it has one.
void RunPanel::btShowLogClick() {
  QStringList logs;
  if (scriptType_ == ScriptType::Slurm && !slurmJob_.isEmpty())
    logs = slurmTaskLogs(QFileInfo(scriptPath_).absolutePath(), slurmJob_, int(savedFiles_.size()));
  else if (!follower_->logPath().isEmpty())
    logs = {follower_->logPath()};
  if (logs.isEmpty()) return;
  // A view of another run's logs is not reused.
  delete logView_;
  logView_ = new RunLogView(logs, this);
  logView_->show();
  logView_->raise();
}

// Each step that can fail puts its reason in the execution line and stops: first the JSON file,
// then the program, then its start.
void RunPanel::openInCorrector(const QString& recording) {
  const QString json = recognizerJsonFor(recording);
  if (!QFileInfo::exists(json)) {
    laExecuting->setText(tr("No JSON result beside %1: the recognizer writes %2 with the output "
                                        "format Default, all or json")
                             .arg(quoted(recording), QFileInfo(json).fileName()));
    return;
  }
  const QString trelisso = programBesideOrOnPath(QStringLiteral("trelisso"));
  if (trelisso.isEmpty()) {
    laExecuting->setText(tr("Trelisso is neither beside Velomar nor on PATH: open %1 in it yourself")
                             .arg(quoted(json)));
    return;
  }
  // An empty answer means the program was started; anything else is the reason it was not.
  if (const QString why = launcher_.startProgram(trelisso, {json}); !why.isEmpty()) {
    laExecuting->setText(tr("Trelisso could not be started: %1").arg(why));
    return;
  }
  laExecuting->setText(
      scriptText_.contains(QLatin1String(" --diarize"))
          ? tr("Opened in Trelisso: %1 (the recognizer's speakers are used when Trelisso's Settings tick "
               "\"Use the recognizer's speakers\")")
                .arg(quoted(json))
          : tr("Opened in Trelisso: %1").arg(quoted(json)));
}
