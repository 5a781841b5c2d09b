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
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "import/importFormats.h"
#include "transcript/spokenWords.h"
#include "transcript/transcriptDocument.h"
#include "transcript/wavHeader.h"
#include "workbench/dialogs/searchReplaceDialog.h"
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
class QUndoStack;
class TSrtWriter;
class TformSpeakers;
class TformZoekVervang;
class WaveformStrip;
class PeakDecoder;
struct WordSpan;

// The corrector's main window. It owns the one transcript container and the one
// subtitle object for as long as the program runs; every command acts on them.
// Widgets carry their field name as object name, so tests find them by name.
//
// The window is split over files named mainTrelisso_<part>.cpp, one per capability:
// mainTrelisso.cpp (creation, start state, expert mode, loading a transcript), _layout
// (widgets), _files (open, import, save, exit), _turnView (current turn and navigation),
// _speakerViews and _speakerTable (speakers), _playback and _media (playing turns, the
// AV file), _editing (memo keys, turn shift, glue, restructure), _searchReplace,
// _subtitles, _exports, _commandStates (what each command needs to be enabled and
// shown) and _recovery (unsaved state, the recovery copy, re-import questions). Its
// separate dialogs live in dialogs/.
class TformTrelisso : public QMainWindow {
  Q_OBJECT
 public:
  // The dialogs and the player must outlive the window.
  TformTrelisso(IDialogs& dialogs, IMediaPlayer& player, QWidget* parent = nullptr);
  ~TformTrelisso() override;

  // Opens a transcript XML, or imports a recognizer result as the menu would; used for
  // the file named on the command line, which `vooruit` may have read already. Errors
  // are shown, not thrown.
  void openBestand(const QString& pad, TranscriptReadAhead* vooruit = nullptr);
  // A file given by the user (dropped, chosen on the start screen): a transcript opens,
  // a recognizer result is imported with the current settings, a recording is opened
  // for the open transcript (_startScreen).
  void openGivenFile(const QString& pad);
  void btStartImportClick();
  // The transcripts opened last, newest first, at most ten.
  QStringList recentFiles() const;

  // ---- What the window holds, read-only. Widgets are found by object name.
  const TCXMLfile& document() const { return *cxml; }
  // The document's file: where Save writes; empty before a transcript is open.
  const QString& transcriptPath() const { return cxml->cxmlFilenaam; }
  bool isModified() const { return isModified_; }
  int currentTurn() const { return currentTurn_; }
  // The turn the memo shows, or none.
  IXMLTurn currentTurnHandle() const {
    return currentTurn_ >= 0 && currentTurn_ < cxml->turnCount() ? cxml->deDialoog.turn(currentTurn_) : IXMLTurn();
  }
  // The kinds of AV file, told by the extension: WAV (header read), other sound, video.
  enum class MediaKind { None, Wav, Sound, Video };
  // The recording opened for playback.
  struct MediaState {
    QString fnAV;
    bool wavGeladen = false;
    bool videoGeladen = false;
    // 64 bits: WAV data lengths are unsigned 32-bit, up to 4 GB.
    qint64 numBytes = 0;
    qint64 numSamples = 0;
    qint64 numMSec = 0;
    qint32 videoBreedte = 0;
    qint32 videoHoogte = 0;
  };
  const MediaState& media() const { return media_; }
  // The Settings tab's values in use.
  struct Settings {
    int aantalChars = 250;
    bool doeVerruim = false;
    bool autoLoadAV = true;
    bool expertMode = false;
    qint64 shiftTijd = 4000;
    qint32 terugTijd = 1500;
    qint32 fontGrootte = 14;
    int recoverySeconds = 30;  // how often a recovery copy is written; 0: never
    int undoSteps = 100;       // steps kept for undo; bounds the memory of long sessions
  };
  const Settings& settings() const { return settings_; }
  // The known speaker marks ("[SP_1 - Jan]"), made from the speaker table; restructuring,
  // saving and the FA export use them.
  const QStringList& speakerMarks() const { return lijstSprekers; }
  // The speaker table's default row, or -1.
  int defaultSpeakerRow() const { return spkDefault; }

  // The file last imported in a format; empty before the first.
  const QString& importSource(ImportFormat::Kind soort) const { return importSources_.at(size_t(soort)); }
  // The search-and-replace dialog while it is open, else nullptr.
  TformZoekVervang* openSearchReplaceDialog() const { return formZoekVervang.data(); }

