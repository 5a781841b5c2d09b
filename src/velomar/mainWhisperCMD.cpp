/*
 * Builds the main window in which a user chooses recognition settings, lists recordings and
 * follows the runs of the composed script. The constructor creates the controls, after which
 * FormCreate opens the settings, shows them and takes them over. Saving goes the other way: the
 * controls are gathered into one set of values, written, and taken over again. The access token
 * travels apart from the other values, through the credential store, with a copy in memory for the
 * current run. Recordings pass through a sorted buffer into the table, and two followers report on
 * runs, one for local scripts and one for Slurm.
 */
#include "velomar/mainWhisperCMD.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/version.h"
#include "generator/slurmJobs.h"
#include "generator/whisperLanguages.h"
#include "platform/about.h"
#include "platform/credentialStore.h"
#include "platform/dialogs.h"
#include "platform/scriptLauncher.h"
#include "velomar/runFollower.h"
#include "velomar/slurmFollower.h"

namespace {
// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression. It also serves actions and menus, which have object names but are not widgets.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The icon comes from the parent's style and so differs per platform; 40 by 40 is the largest size
// asked for, and the pixmap may be smaller.
QLabel* picture(QStyle::StandardPixmap which, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(parent->style()->standardIcon(which).pixmap(40, 40));
  return l;
}

// Adding a widget to the layout makes the new container its parent, whatever parent it was created
// with. Hiding or deleting the container therefore takes the widgets along.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : widgets) h->addWidget(c);
  return w;
}
}  // namespace

TformWishper::TformWishper(IDialogs& dialogs, ICredentialStore& credentials, IScriptLauncher& launcher,
                           const QString& settingsFolder, QWidget* parent)
    : QMainWindow(parent),
      settings(settingsFolder),
      dialogs_(dialogs),
      credentials_(credentials),
      launcher_(launcher) {
  // The controls must exist before FormCreate, which writes to nearly all of them.
  buildControls();
  FormCreate();
}

