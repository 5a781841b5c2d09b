// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of the main window: tabs, settings, the turn view, footer and menu.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/version.h"
#include "platform/mediaPlayer.h"
#include "import/importFormats.h"
#include "workbench/commandTable.h"
#include "workbench/footer.h"
#include "workbench/listeningPanel.h"
#include "workbench/recordingPanel.h"
#include "workbench/waveformStrip.h"
#include "workbench/widgetHelpers.h"
#include "workbench/tableCells.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/speakersPage.h"
#include "workbench/correctorWindow.h"
#include "workbench/recoveryWriter.h"
#include "workbench/turnEditor.h"
#include "workbench/memoTab.h"
#include "workbench/turnShiftPanel.h"
#include "workbench/wordTranscriptTab.h"


// Builds the main window once: creates the pages, the footer, the timers and the menus, and
// connects their signals. The builders run in an order set by what each one dereferences, so a
// widget must exist before another takes it by reference or is connected to it. Menus come from
// the command and import tables, and choosing an entry leads back into the window through
// runCommand. Changes on the settings page reach the footer, the recovery timer, the memo and the
// speller through the connections made in connectSettings.
void CorrectorWindow::buildWindow() {
  showTitle();
  auto* centraal = new QWidget(this);
  auto* kolom = new QVBoxLayout(centraal);
  // Every line the frame does not take is a line of the memo at a large font.
  kolom->setContentsMargins(4, 2, 4, 2);
  kolom->setSpacing(2);
  tcMain = named(new QTabWidget(centraal), "tcMain");
  // The title beside the tabs rather than on a row of its own.
  laTitel =
      named(new QLabel(tr("Trelisso V%1").arg(QLatin1String(kTrelissoVersion)), tcMain), "laTitel");
  laTitel->setFont(largeBoldFont(laTitel));
  laTitel->setContentsMargins(8, 0, 8, 0);
  tcMain->setCornerWidget(laTitel, Qt::TopRightCorner);
  // Made before the memo tab, because buildMemoTab hands this page by reference to the listening
  // panel.
  settingsPage_ = new CorrectorSettingsPage(dialogs);
  buildMemoTab();

  // Needs the listening panel that buildMemoTab has just made; moved above that call, this would
  // dereference a pointer not yet set.
  recording_ = new RecordingPanel(player, *listening_);
  connect(recording_, &RecordingPanel::videoOpened, this, &CorrectorWindow::showVideo);
  // Sound other than WAV has its length once the player has opened it.
  connect(&player, &IMediaPlayer::mediaLoaded, this, [this] {
    // The player may finish opening while no transcript is open, and storeRecordingDuration goes
    // straight to the document without checking for one.
    if (hasTranscript()) storeRecordingDuration();
  });

  speakersPage_ = new SpeakersPage(*session_, dialogs);
  // Speaker names are shown in two places, the memo tab's list and the turn editor's menus; both
  // are refilled so that neither keeps an old name.
  connect(speakersPage_, &SpeakersPage::speakerListChanged, this, [this] {
    memoTab_->fillSpeakerList(doc().speakers());
    turnEditor_->fillSpeakerMenus();
  });

  tiExpert = named(new QWidget, "tiExpert");
  meExpert = named(new QPlainTextEdit(tiExpert), "meExpert");
  meExpert->setReadOnly(true);
  (new QVBoxLayout(tiExpert))->addWidget(meExpert);

  tiSchuiven = named(new QWidget, "tiSchuiven");
  QTableWidget* sgSchuiven =
      makeGrid(tiSchuiven, "sgSchuiven",
               {QStringLiteral("#"), tr("Recognised word"), tr("Start time"),
                tr("Duration"), tr("Transcription"), tr("Transcription"),
                tr("Start time"), tr("Duration"), tr("Score"),
                tr("Distance"), tr("Recognition-2"), tr("Speaker")});
  (new QVBoxLayout(tiSchuiven))->addWidget(sgSchuiven);

  wordTab_ = new WordTranscriptTab;

  // The tab widget becomes the parent of the pages made without one and deletes them with itself.
  // The code here finds tabs with indexOf, so the order of these lines sets only what the user
  // sees.
  tcMain->addTab(settingsPage_, tr("Settings"));
  tcMain->addTab(memoTab_, tr("Memo"));
  tcMain->addTab(recording_, tr("AV-Data"));
  tcMain->addTab(speakersPage_, tr("Speakers"));
  tcMain->addTab(tiExpert, tr("Expert"));
  tcMain->addTab(tiSchuiven, tr("Align"));
  tcMain->addTab(wordTab_, tr("Word Transcription"));
  // Until a transcript is open only Settings and Word Transcription can be used.
  for (QWidget* tab : {static_cast<QWidget*>(memoTab_), static_cast<QWidget*>(recording_), static_cast<QWidget*>(speakersPage_), tiExpert, tiSchuiven})
    tcMain->setTabEnabled(tcMain->indexOf(tab), false);
  // tabBarClicked also comes for a click on the tab already in front, which currentChanged would
  // not report.
  connect(tcMain->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
    if (index == tcMain->indexOf(memoTab_)) memoTab_->widenTextColumn();
  });
  // Stretch 1 gives the tabs all the spare height; the footer keeps its own.
  kolom->addWidget(tcMain, 1);
  footer_ = new Footer(centraal);
  kolom->addWidget(footer_);
  connect(recording_, &RecordingPanel::recordingMessage, footer_, &Footer::showRecordingMessage);
  setCentralWidget(centraal);

  // commandAction finds a command only after this call, so code that looks one up belongs below
  // it.
  buildMenu();
  recoveryTimer = named(new QTimer(this), "recoveryTimer");
  // One copy some time after a change; the next change asks for the next one.
  recoveryTimer->setSingleShot(true);
  connect(recoveryTimer, &QTimer::timeout, this, [this] { runCommand([this] { writeRecoveryCopy(); }); });
  recoveryWriter_ = new RecoveryWriter(this);
  connect(recoveryWriter_, &RecoveryWriter::finished, this, &CorrectorWindow::recoveryCopyWritten);
  recoverySlices_ = named(new QTimer(this), "recoverySlices");
  // Single shot as well: another slice follows only when the timer is started again.
  recoverySlices_->setSingleShot(true);
  connect(recoverySlices_, &QTimer::timeout, this, [this] { runCommand([this] { takeRecoverySlice(); }); });
  connect(listening_, &ListeningPanel::playingChanged, turnEditor_, &TurnEditor::setPlaying);
  connect(listening_, &ListeningPanel::logLine, this, &CorrectorWindow::logExpert);
  // Comes after the footer and the turn editor are made: connecting to a null receiver only prints
  // a warning and leaves the setting without effect.
  connectSettings();
  buildEditingCommands();  // memo menu, glue menu, turn shift, Restructure, speaker table
  buildUndo();
  buildShortcuts();        // the memo's keys, pedal keys
  buildStartScreen();
}