  // Makes turn `index` (from 0) the current one and shows it.
  void showTurn(int index);

  // ---- The commands of menus, buttons and keys
  // File commands (_files)
  void miOpenXMLClick();
  void miImportJSONClick();
  void miImportSRTClick();
  void miOpenCTMClick();
  void miSaveXMLClick();
  void miSaveAsClick();
  void miExitClick();
  void miAboutClick();

  // Turn view and navigation (_turnView)
  void toonTurn();
  void toonTurnTekst();
  void bewaarTurnTekst();
  void btPrev10Click();
  void btPrevClick();
  void btNextClick();
  void btNext10Click();
  void tiMemoClick();

  // Playing the current turn (_playback) and the AV file (_media)
  void speelTurn();
  void stopSpelen();
  void deTimerTimer();
  void btPlayStopClick();
  void btReplayClick();
  void btFBClick();
  void btFFClick();
  void tbSoundPositionChange();
  // The listening loop (_listening): speed, where playback is, playing a stretch.
  double playbackSpeed() const { return snelheid_; }
  void setPlaybackSpeed(double snelheid);
  void stepPlaybackSpeed(int stappen);
  // Where the current play stops, in ms: the turn's stop point or a chosen stretch's end.
  qint64 stopPointMs() const;
  // Plays from vanMs to totMs (the turn's stop point when negative).
  void playStretch(qint64 vanMs, qint64 totMs = -1);
  // The word lit in the memo as the one being spoken; empty when none.
  QString spokenWord() const;

  // Keys (_shortcuts): the commands of the menus "Turn" and "Listen" with their keys.
  struct KeyCommand {
    const char* naam;  // the action's object name
    const char* menu;  // "Turn" or "Listen"
    const char* tekst;
    QList<QKeySequence> toetsen;
    void (TformTrelisso::*commando)();
  };
  static const std::vector<KeyCommand>& keyCommands();
  // The keys the transcription memo handles itself (Ctrl+Q, Ctrl+P, Ctrl+F, Ctrl+S).
  static QList<QKeySequence> memoKeys();
  // The "Keyboard shortcuts" list: command and keys, as the menus show them.
  QList<std::pair<QString, QString>> shortcutList() const;
  void miFirstTurnClick();
  void miLastTurnClick();
  void miSlowerClick();
  void miFasterClick();
  void miShortcutsClick();
  // Adds toets to the command's usual keys (empty: takes the added key away) and
  // remembers it; a key in use elsewhere is refused with a message.
  void assignPedalKey(const QString& naam, const QKeySequence& toets);
  void miOpenSoundfileClick();
  void miOpenVideofileClick();

  // Subtitles and exports (_subtitles, _exports)
  void miSubtitlesClick();
  void miExportVTTClick();
  void miExportDOCXClick();
  void miFAexportClick();
  void miExportWordClick();

  // Editing (_editing), the speaker table (_speakerTable, dialogs/speakerDialog.h),
  // search and replace (_searchReplace)
  // Key commands of the transcription memo; the memo still receives the key.
  void meTranscriptieKeyDown(QKeyEvent* toets);
  void miMaakZinClick();
  void miVoegSprekerInClick();
  void miZoekVervangClick();
  void btShiftLeftClick();
  void btShiftRightClick();
  void miGluePrevClick();
  void miGlueNextClick();
  void miRestructureClick();
  void miDeleteEmptyTurnsClick();
  void miMakeTurnPerSpeakerClick();
  void miGlueSameSpeakersClick();

  // Undo and redo of the document's steps (_undo); the history of the open transcript.
  void miUndoClick();
  void miRedoClick();
  const QUndoStack& undoHistory() const { return *undoStack_; }

  // Every remembered setting back to its start value (_settings).
  void btResetSettingsClick();

  void btSpkNieuwClick();
  void sgSprekersCellClick(int rij);
  void btSpkDeleteClick();
  void btSaveAllSpeakersClick();
  void tiSprekersClick();

 signals:
  // Every remembered setting went back to its start value; whatever else the window
  // remembers reads its start values again.
  void settingsReset();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildSettingsTab();
  QWidget* buildMemoTab();
  QWidget* buildLeftColumn();
  QWidget* buildRightColumn();
  QWidget* buildSpeakersTab();
  QWidget* buildFooter();
  void buildMenu();
  void connectSettings();