// Creates every control first and connects the signals last. Filling a box above the connections,
// such as choosing the engine, therefore calls no slot while the controls that slot uses are still
// missing.
void TformWishper::buildControls() {
  setWindowTitle(QStringLiteral("Velomar-file"));
  setWindowIcon(programIcon(QStringLiteral("velomar")));

  miExit = named(menuBar()->addAction(QStringLiteral("Exit")), "miExit");
  miOpen = named(menuBar()->addAction(QStringLiteral("Open")), "miOpen");
  miClear = named(menuBar()->addAction(QStringLiteral("Clear")), "miClear");
  miSave = named(menuBar()->addAction(QStringLiteral("Save")), "miSave");
  miExecute = named(menuBar()->addAction(QStringLiteral("Execute")), "miExecute");
  miHelp = named(menuBar()->addMenu(QStringLiteral("Help")), "miHelp");
  miAbout = named(miHelp->addAction(QStringLiteral("About Velomar")), "miAbout");
  miSave->setEnabled(false);
  miExecute->setEnabled(false);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  setCentralWidget(central);

  // Header bar.
  auto* header =
      named(new QLabel(QStringLiteral("Velomar V") + QLatin1String(kTrelissoVersion), central), "laHeader");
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
  outer->addLayout(body, 1);

  // Left panel: the recognition settings.
  auto* panel = named(new QGroupBox(QStringLiteral("Settings"), central), "gbSettings");
  auto* form = new QFormLayout(panel);
  pbWhisper = named(new QComboBox(panel), "pbWhisper");
  pbWhisper->addItems({QStringLiteral("Whisper"), QStringLiteral("Whisperx")});
  // Index 1 is "Whisperx". showEngineOptions compares the shown text with exactly that spelling,
  // so renaming the entry would close the WhisperX options for good.
  pbWhisper->setCurrentIndex(1);
  form->addRow(QStringLiteral("Whisper(X)"), pbWhisper);
  pbLanguage = named(new QComboBox(panel), "pbLanguage");
  laTaal = named(new QLabel(QStringLiteral("nl"), panel), "laTaal");
  form->addRow(QStringLiteral("Language"), row(panel, {pbLanguage, laTaal}));
  pbModel = named(new QComboBox(panel), "pbModel");
  // showSettings looks a saved model up by these texts, so a renamed entry would no longer be
  // found from older settings files and would leave the box without a selection.
  pbModel->addItems({"Tiny", "Tiny.en", "Base", "Base.en", "Small", "Small.en", "Medium", "Medium.en",
                     "Large-v2", "Large-v3", "Turbo"});
  form->addRow(QStringLiteral("Model"), pbModel);
  pbFP = named(new QComboBox(panel), "pbFP");
  pbFP->addItems({QStringLiteral("FP16"), QStringLiteral("FP32")});
  form->addRow(QStringLiteral("FP16/32"), pbFP);
  cbCUDA = named(new QCheckBox(QStringLiteral("Use CUDA"), panel), "cbCUDA");
  form->addRow(QStringLiteral("CUDA"), cbCUDA);
  cbTranslate = named(new QCheckBox(QStringLiteral("Translate into English"), panel), "cbTranslate");
  form->addRow(QStringLiteral("Translate"), cbTranslate);
  cbDiarization = named(new QCheckBox(QStringLiteral("Use Diarization"), panel), "cbDiarization");
  form->addRow(QStringLiteral("Diarization"), cbDiarization);
  // 0 stands for "not given": the recognizer decides.
  const auto count = [panel](const char* name, int most, const QString& none, const QString& tip) {
    auto* spin = named(new QSpinBox(panel), name);
    spin->setRange(0, most);
    // Qt shows this text in place of the number when the value is the minimum, here 0. The batch
    // size box thus reads "default" at 0 and plain numbers from 1 to 512.
    spin->setSpecialValueText(none);
    spin->setToolTip(tip);
    return spin;
  };
  spMinSpeakers = count("spMinSpeakers", 50, QStringLiteral("any"),
                        QStringLiteral("At least this many speakers (WhisperX diarization)"));
  spMaxSpeakers = count("spMaxSpeakers", 50, QStringLiteral("any"),
                        QStringLiteral("At most this many speakers (WhisperX diarization)"));
  form->addRow(QStringLiteral("Speakers"),
               row(panel, {new QLabel(QStringLiteral("from"), panel), spMinSpeakers,
                           new QLabel(QStringLiteral("to"), panel), spMaxSpeakers}));
  spBatchSize = count("spBatchSize", 512, QStringLiteral("default"), QStringLiteral("WhisperX's batch size"));
  form->addRow(QStringLiteral("Batch size"), spBatchSize);
  pbOutputFormat = named(new QComboBox(panel), "pbOutputFormat");
  // Each entry carries the value to be saved as its data, apart from its label. This first entry
  // is also the one showSettings falls back to for a format it does not find.
  pbOutputFormat->addItem(QStringLiteral("Default"), QString());
  for (const QString& f : kOutputFormats) pbOutputFormat->addItem(f, f);
  form->addRow(QStringLiteral("Output format"), pbOutputFormat);
  pbScriptType = named(new QComboBox(panel), "pbScriptType");
  // The script type is stored as an int in the entry's data, so that scriptType can cast it back
  // and showSettings can find the entry by it.
  pbScriptType->addItem(QStringLiteral("Windows (cmd)"), int(ScriptType::Cmd));
  pbScriptType->addItem(QStringLiteral("Linux/macOS (sh)"), int(ScriptType::Sh));
  pbScriptType->addItem(QStringLiteral("Slurm job array"), int(ScriptType::Slurm));
  form->addRow(QStringLiteral("Script type"), pbScriptType);
  gbSlurm = named(new QGroupBox(QStringLiteral("Slurm job array"), panel), "gbSlurm");
  auto* slurmForm = new QFormLayout(gbSlurm);
  const auto text = [this](const char* name, const QString& hint) {
    auto* edit = named(new QLineEdit(gbSlurm), name);
    // A hint is only drawn while the field is empty; text() stays empty, so a hint never ends up
    // in the job's options.
    edit->setPlaceholderText(hint);
    return edit;
  };
  edSlurmPartition = text("edSlurmPartition", QStringLiteral("the cluster's default"));
  edSlurmTime = text("edSlurmTime", QStringLiteral("minutes or [D-]HH:MM:SS"));
  edSlurmMemory = text("edSlurmMemory", QStringLiteral("e.g. 16G"));
  edSlurmAccount = text("edSlurmAccount", QStringLiteral("your default"));
  spSlurmCpus = count("spSlurmCpus", 256, QStringLiteral("default"), QStringLiteral("CPUs per task"));
  spSlurmParallel = count("spSlurmParallel", 10000, QStringLiteral("no limit"),
                          QStringLiteral("At most this many tasks at once"));
  slurmForm->addRow(QStringLiteral("Partition"), edSlurmPartition);
  slurmForm->addRow(QStringLiteral("Time per task"), edSlurmTime);
  slurmForm->addRow(QStringLiteral("Memory per task"), edSlurmMemory);
  slurmForm->addRow(QStringLiteral("CPUs per task"), spSlurmCpus);
  slurmForm->addRow(QStringLiteral("Account"), edSlurmAccount);
  slurmForm->addRow(QStringLiteral("Tasks at once"), spSlurmParallel);
  form->addRow(gbSlurm);
  btWrite = named(new QPushButton(QStringLiteral("Write to Batch/Bash file"), panel), "btWrite");
  form->addRow(btWrite);
  body->addWidget(panel);

  tcPages = named(new QTabWidget(central), "tcPages");
  body->addWidget(tcPages, 1);

  // Settings tab.
  tiSettings = named(new QWidget(tcPages), "tiSettings");
  auto* sv = new QVBoxLayout(tiSettings);
  laTitle = named(new QLabel(tiSettings), "laTitle");
  laAuteur = named(new QLabel(tiSettings), "laAuteur");
  meDescription = named(new QPlainTextEdit(tiSettings), "meDescription");
  btStartDir = named(new QPushButton(QStringLiteral("Select the start directory"), tiSettings), "btStartDir");
  laLeesDirectory = named(new QLabel(tiSettings), "laLeesDirectory");
  laTokenCaption = named(new QLabel(QStringLiteral("Hugging Face token"), tiSettings), "Label12");
  edHFtoken = named(new QLineEdit(tiSettings), "edHFtoken");
  // Only the display is masked: text() still gives the token as typed, which is what saving uses.
  edHFtoken->setEchoMode(QLineEdit::Password);
  cbCloseComputer = named(new QCheckBox(QStringLiteral("Shutdown this computer after Whisper"), tiSettings),
                          "cbCloseComputer");
  spFontgrootte = named(new QSpinBox(tiSettings), "spFontgrootte");
  spFontgrootte->setRange(8, 30);
  btSaveSettings = named(new QPushButton(QStringLiteral("Save settings"), tiSettings), "btSaveSettings");
  laSettingFilenaam = named(new QLabel(tiSettings), "laSettingFilenaam");
  // Titles and paths can be long; wrapped, they do not force the window to grow with them.
  for (QLabel* l : {laTitle, laAuteur, laLeesDirectory, laSettingFilenaam}) l->setWordWrap(true);
  sv->addWidget(laTitle);
  sv->addWidget(laAuteur);
  sv->addWidget(new QLabel(QStringLiteral("Description"), tiSettings));
  sv->addWidget(meDescription, 1);
  sv->addWidget(row(tiSettings, {btStartDir, laLeesDirectory}));
  sv->addWidget(row(tiSettings, {laTokenCaption, edHFtoken}));
  sv->addWidget(cbCloseComputer);
  sv->addWidget(
      row(tiSettings, {new QLabel(QStringLiteral("Increase/Decrease fontsize"), tiSettings), spFontgrootte}));
  sv->addWidget(row(tiSettings, {btSaveSettings, laSettingFilenaam}));
  tcPages->addTab(tiSettings, QStringLiteral("Settings"));

  // Files tab.
  tiFiles = named(new QWidget(tcPages), "tiFiles");
  auto* fv = new QVBoxLayout(tiFiles);
  sgFiles = named(new QTableWidget(0, 6, tiFiles), "sgFiles");
  // The labels stand in the order of the Col constants by which the cells are addressed; a column
  // moved here has to move there too.
  sgFiles->setHorizontalHeaderLabels({"#", "", "Filename", "Processed", "Language", "Translate"});
  sgFiles->verticalHeader()->hide();
  sgFiles->horizontalHeader()->setSectionResizeMode(ColFilename, QHeaderView::Stretch);
  sgFiles->setColumnWidth(ColNumber, 40);
  sgFiles->setColumnWidth(ColCheck, 30);
  fv->addWidget(sgFiles);
  tcPages->addTab(tiFiles, QStringLiteral("Files"));

  // Batch-file tab.
  tiBatch = named(new QWidget(tcPages), "tiBatch");
  auto* bv = new QVBoxLayout(tiBatch);
  meWhisper = named(new QPlainTextEdit(tiBatch), "meWhisper");
  QFont mono(QStringLiteral("Courier New"));
  // The hint lets Qt pick another typewriter font where Courier New is not installed.
  mono.setStyleHint(QFont::TypeWriter);
  meWhisper->setFont(mono);
  // Wrapping is display only: a long command keeps its single line in the text itself.
  meWhisper->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  bv->addWidget(meWhisper);
  tcPages->addTab(tiBatch, QStringLiteral("Batch-file"));

  // Footer.
  laSavedAs = named(new QLabel(central), "Label5");
  laStatus = named(new QLabel(central), "Label6");
  laExecuting = named(new QLabel(central), "Label11");
  for (QLabel* l : {laSavedAs, laStatus, laExecuting}) outer->addWidget(l);
  laRunStatus = named(new QLabel(central), "laRunStatus");
  btShowLog = named(new QPushButton(QStringLiteral("Show log"), central), "btShowLog");
  btShowLog->setEnabled(false);
  btCancelRun = named(new QPushButton(QStringLiteral("Cancel run"), central), "btCancelRun");
  btCancelRun->setEnabled(false);
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(laRunStatus, 1);
  runRow->addWidget(btCancelRun);
  runRow->addWidget(btShowLog);
  outer->addLayout(runRow);

  follower_ = new RunFollower(launcher_, this);
  connect(follower_, &RunFollower::changed, this, &TformWishper::showRunProgress);
  connect(follower_, &RunFollower::finished, this, &TformWishper::runEnded);
  connect(btShowLog, &QPushButton::clicked, this, &TformWishper::btShowLogClick);
  slurm_ = new SlurmFollower(this);
  connect(slurm_, &SlurmFollower::changed, this,
          [this] { showProgress(slurm_->progress(), slurm_->files()); });
  // Each follower has its own end handler, while the Slurm progress above goes to showProgress
  // with its own list of files, read from the follower when the signal arrives.
  connect(slurm_, &SlurmFollower::finished, this, &TformWishper::slurmEnded);
  connect(btCancelRun, &QPushButton::clicked, this, &TformWishper::btCancelRunClick);
  connect(pbScriptType, &QComboBox::currentIndexChanged, this, &TformWishper::showScriptTypeOptions);

  connect(miExit, &QAction::triggered, this, &TformWishper::miExitClick);
  connect(miOpen, &QAction::triggered, this, &TformWishper::miOpenClick);
  connect(miClear, &QAction::triggered, this, &TformWishper::miClearClick);
  connect(miSave, &QAction::triggered, this, &TformWishper::miSaveClick);
  connect(miExecute, &QAction::triggered, this, &TformWishper::miExecuteClick);
  connect(miAbout, &QAction::triggered, this, &TformWishper::miAboutClick);
  connect(pbLanguage, &QComboBox::currentIndexChanged, this, &TformWishper::pbLanguageChange);
  // clicked answers to the user only, not to setChecked. Code that sets the box must call the slot
  // itself, as FormCreate does at its end.
  connect(cbDiarization, &QCheckBox::clicked, this, &TformWishper::cbDiarizationClick);
  connect(pbWhisper, &QComboBox::currentIndexChanged, this, &TformWishper::showEngineOptions);
  connect(spFontgrootte, &QSpinBox::valueChanged, this, &TformWishper::spFontgrootteChange);
  connect(btStartDir, &QPushButton::clicked, this, &TformWishper::btStartDirClick);
  connect(btSaveSettings, &QPushButton::clicked, this, &TformWishper::btSlaInstellingenOpClick);
  connect(btWrite, &QPushButton::clicked, this, &TformWishper::btWriteClick);
}

