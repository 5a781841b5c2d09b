// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/velomarWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/version.h"
#include "generator/compositionCheck.h"
#include "platform/about.h"
#include "platform/dialogs.h"
#include "platform/userGuide.h"
#include "velomar/controlHelpers.h"
#include "velomar/fileList.h"
#include "velomar/recognizerOptions.h"
#include "velomar/runPanel.h"
#include "velomar/scriptView.h"
#include "velomar/settingsPage.h"

namespace {
// Builds the main window and ties its parts together: the recognizer options, the settings, file
// and script pages, and the run panel. The parts do not know each other; connectParts() links
// their signals, and the menu handlers pass values from one to the next. The usual path is Open to
// fill the list, btWriteClick() to compose the script into the view, Save to store it and Execute
// to run it. The constructor builds, connects and then loads, in that order, because loading
// already sends signals between the parts.
QLabel* picture(QStyle::StandardPixmap which, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(parent->style()->standardIcon(which).pixmap(40, 40));
  return l;
}
}  // namespace

VelomarWindow::VelomarWindow(IDialogs& dialogs, ICredentialStore& credentials, IScriptLauncher& launcher,
                             const QString& settingsFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
  // Made without a parent and before buildControls(), which puts it into the tab widget; addTab
  // then takes over ownership.
  settingsPage_ = new SettingsPage(dialogs, credentials, settingsFolder);
  buildControls(launcher);
  connectParts();
  startOver();
}