  // Reads the document at pad into the container; a failed read leaves the container
  // (and its name) as it was.
  // `vooruit`: what was read for pad at start, when it was.
  void readDocument(const QString& pad, TranscriptReadAhead* vooruit = nullptr);
  // Reads the transcript at pad and fills the window; the document's name changes only
  // when the read succeeds.
  // False when the user stopped it (at the recovery question).
  bool openTranscript(const QString& pad, TranscriptReadAhead* vooruit = nullptr);
  // The title names the transcript and marks unsaved changes the platform's way.
  void showTitle();
  // Fills every view from the document in the container.
  void fillViews();
  // Tidies the turns and writes the document to pad, which becomes its name.
  void saveTo(const QString& pad);
  // Unsaved typing is saved (auto save) or asked about; false when a save failed.
  bool settleUnsavedChanges();
  // Imports a recognizer result aside, then opens the transcript it wrote. Where the
  // format uses the turn settings (JSON, SRT) the characters-per-turn settings go along,
  // expert mode is switched off and the footer names the source.
  void importFile(const QString& pad, const ImportFormat& formaat);
  void stepTurn(int (*stap)(int huidig, int n));
  void setPlayingColour(bool speelt);
  void applyMemoFont();
  void setColumnWidth(QWidget* kolom, int breedte);

  // Editing commands, speakers, search and replace
  void buildEditingCommands();
  void placeRestructureMenu();
  void playOrStop();
  void shiftTurn(int s);
  void glue(int (*lijm)(TCXMLfile&, int));
  void restructure(const QString& naam, const std::function<void()>& stappen);
  // The speaker dialog, created on first use, with its caption set.
  TformSpeakers* speakerDialog(const QString& titel);
  // Shows it window-modal; bijOK runs when it closes with OK.
  void showSpeakerDialog(std::function<void()> bijOK);
  void setSpeakerRow(int R);
  void updateSpeakerButtons();
  std::function<void()> onSpeakerDialogOk_;

  // ---- Views derived from the speakers (_speakerViews), the speaker table (_speakerTable)
  void vulSprekersTabel();
  void maakSprekerLijst();
  void vulSprekersZijlijst();
  void maakSprekerMenus();
  void kiesTurnSpreker(const QString& sprekerTekst);
  void voegSprekerMerkIn(const QString& sprekerTekst);
  void maakDefaultSpreker(int R);
  void wisDefaultKolom();

  // ---- Subtitles and exports
  void maakSubtitles();
  void bewaarSubtitles();
  void maakWordTranscript();

  // ---- Playback and the AV file (_playback, _media)
  // Sets a playback button's look: its icon and the "look" property tests read.
  static void setButtonLook(QToolButton* knop, const QString& stijl);
  void openAVfile(const QString& path);
  void laadAVuitTranscriptie();
  void connectPlayback();
  void openMediaFromMenu(bool video);
  void openMediaFile(const QString& pad, bool video);
  void readWavFile(const QString& pad);
  // Hands the file to the player; the report lines of soort follow when it has opened.
  void handToPlayer(const QString& pad, MediaKind soort);
  void mediaOpened();
  void mediaError(const QString& melding);
  // The report of a file, once per file as it is on disk.
  void appendAVReport(const QString& pad, const QStringList& regels);
  QSet<QString> reportedAV_;
  MediaKind pendingMediaKind_ = MediaKind::None;
  QString pendingMediaPath_;
  bool videoFromMenu_ = false;

  bool transcriptLoaded_ = false;
  bool footerDivided_ = false;

  // ---- State
  std::unique_ptr<TCXMLfile> cxml;
  int currentTurn_ = -1;  // the turn the memo shows, from 0; -1 for none
  std::unique_ptr<TSrtWriter> srt;
  // The header of the WAV file opened last, with its samples.
  WavHeader wavHeader;
  MediaState media_;
  Settings settings_;
  bool isModified_ = false;
  int spkSelect = -1;
  int spkDefault = -1;
  std::array<QString, 3> importSources_;  // by ImportFormat::Kind
  QString fnWord;
  QStringList deFAexport;
  QStringList deWord;
  QStringList lijstSprekers;
  bool faExportMade_ = false;  // "Export Word Transcript" works on an FA export