// Brings the window to its starting state. The settings must be opened before showSettings reads
// them, and takeSettings then settles which token holds. Language, font size, translation and
// shutdown start from the fixed values set here.
void TformWishper::FormCreate() {
  laSettingFilenaam->setText(settings.openSettingsAtStart());
  showSettings();
  takeSettings();
  deFiles.clear();
  deBatch.clear();
  sgFiles->setRowCount(0);
  cbCloseComputer->setChecked(false);
  cbTranslate->setChecked(false);
  if (buildLanguageList()) {
    {
      // Without the blocker, clearing and filling the box would call pbLanguageChange for passing
      // selections, because a filled box selects its first entry by itself.
      const QSignalBlocker quiet(pbLanguage);
      pbLanguage->clear();
      pbLanguage->addItems(languageList());
      pbLanguage->setCurrentIndex(-1);
    }
    // The box stands at -1 here, so choosing Dutch is a real change wherever it is in the list,
    // and pbLanguageChange runs once to set the code in laTaal.
    pbLanguage->setCurrentText(QStringLiteral("Dutch"));
  }
  streepjes = QString(51, QLatin1Char('-'));
  laSavedAs->clear();
  laStatus->clear();
  laExecuting->clear();
  spFontgrootte->setValue(12);
  // setValue reports only a change of value; the direct call sets the font even when the box
  // already stood at 12.
  spFontgrootteChange(12);
  fnExecute.clear();
  // showSettings put only the file's token in the field; by now hftoken may hold the one from the
  // credential store.
  edHFtoken->setText(hftoken);
  // The flag follows the box the settings ticked, so that one click changes both.
  cbDiarizationClick(cbDiarization->isChecked());
}

