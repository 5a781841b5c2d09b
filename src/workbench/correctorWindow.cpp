// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/startView.h"
#include "workbench/listeningPanel.h"
#include "workbench/recordingPanel.h"
#include "workbench/speakersPage.h"
#include "workbench/commandRunner.h"
#include "workbench/footer.h"
#include "workbench/turnEditor.h"
#include "workbench/turnShiftPanel.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/caretRest.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "common/errors.h"
#include "platform/about.h"
#include "platform/dialogs.h"
#include "platform/mediaPlayer.h"
#include "platform/userGuide.h"
#include "transcript/readAhead.h"
#include "transcript/timeCode.h"

CorrectorWindow::CorrectorWindow(IDialogs& dialogs_, IMediaPlayer& player_, QWidget* parent)
    : QMainWindow(parent), dialogs(dialogs_), player(player_) {
  setObjectName(QStringLiteral("formTrelisso"));
  setWindowIcon(programIcon(QStringLiteral("trelisso")));
  setNumberFormat();
  session_ = new TranscriptSession(this);
  connect(session_, &TranscriptSession::modifiedChanged, this, &CorrectorWindow::followModified);
  // A copy whose bytes are being taken starts again from a changed document.
  connect(session_, &TranscriptSession::changed, this, [this] {
    if (recoverySlices_ && recoverySlices_->isActive()) recoveryBytes_.start();
  });
  connect(session_, &TranscriptSession::edited, this, [this] {
    changedSinceCopy_ = true;
    followModified(session_->isModified());
  });
  buildWindow();
  setStartState();
  new CaretRest(this);

  footer_->showCharsPerTurn(settingsPage_->values().charsPerTurn);
  loadSettings();
}

CorrectorWindow::~CorrectorWindow() {
  // The children outlive this part of the window: their last signals must not reach it.
  turnEditor_->transcription()->disconnect(this);
  turnEditor_->disconnect(this);
  session_->disconnect(this);
  session_->history().disconnect(this);
  // A key field that has the focus reports "editing finished" as it goes.
  for (QKeySequenceEdit* veld : findChildren<QKeySequenceEdit*>()) veld->disconnect(this);
}

void CorrectorWindow::setStartState() {
  placeAtStartSize();
  settingsPage_->applyStartValues();

  recording_->clear();

  turnEditor_->reset();
  applyMemoFont();

  listening_->resetButtons();


  speakersPage_->clearChoice();

  footer_->clearFiles();


  memoTab_->setVideoTabShown(false);
  showExpertMode();
  tcMain->setCurrentWidget(memoTab_);
}

void CorrectorWindow::showExpertMode() {
  const bool E = settingsPage_->values().expertMode;
  memoTab_->showExpertMode(E);

  applyCommandStates();
  turnEditor_->showRecognition(E);
  tcMain->setTabVisible(tcMain->indexOf(tiSchuiven), E);
  tcMain->setTabVisible(tcMain->indexOf(tiExpert), E);
  // Turn times are set by hand while listening: with any recording, or in expert mode.
  turnShift_->setVisible(E || recording_->isLoaded());

  settingsPage_->followExpertMode(E);
}

void CorrectorWindow::readDocument(const QString& pad, TranscriptReadAhead* vooruit) {
  // The container keeps its document when the name does not exist; say so instead of
  // showing the old document under the new name.
  if (!QFileInfo::exists(pad)) throw FileError(tr("File not found: %1").arg(pad));
  const QString oudeNaam = session_->fileName();
  try {
    doc().setFileName(pad);
    if (!vooruit || !vooruit->handOver(pad, doc())) doc().load(pad);
  } catch (...) {
    doc().setFileName(oudeNaam);
    throw;
  }
}

bool CorrectorWindow::openTranscript(const QString& pad, TranscriptReadAhead* vooruit) {
  const LockAnswer slot = settleLock(pad);
  if (slot == LockAnswer::Cancel) return false;
  const RecoveryAnswer herstel = offerRecovery(pad);
  if (herstel == RecoveryAnswer::Cancel) return false;
  if (herstel == RecoveryAnswer::Restore) {
    readDocument(recoveryPathFor(pad));
    // The corrections belong to the transcript: saving writes them there.
    doc().setFileName(QFileInfo(pad).filePath());
  } else {
    readDocument(pad, vooruit);
  }
  holdTranscript(session_->fileName(), slot == LockAnswer::ReadOnly);
  startUndoHistory();
  // Changes to the previous document were saved or declined before it was replaced;
  // restored corrections are unsaved until the user saves them.
  if (herstel == RecoveryAnswer::Restore) session_->markEdited();
  fillViews();
  startScreen_->remember(session_->fileName());
  return true;
}