  // ---- Unsaved state and the recovery copy (_recovery)
  void setModified(bool modified);
  static QString recoveryPathFor(const QString& transcript);
  void writeRecoveryCopy();
  // Removes the recovery copy of transcript (saved, declined or replaced by an import).
  static void discardRecoveryCopy(const QString& transcript);
  enum class RecoveryAnswer { None, Restore, Cancel };
  // Asks about a recovery copy of transcript newer than it; Discard removes the copy.
  RecoveryAnswer offerRecovery(const QString& transcript);
  // The transcript an import would write exists: replace it (the import keeps a .bak),
  // open it instead, or stop. True when the import should go on.
  bool mayReplaceByImport(const QString& target);
  QTimer* recoveryTimer = nullptr;
  bool changedSinceCopy_ = false;

  // ---- The listening loop (_listening)
  void buildListening();
  void buildShortcuts();
  void buildPedalKeys();
  // The waveform strip and the spoken word (_waveform).
  void buildWaveform();
  // The picture of the recording at pad: a WAV's own samples, or its peak track from the
  // cache, decoded in the background when there is none yet.
  void showWaveformOf(const QString& pad);
  void followTurnPicture(qint64 ms, bool speelt);
  PeakDecoder* peakDecoder_ = nullptr;
  QString waveformFile_;
  QVector<WordSpan> spokenSpans_;
  int spokenTurn_ = -1;
  qint64 spokenStart_ = -1;
  qint64 spokenEnd_ = -1;
  int spokenLit_ = -2;
  QMenu* miTurn = nullptr;
  QMenu* miListen = nullptr;
  QAction* miShortcuts = nullptr;
  QGroupBox* gbPedalKeys = nullptr;
  // Sets the speed in use (kept in range) without remembering it.
  void applySpeed(double snelheid);
  // Position label, slider, waveform and spoken word follow the player.
  void followPosition();
  // Arms the stop timer for what is left to the stop point at the current speed.
  void armStopTimer(qint64 vanafMs);
  QLabel* laPositie = nullptr;
  QComboBox* pbSpeed = nullptr;
  QTimer* tiPositie = nullptr;
  WaveformStrip* imWaveform = nullptr;
  double snelheid_ = 1.0;
  qint64 stretchEindMs_ = -1;    // end of the stretch playing, else -1
  qint64 stretchGevraagd_ = -1;  // the end for the next speelTurn, else -1
  qint64 speelVanafMs_ = -1;     // where the current play started

  // ---- Start state and document (mainTrelisso.cpp)
  void zetBeginToestand();
  void toonExpertmode();
  // True once a transcript has been read; commands that need a document check it.
  bool hasTranscript() const { return transcriptLoaded_; }
  // Enables and shows every command by what it needs (mainTrelisso_commandStates.cpp).
  void applyCommandStates();

  // ---- Widgets (mainTrelisso_layout.cpp)
  QTabWidget* tcMain = nullptr;
  QWidget* tiSettings = nullptr;
  QFormLayout* vormSettings = nullptr;  // the rows of the Settings tab
  QWidget* tiMemo = nullptr;
  QWidget* tiSoundData = nullptr;
  QWidget* tiSprekers = nullptr;
  QWidget* tiExpert = nullptr;
  QWidget* tiSchuiven = nullptr;
  QWidget* tiWord = nullptr;
  QLabel* laTitel = nullptr;

  // Menu
  QAction* miExit = nullptr;
  QMenu* miOpen = nullptr;
  QAction* miImportJSON = nullptr;
  QAction* miImportSRT = nullptr;
  QAction* miOpenCTM = nullptr;
  QAction* miOpenXML = nullptr;
  QAction* miOpenSoundfile = nullptr;
  QAction* miOpenVideofile = nullptr;
  QMenu* miRestructure = nullptr;
  QAction* miDeleteEmptyTurns = nullptr;
  QAction* miMakeTurnPerSpeaker = nullptr;
  QAction* miGlueSameSpeakers = nullptr;
  QMenu* miSave = nullptr;
  QAction* miSaveXML = nullptr;
  QAction* miSaveAs = nullptr;
  QAction* miSubtitles = nullptr;
  QAction* miExportVTT = nullptr;
  QAction* miExportDOCX = nullptr;
  QAction* miFAexport = nullptr;
  QAction* miExportWord = nullptr;
  QMenu* miHelp = nullptr;
  QAction* miAbout = nullptr;