// Copies the opened settings into the controls. The numbers arrive as text: what is missing or not
// a number becomes 0, which the count boxes show as not given, and a value out of range is cut to
// it, so a batch size of 600 becomes 512.
void TformWishper::showSettings() {
  const TXMLWaardenType w = settings.waarden();
  meDescription->setPlainText(w.beschrijving());
  laTitle->setText(QStringLiteral("Title: ") + w.titel());
  laAuteur->setText(QStringLiteral("Author: ") + w.auteur());
  laLeesDirectory->setText(w.leesdir());
  // A token found in the file; the credential store is asked once, by takeSettings.
  edHFtoken->setText(w.hftoken());
  const auto select = [](QComboBox* box, const QString& text) {
    // The match ignores letter case, so "large-v3" finds "Large-v3". Empty or unknown text gives
    // -1, which leaves the box without a selection.
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString));
  };
  select(pbModel, w.model());
  select(pbFP, w.fp());
  cbCUDA->setChecked(TXMLWaardenType::isTrue(w.cuda()));
  cbDiarization->setChecked(TXMLWaardenType::isTrue(w.diarisatie()));
  spMinSpeakers->setValue(w.minspeakers().toInt());
  spMaxSpeakers->setValue(w.maxspeakers().toInt());
  spBatchSize->setValue(w.batchsize().toInt());
  // findData gives -1 for a format not in the list; qMax turns that into 0, the "Default" entry.
  pbOutputFormat->setCurrentIndex(qMax(0, pbOutputFormat->findData(w.outputformat())));
  edSlurmPartition->setText(w.slurmpartition());
  edSlurmTime->setText(w.slurmtime());
  edSlurmMemory->setText(w.slurmmem());
  spSlurmCpus->setValue(w.slurmcpus().toInt());
  edSlurmAccount->setText(w.slurmaccount());
  spSlurmParallel->setValue(w.slurmparallel().toInt());
  // Files without the element, or of other programs, follow this system.
  const ScriptType type = scriptTypeFromName(w.scripttype()).value_or(nativeScriptType());
  pbScriptType->setCurrentIndex(pbScriptType->findData(int(type)));
  // Needed besides the signal, which stays silent when the chosen type was already the current
  // one.
  showScriptTypeOptions();
}

