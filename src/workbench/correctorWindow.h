// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <span>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "import/importFormats.h"
#include "platform/transcriptLock.h"
#include "transcript/documentBytes.h"
#include "transcript/transcriptDocument.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/transcriptSteps.h"

class IDialogs;
class TranscriptReadAhead;
class IMediaPlayer;
class QAbstractButton;
class QAction;
class QKeyEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QUndoCommand;
struct ExportFormat;
class SearchReplaceDialog;
class WaveformStrip;
class FindBar;
class Speller;
class Footer;
class CorrectorSettingsPage;
class SpeakersPage;
class ListeningPanel;
class StartView;
class TurnEditor;
class MemoTab;
class TurnShiftPanel;
class WordTranscriptTab;
class RecordingPanel;
struct MediaState;
struct Settings;
class PeakDecoder;
class RecoveryWriter;

struct Command;

// The corrector's main window: the transcript session, the menus made from the command
// table, and the parts that own their widgets (the Settings and Speakers tabs, the Memo
// tab's frame, the turn editor, the turn shift, the listening and recording panels, the
// start view, the Word tab, the footer). Widgets carry their field name as object name, so tests find them by name.
//
// What is still the window's own is split over files named correctorWindow_<part>.cpp, one
// per capability: correctorWindow.cpp (creation, start state, expert mode, loading a
// transcript), _layout (widgets, menus), _files (open, import, save, exit), _turnView
// (what follows the turn shown), _media (the AV
// file and its report), _editing (memo keys, glue, restructure),
// _searchReplace, _exports, _commandStates (what each command needs to be enabled and
// shown), _shortcuts (memo and pedal keys, the key list), _undo (the Edit menu and typing
// steps), _startScreen (dropped and given files) and _recovery (the recovery copy,
// re-import questions). Its dialogs live in dialogs/.
class CorrectorWindow : public QMainWindow {
  Q_OBJECT
  // The command table names the handlers.
  friend std::span<const Command> commandTable();

 public:
  // The dialogs and the player must outlive the window.
  CorrectorWindow(IDialogs& dialogs, IMediaPlayer& player, QWidget* parent = nullptr);
  ~CorrectorWindow() override;

  // Opens a transcript XML, or imports a recognizer result as the menu would; used for
  // the file named on the command line, which `vooruit` may have read already. Errors
  // are shown, not thrown.
  void openAtStart(const QString& pad, TranscriptReadAhead* vooruit = nullptr);

  // ---- What the window holds, read-only. Widgets and parts are found by object name.
  // The open transcript: document, current turn, file, history, unsaved state.
  const TranscriptSession& session() const { return *session_; }
  // The recording opened for playback.
  const MediaState& media() const;
  // The Settings tab's values in use.
  const Settings& settings() const;
  // The known speaker marks ("[SP_1 - Jan]"), made from the speaker table; restructuring,
  // saving and the FA export use them.
  const QStringList& speakerMarks() const;
  // The speaker table's default row, or -1.
  int defaultSpeakerRow() const;
  // The transcripts opened last, newest first, at most ten.
  QStringList recentFiles() const;
  // The file last imported in a format; empty before the first.
  QString importSource(ImportFormat::Kind soort) const {
    const auto it = importSources_.find(soort);
    return it == importSources_.end() ? QString() : it->second;
  }
  // The search-and-replace dialog while it is open, else nullptr.
  SearchReplaceDialog* openSearchReplaceDialog() const { return searchDialog_.data(); }

  // Offers to read the transcript again when another program changed its file; the
  // window asks so whenever it comes to the front.
  void checkTranscriptOnDisk();