  // Settings tab
  QCheckBox* cbExpertmode = nullptr;
  QCheckBox* cbShowSpeakers = nullptr;
  QCheckBox* cbVerruim = nullptr;
  QSpinBox* spCharLengte = nullptr;
  QCheckBox* cbUseSpeakers = nullptr;  // remembered between runs
  QCheckBox* cbKeepWords = nullptr;    // remembered between runs
  QCheckBox* cbAutoLoadAV = nullptr;
  QSpinBox* sbTerugtijd = nullptr;
  QSpinBox* sbShiftTijd = nullptr;
  QSpinBox* sbFontSize = nullptr;
  QSpinBox* sbRecoveryCopy = nullptr;
  QSpinBox* sbUndoSteps = nullptr;
  QCheckBox* cbGlueTurns = nullptr;
  QCheckBox* cbAutoSave = nullptr;

  // Memo tab: left column
  QSplitter* spMemo = nullptr;
  QWidget* paLinks = nullptr;
  QWidget* paRechts = nullptr;
  QTabWidget* tcSupport = nullptr;
  QWidget* tiVideo = nullptr;
  QWidget* tiSpeakers = nullptr;
  QWidget* tiRecognition = nullptr;
  QSlider* tbVideo = nullptr;
  QGroupBox* gbTurnShift = nullptr;
  QToolButton* btShiftLeft = nullptr;
  QToolButton* btShiftRight = nullptr;
  QSpinBox* sbTimeShift = nullptr;
  QRadioButton* rbLeft = nullptr;
  QRadioButton* rbBlok = nullptr;
  QRadioButton* rbRight = nullptr;
  QTableWidget* sgSpeakers = nullptr;
  QTableWidget* sgWoorden = nullptr;
  QWidget* paNavigatie = nullptr;
  QToolButton* btPrev10 = nullptr;
  QToolButton* btPrev = nullptr;
  QLabel* laTurnNum = nullptr;
  QToolButton* btNext = nullptr;
  QToolButton* btNext10 = nullptr;

  // Memo tab: right column
  QSplitter* spMemos = nullptr;
  QPlainTextEdit* meHerkenning = nullptr;
  QFrame* recSpeelStop = nullptr;
  QToolButton* imSpreker = nullptr;
  QMenu* pmSpreker = nullptr;  // the speaker picture's menu
  QLabel* laSpreker = nullptr;
  QPlainTextEdit* meTranscriptie = nullptr;
  // "Add a speaker (Ctrl + Q)": one entry per speaker, the speaker text in the entry's
  // data(); whoever puts it into the memo's pop-up listens to its triggered(QAction*).
  QMenu* miVoegSprekerIn = nullptr;
  QSlider* tbSoundPosition = nullptr;
  QWidget* paAudio = nullptr;
  QLabel* laStarttijd = nullptr;
  QToolButton* btFB = nullptr;
  QToolButton* btReplay = nullptr;
  QToolButton* btPlayStop = nullptr;
  QToolButton* btFF = nullptr;
  QLabel* laEndtijd = nullptr;

  // Other tabs
  QPlainTextEdit* meSoundFile = nullptr;
  QLabel* laSoundfile = nullptr;
  QTableWidget* sgSprekers = nullptr;
  QGroupBox* gbSpeaker = nullptr;
  QPushButton* btSpkNieuw = nullptr;
  QPushButton* btSpkDelete = nullptr;
  QPushButton* btSaveAllSpeakers = nullptr;
  QCheckBox* cbRewriteSpeakers = nullptr;
  QLabel* laSprekerIndex = nullptr;
  QLabel* laDefSpeaker = nullptr;
  QPlainTextEdit* meExpert = nullptr;
  QTableWidget* sgSchuiven = nullptr;
  QPlainTextEdit* meWord = nullptr;
  QLabel* laWordfile = nullptr;

  // Footer
  QWidget* paFooterLinks = nullptr;
  QWidget* paFooterMidden = nullptr;
  QWidget* paFooterRechts = nullptr;
  QLabel* laXMLfile = nullptr;
  QLabel* laAVfile = nullptr;
  QLabel* laChars = nullptr;
  QLabel* laNofT = nullptr;
  QLabel* laSenR = nullptr;
  QLabel* laRinT = nullptr;

  QTimer* deTimer = nullptr;