// The values are given by position: partition, time, memory, CPUs, account, tasks at once.
// Trimming makes a field of blanks count as empty, and a count of 0 means not given.
SlurmOptions TformWishper::slurmOptions() const {
  return {edSlurmPartition->text().trimmed(), edSlurmTime->text().trimmed(),
          edSlurmMemory->text().trimmed(),    spSlurmCpus->value(),
          edSlurmAccount->text().trimmed(),   spSlurmParallel->value()};
}

// The cluster's options only for a job array; its nodes are not the user's to shut down.
void TformWishper::showScriptTypeOptions() {
  const bool slurm = scriptType() == ScriptType::Slurm;
  gbSlurm->setVisible(slurm);
  // Disabling leaves the tick as it was, so the choice is back when another script type is
  // selected.
  cbCloseComputer->setEnabled(!slurm);
}

// The entry's data decides, not its place in the list, so entries can be reordered freely.
ScriptType TformWishper::scriptType() const {
  return ScriptType(pbScriptType->currentData().toInt());
}

// Chooses the token in a fixed order: the one in the settings file, then the credential store,
// then the one in memory. A store that answers but has no token gives an empty result, so a
// removed token does not live on in memory. Only when the store cannot be read does the known
// token stay.
QString TformWishper::tokenForTakeOver(const QString& fileToken) {
  if (!fileToken.isEmpty()) return fileToken;
  const CredentialResult r = credentials_.read(QLatin1String(kTokenKey));
  if (r.status == CredentialResult::Ok) return r.value;
  if (r.status == CredentialResult::NotFound) return {};
  return hftoken;  // no store here: what this run already knows stays
}