  // Makes turn `index` (from 0) the current one and shows it.
  void showTurn(int index);
  // Shows the current turn again, or only its texts and times.
  void showCurrentTurn();
  void showTurnText();
  // Stores the memo's typing in the current turn.
  void storeTyping();
  // Adds toets to the command's usual keys (empty: takes the added key away) and
  // remembers it; a key in use elsewhere is refused with a message.
  void assignPedalKey(const QString& naam, const QKeySequence& toets);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // ---- The handlers of the command table and of buttons (commandTable.cpp)
  // A file given by the user (dropped, chosen on the start screen): a transcript opens,
  // a recognizer result is imported with the current settings, a recording is opened
  // for the open transcript (_startScreen).
  void openGivenFile(const QString& pad);
  void btStartImportClick();
  // File commands (_files)
  void miOpenXMLClick();
  // An import format's entry of the Open menu.
  void importFromMenu(const ImportFormat& formaat);
  void miSaveXMLClick();
  void miSaveAsClick();
  void miExitClick();
  void miAboutClick();
  void miUserGuideClick();
  void miOpenSoundfileClick();
  void miOpenVideofileClick();
  // Turn view (_turnView)
  // Playback, times and the turn count follow the turn the editor shows.
  void followTurnShown();
  // The turn a transcript was left at (0 when unknown or gone), and forgetting it.
  int lastTurnOf(const QString& transcript) const;
  static void forgetLastTurn(const QString& transcript);
  // Keys (_shortcuts): the "Keyboard shortcuts" list, command and keys as the menus show them.
  QList<std::pair<QString, QString>> shortcutList() const;
  void miShortcutsClick();
  // Subtitles and exports (_subtitles, _exports)
  void miSubtitlesClick();
  void miExportVTTClick();
  void miExportDOCXClick();
  void miExportJSONClick();
  void miFAexportClick();
  void miExportWordClick();
  // Editing (_editing), search and replace (_searchReplace)
  // Key commands of the transcription memo; the memo still receives the key.
  void meTranscriptieKeyDown(QKeyEvent* toets);
  void miZoekVervangClick();
  void miGluePrevClick();
  void miGlueNextClick();
  // Splits the current turn where the memo's caret is (_editing).
  void miSplitTurnClick();
  // Find and Go to a time (_find)
  void buildFindBar();
  void miFindClick();
  void miGoToTimeClick();
  void findNext(bool backward);
  void goToTime(const QString& time);
  // Selects the next word the recognizer doubted and plays it with a little before.
  void nextDoubtfulWord();
  // The speller of the Settings tab's language, or the transcript's (_find).
  void chooseSpeller();
  std::shared_ptr<Speller> speller_;
  FindBar* findBar_ = nullptr;
  void miRestructureClick();
  void miDeleteEmptyTurnsClick();
  void miMakeTurnPerSpeakerClick();
  void miGlueSameSpeakersClick();
  // Undo and redo of the document's steps (_undo)
  void miUndoClick();
  void miRedoClick();
  void buildWindow();
  void buildMemoTab();
  void buildMenu();
  void connectSettings();

  // Reads the document at pad into the container; a failed read leaves the container
  // (and its name) as it was.
  // `vooruit`: what was read for pad at start, when it was.
  void readDocument(const QString& pad, TranscriptReadAhead* vooruit = nullptr);
  // Reads the transcript at pad and fills the window; the document's name changes only
  // when the read succeeds.
  // False when the user stopped it (at the recovery or the lock question).
  bool openTranscript(const QString& pad, TranscriptReadAhead* vooruit = nullptr);
  // The title names the transcript and marks unsaved changes the platform's way.
  void showTitle();
  // Fills every view from the document in the container.
  void fillViews();
  // Tidies the turns and writes the document to pad, which becomes its name; false when
  // nothing was written (the user stopped it at a question).
  bool saveTo(const QString& pad);
  // Unsaved typing is saved (auto save) or asked about; false when a save failed.
  bool settleUnsavedChanges();
  // Imports a recognizer result aside, then opens the transcript it wrote. Where the
  // format uses the turn settings (JSON, SRT) the characters-per-turn settings go along,
  // expert mode is switched off and the footer names the source.
  void importFile(const QString& pad, const ImportFormat& formaat);
  void applyMemoFont();

