#include "workbench/mainTrelisso.h"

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
#include "subtitles/srtWriter.h"
#include "transcript/readAhead.h"
#include "transcript/timeCode.h"

TformTrelisso::TformTrelisso(IDialogs& dialogs_, IMediaPlayer& player_, QWidget* parent)
    : QMainWindow(parent), dialogs(dialogs_), player(player_) {
  setObjectName(QStringLiteral("formTrelisso"));
  setWindowIcon(programIcon(QStringLiteral("trelisso")));
  zetGetalFormaat();
  srt = std::make_unique<TSrtWriter>();
  cxml = std::make_unique<TCXMLfile>();
  buildWindow();
  connectPlayback();
  zetBeginToestand();

  settings_.doeVerruim = false;
  spCharLengte->setEnabled(false);
  cbVerruim->setChecked(false);
  settings_.aantalChars = spCharLengte->value();
  laChars->setText(QStringLiteral("%1 characters per turn").arg(settings_.aantalChars));
  laSenR->clear();
  laNofT->clear();
  laRinT->clear();
  loadSettings();
}

TformTrelisso::~TformTrelisso() {
  // The children outlive this part of the window: their last signals must not reach it.
  meTranscriptie->disconnect(this);
  undoStack_->disconnect(this);
  // A key field that has the focus reports "editing finished" as it goes.
  for (QKeySequenceEdit* veld : findChildren<QKeySequenceEdit*>()) veld->disconnect(this);
}

void TformTrelisso::zetBeginToestand() {
  placeAtStartSize();
  settings_.terugTijd = 1500;
  sbTerugtijd->setValue(1500);
  settings_.fontGrootte = 14;
  sbFontSize->setValue(14);

  media_.fnAV.clear();
  media_.wavGeladen = false;
  media_.videoGeladen = false;
  setModified(false);

  const QList<int> hoogtes = spMemos->sizes();
  if (hoogtes.size() == 2 && hoogtes[0] + hoogtes[1] > 0) {
    const int gemiddeld = int(rondAf((meHerkenning->height() + meTranscriptie->height()) / 2.0));
    spMemos->setSizes({gemiddeld, std::max(0, hoogtes[0] + hoogtes[1] - gemiddeld)});
  }
  meHerkenning->clear();
  meTranscriptie->clear();
  applyMemoFont();

  for (QToolButton* knop : {btPlayStop, btReplay, btFF, btFB})
    setButtonLook(knop, QStringLiteral("ellipseseditbutton"));

  settings_.autoLoadAV = true;
  cbAutoLoadAV->setChecked(true);
  cbGlueTurns->setChecked(true);
  settings_.expertMode = false;
  cbExpertmode->setChecked(false);

  spkSelect = -1;
  spkDefault = -1;

  laXMLfile->clear();
  laAVfile->clear();
  laChars->clear();

  settings_.shiftTijd = 4000;
  sbShiftTijd->setValue(4000);

  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), false);
  toonExpertmode();
  tcMain->setCurrentWidget(tiMemo);
}

void TformTrelisso::toonExpertmode() {
  const bool E = settings_.expertMode;
  // Wide enough in expert mode for all five columns of the word grid.
  setColumnWidth(paLinks, E ? 470 : 220);
  tcSupport->setCurrentWidget(E ? tiRecognition : tiSpeakers);

  applyCommandStates();
  meHerkenning->setVisible(E);
  if (spMemos->count() > 1) spMemos->handle(1)->setVisible(E);
  tcMain->setTabVisible(tcMain->indexOf(tiSchuiven), E);
  tcMain->setTabVisible(tcMain->indexOf(tiExpert), E);
  tcSupport->setTabVisible(tcSupport->indexOf(tiRecognition), E);
  gbTurnShift->setVisible(E);

  cbVerruim->setEnabled(E);
  if (!E) {
    cbVerruim->setChecked(false);
    spCharLengte->setEnabled(false);
  }
}

void TformTrelisso::readDocument(const QString& pad, TranscriptReadAhead* vooruit) {
  // The container keeps its document when the name does not exist; say so instead of
  // showing the old document under the new name.
  if (!QFileInfo::exists(pad)) throw FileError(QStringLiteral("File not found: %1").arg(pad));
  const QString oudeNaam = cxml->cxmlFilenaam;
  try {
    cxml->cxmlFilenaam = pad;
    if (!vooruit || !vooruit->handOver(pad, *cxml)) cxml->leesCXMLfile(pad);
  } catch (...) {
    cxml->cxmlFilenaam = oudeNaam;
    throw;
  }
}

