// The commands of the script: compose, save, execute.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "common/errors.h"
#include "common/trim.h"
#include "generator/scriptFile.h"
#include "generator/slurmJobs.h"
#include "platform/dialogs.h"
#include "platform/scriptLauncher.h"
#include "velomar/mainWhisperCMD.h"
#include "velomar/runFollower.h"
#include "velomar/runLogView.h"
#include "velomar/slurmFollower.h"

namespace {
// A table cell that was never given an item yields null; such a cell reads as empty text.
QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}
}  // namespace

// Why the rows cannot be composed, or empty when they can.
QString TformWishper::refusalToCompose(const QList<ScriptRow>& rows) const {
  // The first check that fails gives the message. none_of is also true for an empty list, so the
  // empty list has to be asked about first to get its own words.
  if (rows.isEmpty()) return QStringLiteral("No files to process: add recordings with Open");
  if (std::none_of(rows.begin(), rows.end(), [](const ScriptRow& r) { return r.checked; }))
    return QStringLiteral("No file is ticked: tick the files to process on the Files tab");
  // 0 in either box means no limit, so the two are compared only when both are set: from 3 to 0
  // passes, from 2 to 2 passes, from 4 to 2 is refused.
  if (spMinSpeakers->value() > 0 && spMaxSpeakers->value() > 0 &&
      spMinSpeakers->value() > spMaxSpeakers->value())
    return QStringLiteral("The least number of speakers is more than the most: correct Speakers");
  return {};
}

// Gathers the controls and rows, looks for a reason to refuse, and only then composes. Each
// refusal returns before laatste, composedFiles_ and the view are touched, so these three keep
// describing the same script. saveScript relies on that when it takes the type from laatste and
// the recordings from composedFiles_.
void TformWishper::btWriteClick() {
  ScriptSettings s;
  s.type = scriptType();
  s.engine = pbWhisper->currentText();
  s.model = pbModel->currentText();
  s.cuda = cbCUDA->isChecked();
  s.precision = pbFP->currentText();
  s.diarization = doeDiarization;
  s.shutdown = cbCloseComputer->isChecked();
  s.outputFormat = pbOutputFormat->currentData().toString();
  s.minSpeakers = spMinSpeakers->value();
  s.maxSpeakers = spMaxSpeakers->value();
  s.batchSize = spBatchSize->value();
  s.slurm = slurmOptions();
  // A job array runs on the cluster's nodes, so the ticked cbCloseComputer read above is overruled
  // for it.
  if (s.type == ScriptType::Slurm) s.shutdown = false;
  QList<ScriptRow> rows;
  for (int r = 0; r < sgFiles->rowCount(); ++r) {
    const QTableWidgetItem* check = sgFiles->item(r, ColCheck);
    // A row without a check item counts as ticked. Unticked rows are passed along too, which lets
    // refusalToCompose tell an empty list from one with nothing ticked.
    rows.append({cellText(sgFiles, r, ColFilename), cellText(sgFiles, r, ColLanguage),
                 cellText(sgFiles, r, ColTranslate), !check || check->checkState() == Qt::Checked});
  }
  QString why = refusalToCompose(rows);
  // The Slurm fields are judged only when the rows gave no objection, so the status line holds one
  // reason at a time.
  if (why.isEmpty() && s.type == ScriptType::Slurm) why = slurmOptionsProblem(s.slurm);
  if (!why.isEmpty()) {
    laStatus->setText(why);
    return;
  }

  const ComposedScript c = composeScript(s, rows);
  // The earlier checks looked at the ticks and not at the names, so a composition can still end up
  // without a recording.
  if (c.files.isEmpty()) {
    laStatus->setText(QStringLiteral("No ticked file names a recording in a folder: nothing to process"));
    return;
  }
  laatste = c.derived;
  composedFiles_ = c.files;
  meWhisper->setPlainText(c.lines.join(QLatin1Char('\n')));
  meWhisper->moveCursor(QTextCursor::Start);
  laStatus->setText(c.status);
  tcPages->setCurrentWidget(tiBatch);
  miSave->setEnabled(true);
}

void TformWishper::miSaveClick() {
  saveScript();
  miExecute->setEnabled(true);
}