// The order follows the dependencies: the find bar is put into the turn editor, the listening
// panel takes the editor's transcription field, and MemoTab takes the editor and both panels by
// reference.
void CorrectorWindow::buildMemoTab() {
  turnEditor_ = new TurnEditor(*session_, dialogs);
  connect(turnEditor_, &TurnEditor::logLine, this, &CorrectorWindow::logExpert);
  connect(turnEditor_, &TurnEditor::turnShown, this, &CorrectorWindow::followTurnShown);
  // The window's eventFilter gets the memo's events before the memo itself does.
  turnEditor_->transcription()->installEventFilter(this);
  buildFindBar();
  listening_ = new ListeningPanel(*session_, player, *settingsPage_, turnEditor_->transcription(), dialogs);
  // The waveform strip stands above the transcription.
  turnEditor_->insertAboveTranscription(listening_->waveform());
  turnShift_ = new TurnShiftPanel(*session_, dialogs);
  memoTab_ = new MemoTab(*turnEditor_, *listening_, *turnShift_, player.videoWidget());
}

// Works in two passes: first the menus, kept by name, then the commands, each put into the menu it
// names. The order in the bar therefore follows the command table, and a menu without commands
// never enters the bar.
void CorrectorWindow::buildMenu() {
  QHash<QString, QMenu*> menus;
  for (const CommandMenu& m : commandMenus()) {
    auto* menu = named(new QMenu(QCoreApplication::translate("Command", m.title), this), m.name);
    menu->menuAction()->setObjectName(QLatin1String(m.name));
    menus.insert(QLatin1String(m.name), menu);
  }
  const QSettings bewaard(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
  // A menu takes its place in the bar with its first entry.
  QSet<QMenu*> geplaatst;
  for (const Command& c : commandTable()) {
    auto* actie = named(new QAction(QCoreApplication::translate("Command", c.text), this), c.name);
    // An unknown or empty menu name gives nullptr, and the command then stands in the bar itself.
    QMenu* menu = menus.value(QLatin1String(c.menu));
    if (!menu) {
      menuBar()->addAction(actie);
    } else {
      if (!geplaatst.contains(menu)) {
        geplaatst.insert(menu);
        // The QMenu does not carry the inMenuBar flag, so its table entry is looked up again by
        // name. A menu without the flag is still filled, but stays out of the bar.
        const bool inBalk = std::any_of(commandMenus().begin(), commandMenus().end(), [&](const CommandMenu& m) {
          return m.inMenuBar && menu->objectName() == QLatin1String(m.name);
        });
        if (inBalk) menuBar()->addMenu(menu);
      }
      menu->addAction(actie);
    }
    // A pedal's key of one's own comes on top of the usual keys.
    const QKeySequence eigen(
        c.pedal ? bewaard.value(QStringLiteral("shortcuts/") + QLatin1String(c.name)).toString() : QString(),
        QKeySequence::PortableText);
    // With F4 in the table and F9 stored, both keys work, and the menu shows F4 because it is
    // first. With nothing stored, the table's keys stand alone.
    actie->setShortcuts(eigen.isEmpty() ? c.keys : c.keys + QList<QKeySequence>{eigen});
    // Copied because the action is triggered long after the loop variable has gone.
    const auto run = c.run;
    connect(actie, &QAction::triggered, this, [this, run] { runCommand([this, run] { run(*this); }); });
  }
  // The hash ends with this method; the menus needed later are kept in fields.
  miOpen = menus.value(QStringLiteral("miOpen"));
  miOpen->insertSeparator(commandAction("miExit"));
  // The recognizer results the import table knows head the Open menu.
  for (const ImportFormat& formaat : importFormats()) {
    auto* actie = named(new QAction(QCoreApplication::translate("ImportFormats", formaat.menuText), this), formaat.menuEntry);
    // Each entry goes directly before miOpenXML, so formats A and B end up as A, B, miOpenXML, in
    // table order.
    miOpen->insertAction(commandAction("miOpenXML"), actie);
    // The action keeps this pointer for as long as it lives, so the import table must stay in
    // place and not be a temporary list.
    const ImportFormat* f = &formaat;
    connect(actie, &QAction::triggered, this, [this, f] { runCommand([this, f] { importFromMenu(*f); }); });
  }
  miRestructure = menus.value(QStringLiteral("miRestructure"));
  miSave = menus.value(QStringLiteral("miSave"));
  miEdit = menus.value(QStringLiteral("miEdit"));
  pmGlue = menus.value(QStringLiteral("pmGlue"));

  saveFilters = {tr("xml-file (*.xml)"), tr("srt-file (*.srt)"),
                 tr("txt-file (*.txt)"), tr("All files (*)")};
}

// Searches only the window's own children, which is why the actions above are made with the window
// as parent. A name that no action bears gives nullptr.
QAction* CorrectorWindow::commandAction(const char* naam) const {
  return findChild<QAction*>(QLatin1String(naam), Qt::FindDirectChildrenOnly);
}

void CorrectorWindow::connectSettings() {
  connect(settingsPage_, &CorrectorSettingsPage::expertModeChanged, this, [this] { showExpertMode(); });
  connect(settingsPage_, &CorrectorSettingsPage::charsPerTurnChanged, footer_, &Footer::showCharsPerTurn);
  connect(settingsPage_, &CorrectorSettingsPage::recoverySecondsChanged, this, [this](int seconden) {
    // Stopping first makes 0 switch the copies off. Otherwise the wait starts afresh with the new
    // length, 60 giving 60000 ms, but only if there are unsaved changes that no copy holds yet.
    recoveryTimer->stop();
    if (session_->isModified() && changedSinceCopy_ && seconden > 0) recoveryTimer->start(seconden * 1000);
  });
  connect(settingsPage_, &CorrectorSettingsPage::fontSizeChanged, this, [this] { applyMemoFont(); });
  connect(settingsPage_, &CorrectorSettingsPage::doubtPercentChanged, turnEditor_, &TurnEditor::setDoubtThreshold);
  connect(settingsPage_, &CorrectorSettingsPage::spellLanguageChanged, this, [this] { chooseSpeller(); });
  // Reset settings: the window's place and size go back too.
  connect(settingsPage_, &CorrectorSettingsPage::settingsReset, this, [this] { placeAtStartSize(); });
}

// Reads the size from the settings page on each call, so it needs no argument and can also be
// called without a signal.
void CorrectorWindow::applyMemoFont() {
  turnEditor_->applyFont(settingsPage_->values().fontSize, memoTab_);
}