bool TformTrelisso::openTranscript(const QString& pad, TranscriptReadAhead* vooruit) {
  const RecoveryAnswer herstel = offerRecovery(pad);
  if (herstel == RecoveryAnswer::Cancel) return false;
  if (herstel == RecoveryAnswer::Restore) {
    readDocument(recoveryPathFor(pad));
    // The corrections belong to the transcript: saving writes them there.
    cxml->cxmlFilenaam = QFileInfo(pad).filePath();
  } else {
    readDocument(pad, vooruit);
  }
  startUndoHistory();
  // Changes to the previous document were saved or declined before it was replaced;
  // restored corrections are unsaved until the user saves them.
  setModified(herstel == RecoveryAnswer::Restore);
  fillViews();
  rememberRecent(cxml->cxmlFilenaam);
  return true;
}

void TformTrelisso::showTitle() {
  static const QString naam = QStringLiteral("Correction of the Whisper-results");
  setWindowTitle(hasTranscript() ? fileNamePart(cxml->cxmlFilenaam) + QStringLiteral("[*] - ") + naam : naam);
}

void TformTrelisso::miAboutClick() {
  dialogs.showInfo(
      this, QStringLiteral("About Trelisso"),
      aboutText(QStringLiteral("Trelisso"),
                QStringLiteral("Corrects the transcripts of the Whisper and WhisperX speech recognizers."),
                qtLibrary() + QList<UsedLibrary>{kGStreamer, kPugixml, kSimdjson}));
}

void TformTrelisso::fillViews() {
  transcriptLoaded_ = true;
  showTitle();
  for (QWidget* tab : {tiMemo, tiSoundData, tiSprekers, tiExpert, tiSchuiven})
    tcMain->setTabEnabled(tcMain->indexOf(tab), true);
  // A recording that cannot be read is reported, but the transcript is still shown:
  // otherwise the memo would go on showing a turn of the previous document.
  if (settings_.autoLoadAV) runCommand([this] { laadAVuitTranscriptie(); });
  vulSprekersTabel();
  vulSprekersZijlijst();
  maakSprekerMenus();
  currentTurn_ = 0;
  toonTurn();
  applyCommandStates();
  showStartScreen();
  laNofT->setText(QStringLiteral("Number of turns is: %1").arg(cxml->turnCount()));
}

void TformTrelisso::runCommand(const std::function<void()>& commando) {
  try {
    commando();
  } catch (const TrelissoError& fout) {
    dialogs.showError(this, QStringLiteral("Trelisso"), fout.message());
  } catch (const std::exception& fout) {
    dialogs.showError(this, QStringLiteral("Trelisso"), QString::fromLocal8Bit(fout.what()));
  }
}

void TformTrelisso::connectCommand(QAction* actie, void (TformTrelisso::*commando)()) {
  connect(actie, &QAction::triggered, this,
          [this, commando] { runCommand([this, commando] { (this->*commando)(); }); });
}

void TformTrelisso::connectCommand(QAbstractButton* knop, void (TformTrelisso::*commando)()) {
  connect(knop, &QAbstractButton::clicked, this,
          [this, commando] { runCommand([this, commando] { (this->*commando)(); }); });
}

void TformTrelisso::logExpert(const QString& regel) { meExpert->appendPlainText(regel); }

void TformTrelisso::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (footerDivided_) return;
  footerDivided_ = true;
  // The file names get three ninths, the counts one, the search results the rest.
  const int W = paFooterLinks->width() + paFooterMidden->width() + paFooterRechts->width();
  const int c = int(rondAf(W / 9.0));
  paFooterLinks->setFixedWidth(3 * c);
  // The counts: at least their ninth, wider whenever a number needs it (the layout's
  // minimum follows the labels' texts), never cut.
  if (auto* lagen = qobject_cast<QBoxLayout*>(paFooterMidden->layout())) lagen->addStrut(c);
  if (auto* rij = qobject_cast<QBoxLayout*>(paFooterMidden->parentWidget()->layout()))
    rij->setStretchFactor(paFooterMidden, 0);
}

void TformTrelisso::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Made taller by its minimum (a larger font): moved up so its bottom stays on the screen.
  if (event->oldSize().height() > 0 && event->size().height() > event->oldSize().height() &&
      event->size().height() == minimumHeight())
    liftOntoScreen();
}

bool TformTrelisso::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::Resize && paFooterLinks && object == paFooterLinks->parentWidget()) {
    auto* footer = static_cast<QWidget*>(object);
    const bool heel = footer->height() >= footer->sizeHint().height();
    for (QLabel* regel : {laXMLfile, laAVfile, laChars, laNofT, laSenR, laRinT}) regel->setVisible(heel);
  }
  // Returned unaccepted, the override lets the window's Undo or Redo take the key.
  if (object == meTranscriptie && event->type() == QEvent::ShortcutOverride &&
      windowTakesUndoKey(static_cast<QKeyEvent*>(event)))
    return true;
  if (object == meTranscriptie && takeFileDrag(event)) return true;
  if (object == meTranscriptie && event->type() == QEvent::KeyPress)
    meTranscriptieKeyDown(static_cast<QKeyEvent*>(event));
  return QMainWindow::eventFilter(object, event);
}