// Runs at the start and after each save. openDirectory_ is set here only, so a start directory
// picked in between changes where the Open dialog begins after the next save.
void TformWishper::takeSettings() {
  settings.takeOver();
  hftoken = tokenForTakeOver(settings.waarden().hftoken());
  openDirectory_ = settings.startDirectory;
}

void TformWishper::pbLanguageChange() {
  // The label is input as well as output: its present code goes to languageCode with the engine
  // and the language. addFileRows later copies the result into new rows.
  laTaal->setText(languageCode(pbWhisper->currentText(), pbLanguage->currentText(), laTaal->text()));
}

void TformWishper::cbDiarizationClick(bool checked) {
  // The flag must be set before showEngineOptions, which reads it to open or close the speaker
  // limits.
  doeDiarization = checked;
  laTokenCaption->setEnabled(doeDiarization);
  edHFtoken->setEnabled(doeDiarization);
  showEngineOptions();
}

// Options only WhisperX takes are open only when they take part in the script.
void TformWishper::showEngineOptions() {
  // The batch size depends on the engine alone, the speaker limits on the engine and diarization
  // both: with Whisper chosen they stay closed even when diarization is ticked. Closed boxes keep
  // their values.
  const bool whisperX = pbWhisper->currentText() == QLatin1String("Whisperx");
  spBatchSize->setEnabled(whisperX);
  spMinSpeakers->setEnabled(whisperX && doeDiarization);
  spMaxSpeakers->setEnabled(whisperX && doeDiarization);
}