  // Editing commands, speakers, search and replace
  void buildEditingCommands();
  void placeRestructureMenu();
  void glue(int (*lijm)(TranscriptDocument&, int));
  // Runs restructuring steps as one step of the history; stappen returns the turn
  // current afterwards.
  void restructure(const QString& naam, const std::function<int(TranscriptDocument&, int)>& stappen);

  // ---- Exports (_exports): a row of the export table written where the user chooses;
  // gewoneLijst: offered in the save dialog's usual list rather than on its own.
  void exportAs(const char* sleutel, bool gewoneLijst);
  QString chooseExportFile(const ExportFormat& formaat, bool gewoneLijst);

  // ---- The recording (_media): opening it from the menu, a given file or the transcript
  void openRecordingOfTranscript();
  void openMediaFromMenu(bool video);
  void openMediaFile(const QString& pad, bool video);
  // The recording's length, once known, into the document; true when it changed.
  bool storeRecordingDuration();
  // The player opened a video: its column, bar and tab.
  void showVideo(int breedte, qint64 duurMs);
  bool videoFromMenu_ = false;

  // ---- State
  TranscriptSession* session_ = nullptr;
  Footer* footer_ = nullptr;
  CorrectorSettingsPage* settingsPage_ = nullptr;
  SpeakersPage* speakersPage_ = nullptr;
  ListeningPanel* listening_ = nullptr;
  StartView* startScreen_ = nullptr;
  TurnEditor* turnEditor_ = nullptr;
  RecordingPanel* recording_ = nullptr;
  TranscriptDocument& doc() { return session_->document(); }
  const TranscriptDocument& doc() const { return session_->document(); }
  std::map<ImportFormat::Kind, QString> importSources_;
  WordTranscriptTab* wordTab_ = nullptr;

  // ---- Unsaved state and the recovery copy (_recovery)
  // The title's mark and the recovery timer follow the unsaved state.
  void followModified(bool modified);
  static QString recoveryPathFor(const QString& transcript);
  // Takes the document's bytes, a slice of turns at a time, and hands them to the writer.
  void writeRecoveryCopy();
  void takeRecoverySlice();
  void recoveryCopyWritten(const QString& pad, const QString& waarom);
  // Drops a copy whose bytes are still being taken.
  void stopRecoveryCopy();
  // Removes the recovery copy of transcript (saved, declined or replaced by an import).
  void discardRecoveryCopy(const QString& transcript);
  enum class RecoveryAnswer { None, Restore, Cancel };
  // Asks about a recovery copy of transcript newer than it; Discard removes the copy.
  RecoveryAnswer offerRecovery(const QString& transcript);
  // The transcript an import would write exists: replace it (the import keeps a .bak),
  // open it instead, or stop. True when the import should go on.
  bool mayReplaceByImport(const QString& target);
  QTimer* recoveryTimer = nullptr;
  QTimer* recoverySlices_ = nullptr;
  RecoveryWriter* recoveryWriter_ = nullptr;
  DocumentBytes recoveryBytes_;
  bool changedSinceCopy_ = false;
  bool copyWanted_ = false;  // the timer came while a copy was being written

  // ---- Other writers (_otherWriters): the lock beside the transcript, its file's changes
  enum class LockAnswer { Open, ReadOnly, Cancel };
  // The transcript at pad is open in another window or program: asks whether to open it
  // read-only, anyway, or not at all.
  LockAnswer settleLock(const QString& pad);
  // The transcript at pad was read or written: its lock and what its file holds now.
  void holdTranscript(const QString& pad, bool readOnly);
  // Before writing the transcript's own file: refused while read-only, asked when another
  // program changed it. Returns the path to write (another name may be chosen), or
  // empty to write nothing.
  QString pathToSave(const QString& pad);
  // Keeps unsaved corrections in a file beside the transcript before it is read again;
  // returns its path.
  QString keepUnsavedCorrections();
  TranscriptLock lock_;
  std::optional<DiskStamp> declinedDisk_;  // a change on disk the user chose to keep their version over
  bool checkingDisk_ = false;