void VelomarWindow::buildControls(IScriptLauncher& launcher) {
  setWindowTitle(tr("Velomar-file"));
  setWindowIcon(programIcon(QStringLiteral("velomar")));

  // Makes one menu entry and connects it to a member of the window. The menu is taken as a plain
  // QWidget, so the same helper serves the menu bar and the Help menu.
  const auto command = [this](QWidget* menu, const QString& text, const char* name, auto handler) {
    QAction* action = named(new QAction(text, menu), name);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  // Exit goes through close() and so through closeEvent(), which means a run still going on is
  // asked about here too.
  command(menuBar(), tr("Exit"), "miExit", &QWidget::close);
  command(menuBar(), tr("Open"), "miOpen", &VelomarWindow::miOpenClick);
  command(menuBar(), tr("Clear"), "miClear", &VelomarWindow::miClearClick);
  miSave = command(menuBar(), tr("Save"), "miSave", &VelomarWindow::miSaveClick);
  miExecute = command(menuBar(), tr("Execute"), "miExecute", &VelomarWindow::miExecuteClick);
  QMenu* miHelp = named(menuBar()->addMenu(tr("Help")), "miHelp");
  command(miHelp, tr("&User guide"), "miUserGuide", &VelomarWindow::miUserGuideClick)
      ->setShortcut(QKeySequence(Qt::Key_F1));
  command(miHelp, tr("About Velomar"), "miAbout", &VelomarWindow::miAboutClick);
  // There is nothing to save before a script has been composed and nothing to run before one has
  // been saved; btWriteClick() and miSaveClick() enable these in turn.
  miSave->setEnabled(false);
  miExecute->setEnabled(false);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  setCentralWidget(central);

  auto* header =
      named(new QLabel(tr("Velomar V%1").arg(QLatin1String(kTrelissoVersion)), central), "laHeader");
  QFont hf = header->font();
  hf.setPointSize(24);
  header->setFont(hf);
  header->setAlignment(Qt::AlignCenter);
  auto* headerBar = named(new QWidget(central), "paHeader");
  auto* hb = new QHBoxLayout(headerBar);
  hb->addWidget(named(picture(QStyle::SP_MediaVolume, headerBar), "imLinks"));
  hb->addWidget(header, 1);
  hb->addWidget(named(picture(QStyle::SP_FileDialogDetailedView, headerBar), "imRechts"));
  outer->addWidget(headerBar);

  auto* body = new QHBoxLayout;
  // The stretch factor gives the spare height to the body, so the header and the run panel keep to
  // their own size.
  outer->addLayout(body, 1);
  options_ = new RecognizerOptions(central);
  body->addWidget(options_);
  tcPages = named(new QTabWidget(central), "tcPages");
  body->addWidget(tcPages, 1);
  files_ = new FileList(tcPages);
  scriptView_ = new ScriptView(tcPages);
  tcPages->addTab(settingsPage_, tr("Settings"));
  tcPages->addTab(files_, tr("Files"));
  tcPages->addTab(scriptView_, tr("Batch-file"));

  run_ = new RunPanel(dialogs_, launcher, central);
  outer->addWidget(run_);
}

void VelomarWindow::connectParts() {
  connect(options_, &RecognizerOptions::writeRequested, this, &VelomarWindow::btWriteClick);
  connect(options_, &RecognizerOptions::diarizationChanged, settingsPage_, &SettingsPage::enableToken);
  // A lambda is needed because the page takes a yes or no, not a script type: choosing Slurm turns
  // the shutdown box off, and any other type turns it on again.
  connect(options_, &RecognizerOptions::scriptTypeChanged, settingsPage_,
          [this](ScriptType type) { settingsPage_->allowShutdown(type != ScriptType::Slurm); });
  connect(settingsPage_, &SettingsPage::collectValues, options_,
          [this](SettingsValues& values) { options_->fillValues(values); });
  connect(settingsPage_, &SettingsPage::fontSizeChanged, scriptView_, &ScriptView::setFontSize);
  connect(run_, &RunPanel::executeEnabled, miExecute, &QAction::setEnabled);
  connect(run_, &RunPanel::runStarting, files_, &FileList::clearProcessed);
  connect(run_, &RunPanel::progressChanged, files_, &FileList::showProgress);
  connect(run_, &RunPanel::scriptRewritten, scriptView_, &ScriptView::replaceText);
  connect(files_, &FileList::openInCorrectorRequested, run_, &RunPanel::openInCorrector);
}

// The settings page goes first, since stored() returns what openAtStart() has just read from the
// file.
void VelomarWindow::startOver() {
  settingsPage_->openAtStart();
  options_->showStored(settingsPage_->stored());
  options_->startOver();
}

// Composes the script in steps that can each stop it with a reason in the status line. On such a
// stop the view keeps its earlier script and the current page stays in front.
void VelomarWindow::btWriteClick() {
  ScriptSettings s = options_->scriptSettings();
  // The type is tested again because a disabled shutdown box can still be ticked from before Slurm
  // was chosen.
  s.shutdown = s.type != ScriptType::Slurm && settingsPage_->shutdown();
  const QList<ScriptRow> rows = files_->rows();
  const Judgement judged = judgeComposition(s, rows);
  QString why = FileList::refusalToCompose(rows);
  // The file list's own objection comes first; the judgement's refusal is shown when the list has
  // none.
  if (why.isEmpty()) why = judged.refusal;
  if (!why.isEmpty()) {
    run_->showStatus(why);
    return;
  }
  const ComposedScript c = composeScript(s, rows);
  // The rows can pass the checks above and still leave no recording to process, so the composed
  // result is tested as well.
  if (c.files.isEmpty()) {
    run_->showStatus(tr("No ticked file names a recording in a folder: nothing to process"));
    return;
  }
  scriptView_->showScript(c);
  // What the recognizer would otherwise do without a word.
  run_->showStatus(judged.warnings.isEmpty()
                       ? c.status
                       : tr("%1. Note: %2").arg(c.status, judged.warnings.join(QStringLiteral("; "))));
  tcPages->setCurrentWidget(scriptView_);
  miSave->setEnabled(true);
}

void VelomarWindow::miOpenClick() {
  const QStringList names = dialogs_.openFiles(
      this, tr("Open"), settingsPage_->openFolder(),
      tr(
          "AV-files (*.wav *.m4a *.mp3 *.mp4 *.mpg *.mpeg *.mts *.vob *.avi *.wma);;All files (*)"));
  if (names.isEmpty()) return;
  // The new files get the language and translate choice that the options show at this moment.
  files_->addFiles(names, options_->languageValue(), options_->translate());
  tcPages->setCurrentWidget(files_);
}

void VelomarWindow::miClearClick() {
  const int n = files_->count();
  // An empty list is cleared without a question. The count passed to tr() fills %n and selects the
  // plural form in a translation.
  if (n > 0 && !dialogs_.askYesNo(this, QStringLiteral("Velomar"),
                                  tr("Remove the %n file(s) from the list?", "", n)))
    return;
  files_->clear();
}

void VelomarWindow::miSaveClick() {
  // The text in the view is of the type it was composed for, whatever the selector shows now.
  run_->save(scriptView_->text(), scriptView_->type(), scriptView_->files(), settingsPage_->openFolder());
  // execute() itself checks that a saved script exists and that no run is going on, so enabling
  // the action starts nothing by itself.
  miExecute->setEnabled(true);
}

void VelomarWindow::miExecuteClick() {
  // The token is asked for at this moment, so one just typed into the field is used without saving
  // the settings first.
  run_->execute(settingsPage_->tokenForRun());
}

void VelomarWindow::miAboutClick() {
  dialogs_.showInfo(
      this, tr("About Velomar"),
      aboutText(QStringLiteral("Velomar"),
                tr("Composes the script that runs the Whisper or WhisperX recognizer "
                               "over a list of recordings."),
                qtLibrary() + QList<UsedLibrary>{kPugixml, kQtKeychain}));
}

// Velomar shows no message boxes: a guide that cannot be shown is said in the status line.
void VelomarWindow::miUserGuideClick() {
  // An empty answer means the guide was shown; otherwise it is the text to report.
  const QString problem = openUserGuide(dialogs_);
  if (!problem.isEmpty()) run_->showStatus(problem);
}

// The run goes on without the window; closing only stops following it, and says so.
void VelomarWindow::closeEvent(QCloseEvent* event) {
  // isRunning() is tested first, so an idle window closes without a question. Answering no ignores
  // the event, which keeps the window open and the run followed.
  if (run_->isRunning() &&
      !dialogs_.askYesNo(
          this, QStringLiteral("Velomar"),
          tr("A run is still going on (%1).\nIt goes on without Velomar, but Velomar "
                         "will no longer show its progress. Close Velomar?")
              .arg(run_->runStatus()))) {
    event->ignore();
    return;
  }
  event->accept();
}