void TformWishper::spFontgrootteChange(int value) {
  // Changing a copy of the present font keeps the typewriter family and its style hint; only the
  // size differs.
  QFont f = meWhisper->font();
  f.setPointSize(value);
  meWhisper->setFont(f);
}

void TformWishper::btStartDirClick() {
  QString dir =
      dialogs_.chooseFolder(this, QStringLiteral("Select the start-directory"), settings.startDirectory);
  // An empty answer means that no folder was chosen, and the old one stays.
  if (dir.isEmpty()) return;
  dir = QDir::toNativeSeparators(dir);
  // The folder is kept with a separator at its end: /data/audio becomes /data/audio/, while a root
  // that already ends in one is left alone.
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QDir::separator();
  settings.startDirectory = dir;
  // The label is more than display: saving reads the start directory back from it. Until then the
  // choice exists only in memory.
  laLeesDirectory->setText(dir);
}

// Gathers the controls into one set of values, deals with the token, writes the file and takes the
// result over. The token itself is not put among the values; they carry only the store's error, if
// there was one.
void TformWishper::btSlaInstellingenOpClick() {
  SettingsValues v;
  v.description = meDescription->toPlainText();
  v.startDirectory = laLeesDirectory->text();
  v.language = pbLanguage->currentText();
  v.model = pbModel->currentText();
  v.fp = pbFP->currentText();
  v.fontSize = spFontgrootte->value();
  v.cuda = cbCUDA->isChecked();
  v.translate = cbTranslate->isChecked();
  v.diarization = cbDiarization->isChecked();
  v.shutdown = cbCloseComputer->isChecked();
  v.scriptType = scriptType();
  // The data is saved, not the label, so that showSettings can find the entry by it again.
  v.outputFormat = pbOutputFormat->currentData().toString();
  v.minSpeakers = spMinSpeakers->value();
  v.maxSpeakers = spMaxSpeakers->value();
  v.batchSize = spBatchSize->value();
  v.slurm = slurmOptions();

  const QString token = edHFtoken->text();
  if (token.isEmpty()) {
    // Nothing secret to keep; a store that cannot be reached holds nothing to remove.
    credentials_.remove(QLatin1String(kTokenKey));
  } else {
    const CredentialResult r = credentials_.write(QLatin1String(kTokenKey), token);
    // When the store refuses the token, it is kept in memory for this run and the reason goes
    // along to saveSettings. This must precede takeSettings, where tokenForTakeOver falls back on
    // hftoken if the store cannot be read either.
    if (!r.ok()) {
      v.tokenStoreError = r.error;
      hftoken = token;
    }
  }
  const QString status = settings.saveSettings(v);
  // Taken over only after the write, so that the window continues with the settings as saved.
  takeSettings();
  laSettingFilenaam->setText(status);
}

void TformWishper::miOpenClick() {
  const QStringList names = dialogs_.openFiles(
      this, QStringLiteral("Open"), openDirectory_,
      QStringLiteral(
          "AV-files (*.wav *.m4a *.mp3 *.mp4 *.mpg *.mpeg *.mts *.vob *.avi *.wma);;All files (*)"));
  // A cancelled dialog gives no names; the table and the current tab then stay as they are.
  if (!names.isEmpty()) addFileRows(names);
}