void CorrectorWindow::showTitle() {
  static const QString naam = tr("Correction of the Whisper-results");
  const QString readOnly = session_->isReadOnly() ? tr(" (read-only)") : QString();
  setWindowTitle(hasTranscript() ? fileNamePart(session_->fileName()) + readOnly + QStringLiteral("[*] - ") + naam
                                 : naam);
}

void CorrectorWindow::miAboutClick() {
  dialogs.showInfo(
      this, tr("About Trelisso"),
      aboutText(QStringLiteral("Trelisso"),
                tr("Corrects the transcripts of the Whisper and WhisperX speech recognizers."),
                qtLibrary() + QList<UsedLibrary>{kGStreamer, kPugixml, kSimdjson}));
}

void CorrectorWindow::miUserGuideClick() {
  const QString problem = openUserGuide(dialogs);
  if (!problem.isEmpty()) dialogs.showError(this, tr("User guide"), problem);
}

void CorrectorWindow::fillViews() {
  session_->markOpen();
  showTitle();
  for (QWidget* tab : {static_cast<QWidget*>(memoTab_), static_cast<QWidget*>(recording_), static_cast<QWidget*>(speakersPage_), tiExpert, tiSchuiven})
    tcMain->setTabEnabled(tcMain->indexOf(tab), true);
  // A recording that cannot be read is reported, but the transcript is still shown:
  // otherwise the memo would go on showing a turn of the previous document.
  if (settingsPage_->values().autoLoadAV) runCommand([this] { openRecordingOfTranscript(); });
  speakersPage_->fillFromDocument();
  memoTab_->fillSpeakerList(doc().speakers());
  turnEditor_->fillSpeakerMenus();
  chooseSpeller();
  session_->setCurrentTurn(lastTurnOf(session_->fileName()));
  showCurrentTurn();
  applyCommandStates();
  showStartScreen();
  footer_->showTurnCount(session_->turnCount());
}

void CorrectorWindow::runCommand(const std::function<void()>& commando) {
  runGuarded(dialogs, this, commando);
}

void CorrectorWindow::connectCommand(QAction* actie, void (CorrectorWindow::*commando)()) {
  connect(actie, &QAction::triggered, this,
          [this, commando] { runCommand([this, commando] { (this->*commando)(); }); });
}

void CorrectorWindow::connectCommand(QAbstractButton* knop, void (CorrectorWindow::*commando)()) {
  connect(knop, &QAbstractButton::clicked, this,
          [this, commando] { runCommand([this, commando] { (this->*commando)(); }); });
}

void CorrectorWindow::logExpert(const QString& regel) { meExpert->appendPlainText(regel); }

void CorrectorWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Made taller by its minimum (a larger font): moved up so its bottom stays on the screen.
  if (event->oldSize().height() > 0 && event->size().height() > event->oldSize().height() &&
      event->size().height() == minimumHeight())
    liftOntoScreen();
}

bool CorrectorWindow::eventFilter(QObject* object, QEvent* event) {
  // Returned unaccepted, the override lets the window's Undo or Redo take the key.
  const QObject* memo = turnEditor_->transcription();
  if (object == memo && event->type() == QEvent::ShortcutOverride &&
      turnEditor_->leavesUndoKeyToWindow(static_cast<QKeyEvent*>(event)))
    return true;
  if (object == memo && takeFileDrag(event)) return true;
  if (object == memo && event->type() == QEvent::KeyPress)
    meTranscriptieKeyDown(static_cast<QKeyEvent*>(event));
  return QMainWindow::eventFilter(object, event);
}

const QStringList& CorrectorWindow::speakerMarks() const {
  return speakersPage_->marks();
}

int CorrectorWindow::defaultSpeakerRow() const {
  return speakersPage_->defaultRow();
}