QString TformWishper::scriptViewText() const {
  // toPlainText() would turn a no-break space in a file name into a blank; the raw text
  // keeps every character and separates the lines with U+2029.
  QString text = meWhisper->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

// Writes the view's text to a chosen path and records the result in fnExecute, fnExecuteType,
// savedFiles_, savedResultsPath_ and deBatch. miExecuteClick works from those, so composing
// another script afterwards does not change what Execute runs. Cancelling the dialog leaves them
// all as they were.
void TformWishper::saveScript() {
  // The text in the view is of the type it was composed for, whatever the selector shows now.
  const ScriptType type = laatste.type;
  const bool sh = isPosixShell(type);
  // Before the first save fnExecute is empty and the dialog starts in openDirectory_; later it
  // starts beside the last saved script.
  const QString folder = fnExecute.isEmpty() ? openDirectory_ : QFileInfo(fnExecute).absolutePath();
  QString filter = sh ? QStringLiteral("bash-files (*.sh)") : QStringLiteral("batch-file (*.bat)");
  const QString chosen =
      dialogs_.saveFile(this, QStringLiteral("Save"), QDir(folder).filePath(proposedScriptName(type)),
                        QStringLiteral("bash-files (*.sh);;batch-file (*.bat);;All files (*)"), &filter);
  if (chosen.isEmpty()) return;
  const QString path = QDir::toNativeSeparators(chosen);
  try {
    const QString viewText = scriptViewText();
    // This call comes before the assignments because it may throw: after a TrelissoError the
    // earlier script is still the one Execute runs.
    const SavedScript saved = saveScriptText(viewText, path, type);
    fnExecute = path;
    fnExecuteType = type;
    savedFiles_ = composedFiles_;
    // When the text names no results file, a path derived from the script's own path is kept for
    // the follower.
    savedResultsPath_ =
        saved.quotedResultsPath.isEmpty() ? resultsPathFor(path) : unquoted(saved.quotedResultsPath);
    deBatch = saved.text.split(QLatin1Char('\n'));
    // The view is brought in line with what was saved. Equal text is left alone, since
    // setPlainText would lose the cursor position and the undo history.
    if (saved.text != viewText) meWhisper->setPlainText(saved.text);
    laSavedAs->setText((type == ScriptType::Slurm ? QStringLiteral("Saved as (Slurm job array): ")
                        : sh                      ? QStringLiteral("Saved as (Linux/macOS): ")
                                                  : QStringLiteral("Saved as (Windows): ")) +
                       fnExecute);
    // A text saved before names its results file already; say which one it is.
    laStatus->setText(saved.quotedResultsPath.isEmpty()
                          ? QStringLiteral("Results stored in: no results file named in the script")
                          : QStringLiteral("Results stored in: ") + saved.quotedResultsPath);
  } catch (const TrelissoError& e) {
    laSavedAs->setText(e.message());
  }
}

// The sbatch process counts as running too: it covers the time between the submission and the
// moment slurm_ has a job to follow. sbatch_ is null until the first submission.
bool TformWishper::isRunning() const {
  return follower_->isRunning() || slurm_->isRunning() ||
         (sbatch_ && sbatch_->state() != QProcess::NotRunning);
}

// sbatch from the script's folder, the token in its environment only; the window goes on
// while it answers.
void TformWishper::submitToSlurm(const ExtraEnvironment& environment) {
  if (QStandardPaths::findExecutable(QStringLiteral("sbatch")).isEmpty()) {
    laExecuting->setText(
        QStringLiteral("sbatch is not on PATH here: copy the saved script to the cluster and "
                       "submit it there (mkdir -p logs && sbatch SCRIPT)"));
    return;
  }
  const QFileInfo script(fnExecute);
  // Slurm opens the tasks' log files but does not make their folder.
  if (!QDir(script.absolutePath()).mkpath(QStringLiteral("logs"))) {
    laExecuting->setText(
        QStringLiteral("Cannot make the folder %1").arg(QDir(script.absolutePath()).filePath("logs")));
    return;
  }
  // One process object serves all submissions and is connected only here; connecting it again each
  // time would call slurmSubmitted several times for one answer.
  if (!sbatch_) {
    sbatch_ = new QProcess(this);
    connect(sbatch_, &QProcess::finished, this, &TformWishper::slurmSubmitted);
  }
  // setProcessEnvironment replaces the whole environment, so the system's variables are taken
  // first and the extra ones laid over them.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = environment.cbegin(); it != environment.cend(); ++it) env.insert(it.key(), it.value());
  sbatch_->setProcessEnvironment(env);
  sbatch_->setWorkingDirectory(script.absolutePath());
  // Execute stays closed while sbatch answers and while the job goes on: slurmSubmitted opens it
  // after a refusal, slurmEnded after an accepted job.
  miExecute->setEnabled(false);
  laExecuting->setText(QStringLiteral("Submitting to Slurm: \"%1\"").arg(fnExecute));
  sbatch_->start(QStringLiteral("sbatch"), sbatchArguments(script.absoluteFilePath()));
}

void TformWishper::slurmSubmitted() {
  const QString job = jobIdFromSbatch(QString::fromLocal8Bit(sbatch_->readAllStandardOutput()));
  const QString err = QString::fromLocal8Bit(sbatch_->readAllStandardError()).trimmed();
  // A submission needs a normal exit, code 0 and a job id in the output. exitCode() means
  // something only after a normal exit, and without an id there is nothing to follow or cancel.
  if (sbatch_->exitStatus() != QProcess::NormalExit || sbatch_->exitCode() != 0 || job.isEmpty()) {
    // Slurm's own words; nothing runs, so nothing is marked.
    laExecuting->setText(QStringLiteral("sbatch refused the job: ") + err);
    miExecute->setEnabled(true);
    return;
  }
  laExecuting->setText(QStringLiteral("Submitted as Slurm job %1: \"%2\"").arg(job, fnExecute));
  clearProcessed();
  btCancelRun->setEnabled(true);
  // savedFiles_ and not composedFiles_, since the view may by now hold a newer composition than
  // the submitted script.
  slurm_->follow(fnExecute, job, savedFiles_);
}

void TformWishper::slurmEnded() {
  btCancelRun->setEnabled(false);
  miExecute->setEnabled(true);
}

// Acts on a followed Slurm job only, not on a local run. The buttons are left as they are here;
// slurmEnded sets them.
void TformWishper::btCancelRunClick() {
  if (!slurm_->isRunning()) return;
  slurm_->cancel();
  laRunStatus->setText(QStringLiteral("Cancelling Slurm job %1").arg(slurm_->jobId()));
}

void TformWishper::miExecuteClick() {
  if (isRunning()) {
    laExecuting->setText(QStringLiteral("A run is still going on; Execute again when it has ended"));
    return;
  }
  if (fnExecute.isEmpty() || !QFileInfo::exists(fnExecute)) return;
  const QString shown = QLatin1Char('"') + fnExecute + QLatin1Char('"');
  // The token goes to the run's environment only, and only when the script diarizes.
  ExtraEnvironment environment;
  // A token typed in edHFtoken goes before hftoken; a field with only blanks counts as empty.
  const QString token =
      trimTekst(edHFtoken->text()).isEmpty() ? trimTekst(hftoken) : trimTekst(edHFtoken->text());
  // The saved text is searched rather than the checkbox, because the choice may have changed since
  // the script was saved.
  if (!token.isEmpty() && deBatch.join(QLatin1Char('\n')).contains(QLatin1String(" --diarize")))
    environment.insert(kTokenVariable, token);
  if (fnExecuteType == ScriptType::Slurm) return submitToSlurm(environment);
  const QFileInfo results(savedResultsPath_);
  // Taken before the launch, because the run may write the file straight away. A null date says
  // that there was no results file yet.
  const QDateTime resultsBefore = results.exists() ? results.lastModified() : QDateTime();
  const LaunchResult r = launcher_.launch(fnExecute, fnExecuteType, environment);
  switch (r.status) {
    case LaunchResult::Started:
      laExecuting->setText(QStringLiteral("Executing file: ") + shown);
      miExecute->setEnabled(false);
      // Old marks are wiped before the follower starts, so that none of the new run's marks are
      // lost. A launch that did not start leaves the marks and the Execute action untouched.
      clearProcessed();
      follower_->follow(fnExecute, savedResultsPath_, resultsBefore, fnExecuteType, savedFiles_, r);
      btShowLog->setEnabled(!follower_->logPath().isEmpty());
      break;
    case LaunchResult::Failed:
      laExecuting->setText(QStringLiteral("Error: Return Value = ") + QString::number(r.code));
      break;
    case LaunchResult::Unsupported:
      laExecuting->setText(
          fnExecuteType == ScriptType::Sh
              ? QStringLiteral("Cannot run the Linux/macOS script here, this system has no /bin/sh: ") + shown
              : QStringLiteral("Cannot run the Windows script here, this system has no cmd.exe: ") + shown);
      break;
  }
}

void TformWishper::clearProcessed() {
  for (int row = 0; row < sgFiles->rowCount(); ++row)
    if (QTableWidgetItem* item = sgFiles->item(row, ColProcessed)) item->setText(QString());
}

void TformWishper::showRunProgress() {
  showProgress(follower_->progress(), follower_->files());
}

void TformWishper::showProgress(const RunProgress& p, const QStringList& files) {
  laRunStatus->setText(p.status);
  // Rows are found by name: the list may have changed since the script was composed.
  for (int row = 0; row < sgFiles->rowCount(); ++row) {
    const qsizetype at = files.indexOf(cellText(sgFiles, row, ColFilename));
    QTableWidgetItem* item = sgFiles->item(row, ColProcessed);
    // A row whose file is not in the run keeps its text; a file of the run that has no text yet
    // gets an empty cell.
    if (at >= 0 && item) item->setText(p.texts.value(at));
  }
}

// Reads the progress once more before opening Execute, so the rows show the state in which the run
// ended.
void TformWishper::runEnded() {
  showRunProgress();
  miExecute->setEnabled(true);
}

void TformWishper::btShowLogClick() {
  const QString log = follower_->logPath();
  if (log.isEmpty()) return;
  if (!logView_) logView_ = new RunLogView(log, this);
  logView_->reload();
  logView_->show();
  logView_->raise();
}