// Sorts the chosen names in deFiles, then adds them below the rows already in the table. deFiles
// is only a buffer for one call and is emptied at the end.
void TformWishper::addFileRows(const QStringList& names) {
  const auto lessNoCase = [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  };
  for (const QString& name : names) {
    const QString native = QDir::toNativeSeparators(name);
    // lower_bound needs the list sorted by this same comparison, which inserting at the found
    // place maintains. It gives the first name not below the new one, so looking at that one alone
    // reveals a duplicate: b.wav, A.wav, B.wav leaves A.wav and b.wav.
    const auto at = std::lower_bound(deFiles.begin(), deFiles.end(), native, lessNoCase);
    if (at == deFiles.end() || at->compare(native, Qt::CaseInsensitive) != 0) deFiles.insert(at, native);
  }
  const int r = sgFiles->rowCount();
  const int n = int(deFiles.size());
  // The rows have to exist before setItem can fill them. With 3 rows present and 2 names new, the
  // table grows to 5 and the loop fills rows 3 and 4.
  sgFiles->setRowCount(r + n);
  for (int i = 0; i < n; ++i) {
    sgFiles->setItem(r + i, ColNumber, new QTableWidgetItem(QString::number(i + 1)));
    auto* check = new QTableWidgetItem;
    // Setting a check state is what makes the cell show a box at all; new files start ticked.
    check->setCheckState(Qt::Checked);
    sgFiles->setItem(r + i, ColCheck, check);
    sgFiles->setItem(r + i, ColFilename, new QTableWidgetItem(deFiles.at(i)));
    sgFiles->setItem(r + i, ColProcessed, new QTableWidgetItem);
    // The language code and the translation are copied at this moment; changing the controls later
    // affects only files added after that.
    sgFiles->setItem(r + i, ColLanguage, new QTableWidgetItem(laTaal->text()));
    sgFiles->setItem(
        r + i, ColTranslate,
        new QTableWidgetItem(cbTranslate->isChecked() ? QStringLiteral("translate") : QString()));
  }
  deFiles.clear();
  tcPages->setCurrentWidget(tiFiles);
}

void TformWishper::miClearClick() {
  const int n = sgFiles->rowCount();
  // An empty list is cleared without a question; otherwise a refusal leaves both the table and the
  // buffer untouched.
  if (n > 0 && !dialogs_.askYesNo(this, QStringLiteral("Velomar"),
                                  QStringLiteral("Remove the %1 file(s) from the list?").arg(n)))
    return;
  sgFiles->setRowCount(0);
  deFiles.clear();
}

void TformWishper::miAboutClick() {
  dialogs_.showInfo(
      this, QStringLiteral("About Velomar"),
      aboutText(QStringLiteral("Velomar"),
                QStringLiteral("Composes the script that runs the Whisper or WhisperX recognizer "
                               "over a list of recordings."),
                qtLibrary() + QList<UsedLibrary>{kPugixml, kQtKeychain}));
}

void TformWishper::miExitClick() {
  // Going through close() lets closeEvent ask its question here too, as it does for the window's
  // own close button.
  close();
}

// The run goes on without the window; closing only stops following it, and says so.
void TformWishper::closeEvent(QCloseEvent* event) {
  // The question is asked only during a run, because && skips the dialog otherwise. It quotes the
  // status line, so the user sees which run is meant.
  if (isRunning() &&
      !dialogs_.askYesNo(
          this, QStringLiteral("Velomar"),
          QStringLiteral("A run is still going on (%1).\nIt goes on without Velomar, but Velomar "
                         "will no longer show its progress. Close Velomar?")
              .arg(laRunStatus->text()))) {
    // Ignoring the event keeps the window open, and the run stays followed.
    event->ignore();
    return;
  }
  event->accept();
}