  // ---- Keys (_shortcuts): the memo's keys, the pedal keys
  void buildShortcuts();
  void buildPedalKeys();
  QGroupBox* gbPedalKeys = nullptr;

  // ---- Start state and document (correctorWindow.cpp)
  void setStartState();
  void showExpertMode();
  // True once a transcript has been read; commands that need a document check it.
  bool hasTranscript() const { return session_->isOpen(); }
  // Enables and shows every command by what it needs (correctorWindow_commandStates.cpp).
  void applyCommandStates();

  // ---- Widgets (correctorWindow_layout.cpp)
  QTabWidget* tcMain = nullptr;
  MemoTab* memoTab_ = nullptr;
  QWidget* tiExpert = nullptr;
  QWidget* tiSchuiven = nullptr;
  QLabel* laTitel = nullptr;

  // Menu
  QMenu* miOpen = nullptr;
  QMenu* miRestructure = nullptr;
  QMenu* miSave = nullptr;


  TurnShiftPanel* turnShift_ = nullptr;

  QPlainTextEdit* meExpert = nullptr;

  QMenu* pmGlue = nullptr;  // on the turn number, the navigation bar and the video bar
  // "Restructure" as an entry that can be chosen: in the menu bar outside expert mode,
  // first in the Restructure submenu in expert mode.
  QAction* miRestructureAlles = nullptr;
  // The open search-and-replace dialog; it lives for one command.
  QPointer<SearchReplaceDialog> searchDialog_;

  // ---- Start screen, dropped files, recent files (_startScreen)
  void buildStartScreen();
  // The start screen while no transcript is open, the turn view once one is.
  void showStartScreen();
  void openRecent(const QString& pad);
  // Accepts a drag of local files and opens the first one dropped; false for others.
  bool takeFileDrag(QEvent* event);

  // ---- The window's place and splitters, remembered (_settings)
  // Reads what the last run remembered and remembers every later change.
  void loadSettings();
  void saveWindowLayout();
  void keepOnScreen();
  void liftOntoScreen();
  // The window's start size: the screen's width less 100, most of its height.
  void placeAtStartSize();

  // ---- Undo (_undo)
  void buildUndo();
  void updateUndoActions();
  // Undoes (back) or redoes one step after storing the memo's typing as a step.
  void stepThroughHistory(bool back);
  // The views follow a change of the document.
  void followChange(int turn, ChangeScope scope, bool fromHistory);
  // A new document: no history, and the limits of the settings.
  void startUndoHistory();
  QMenu* miEdit = nullptr;

  // ---- Shared plumbing
  // Runs a command; a TrelissoError (or any other exception) ends it and is shown in
  // an error box, so no exception crosses the event loop.
  void runCommand(const std::function<void()>& commando);
  // The action of a command of the command table.
  QAction* commandAction(const char* naam) const;
  // Connects a menu entry or button to a command run through runCommand.
  void connectCommand(QAction* actie, void (CorrectorWindow::*commando)());
  void connectCommand(QAbstractButton* knop, void (CorrectorWindow::*commando)());
  // Appends one line to the Expert log.
  void logExpert(const QString& regel);

  // The open dialog with the entry kies chosen; an empty result means cancelled.
  QString chooseFileToOpen(const QString& kies);
  // The save dialog: the usual filter list, the entry last chosen and the default
  // extension persist between uses as in one dialog object.
  QStringList saveFilters;
  int saveFilterIndex = 1;
  QString saveDefaultExt;
  QString chooseFileToSave(const QString& voorstel);

  IDialogs& dialogs;
  IMediaPlayer& player;
};