  QMenu* pmTranscriptie = nullptr;  // the memo's pop-up menu
  // "Add a speaker (Ctrl + Q)" as a plain entry, offered while there are no speaker
  // sub-entries: a submenu's own entry cannot be chosen.
  QAction* miVoegSprekerInLeeg = nullptr;
  QAction* miMaakZin = nullptr;
  QAction* miZoekVervang = nullptr;
  QMenu* pmGlue = nullptr;  // on the turn number, the navigation bar and the video bar
  QAction* miGluePrev = nullptr;
  QAction* miGlueNext = nullptr;
  // "Restructure" as an entry that can be chosen: in the menu bar outside expert mode,
  // first in the Restructure submenu in expert mode.
  QAction* miRestructureAlles = nullptr;
  // Created on first use and kept, so a field not set before showing keeps its value.
  TformSpeakers* formSpeakers = nullptr;
  // The open search-and-replace dialog; it lives for one command.
  QPointer<TformZoekVervang> formZoekVervang;

  // ---- Start screen, dropped files, recent files (_startScreen)
  void buildStartScreen();
  // The start screen while no transcript is open, the turn view once one is.
  void showStartScreen();
  void rememberRecent(const QString& pad);
  void fillRecentMenu();
  void openRecent(const QString& pad);
  // Accepts a drag of local files and opens the first one dropped; false for others.
  bool takeFileDrag(QEvent* event);
  QWidget* paStart = nullptr;
  QLabel* laStart = nullptr;
  QPushButton* btStartOpen = nullptr;
  QPushButton* btStartImport = nullptr;
  QMenu* miRecent = nullptr;

  // ---- Remembered settings (_settings)
  struct RememberedSetting {
    QString key;
    QWidget* widget;  // a check box or a spin box
    QVariant start;
  };
  std::vector<RememberedSetting> rememberedSettings() const;
  static void applySetting(const RememberedSetting& s, const QVariant& waarde);
  // Reads what the last run remembered and remembers every later change.
  void loadSettings();
  void saveWindowLayout();
  void keepOnScreen();
  void liftOntoScreen();
  // The window's start size: the screen's width less 100, most of its height.
  void placeAtStartSize();
  QPushButton* btResetSettings = nullptr;

  // ---- Undo (_undo)
  void buildUndo();
  void updateUndoActions();
  // Undoes (back) or redoes one step after storing the memo's typing as a step.
  void stepThroughHistory(bool back);
  // What the window does after a step was undone or redone.
  ShowAfterStep stepShower();
  // The memo as bewaarTurnTekst stores it.
  QString memoAsTurnText() const;
  bool memoDiffersFromTurn() const;
  QString typingStepName() const;
  // Stores the memo into the current turn as one step named naam (typing when empty);
  // typing of one visit to a turn merges into one step.
  void storeMemo(const QString& naam, bool typen);
  // Runs a change of the whole document as one step; verander returns whether anything
  // changed and may rename the step. A change that throws puts the document back.
  void changeDocument(const QString& naam, const std::function<bool(QUndoCommand&)>& verander,
                      bool sprekers = false);
  void pushStep(QUndoCommand* stap);
  // A new document: no history, and the step limit of the settings.
  void startUndoHistory();
  bool windowTakesUndoKey(QKeyEvent* toets) const;
  QUndoStack* undoStack_ = nullptr;
  QMenu* miEdit = nullptr;
  QAction* miUndo = nullptr;
  QAction* miRedo = nullptr;
  int turnVisit_ = 0;  // counts the showings of a turn: typing merges within one
  // The memo as it was shown or last stored, in stored form: a memo still holding it was
  // not typed in, so leaving the turn makes no step; it only stores the text in its stored
  // form, unless saving tidied the turn since it was shown.
  QString memoShown_;
  bool turnTidied_ = false;

  // ---- Shared plumbing
  // Runs a command; a TrelissoError (or any other exception) ends it and is shown in
  // an error box, so no exception crosses the event loop.
  void runCommand(const std::function<void()>& commando);
  // Connects a menu entry or button to a command run through runCommand.
  void connectCommand(QAction* actie, void (TformTrelisso::*commando)());
  void connectCommand(QAbstractButton* knop, void (TformTrelisso::*commando)());
  // Appends one line to the Expert log.
  void logExpert(const QString& regel);

  // The open dialog's entries, chosen by number (1 CTM, 2 XML, 3 Audio, 4 Video,
  // 5 SRT, 6 JSON); an empty result means cancelled.
  QString chooseFileToOpen(int entry);
  // The save dialog: the usual filter list, the entry last chosen and the default
  // extension persist between uses as in one dialog object.
  QStringList saveFilters;
  int saveFilterIndex = 1;
  QString saveDefaultExt;
  QString chooseFileToSave(const QString& voorstel);

  IDialogs& dialogs;
  IMediaPlayer& player;
};
