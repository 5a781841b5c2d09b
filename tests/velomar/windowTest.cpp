// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "fakes.h"
#include "generator/scriptComposition.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "velomar/fileList.h"
#include "velomar/recognizerOptions.h"
#include "velomar/runFollower.h"
#include "velomar/runPanel.h"
#include "velomar/settingsPage.h"
#include "velomar/velomarWindow.h"

namespace {
// Also keeps the filter the save dialog was opened with.
class RecordingDialogs : public FakeDialogs {
 public:
  // Stays empty until a save dialog is opened with a non-null `selected`; a second save overwrites
  // it.
  QString offeredFilter;
  QString saveFile(QWidget* parent, const QString& title, const QString& proposed, const QString& filters,
                   QString* selected) override {
    // Copied before the base class runs, because `selected` goes in and out: after the call it may
    // hold the filter that was chosen instead of the one the window preselected.
    if (selected) offeredFilter = *selected;
    return FakeDialogs::saveFile(parent, title, proposed, filters, selected);
  }
};

// Drives a real VelomarWindow whose dialogs, credential store and launcher are fakes, in a
// temporary folder of its own. A test first prepares the settings file, the store and the dialog
// answers, then calls start(), and works the controls by object name. The helpers below read `w`,
// so they need start() first.
class Window : public ::testing::Test {
 protected:
  // Test mode sends the standard paths to test locations, away from the user's own settings. The
  // window is not built here, since several tests have to put a settings file or a token in place
  // before it starts.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("Velomar");
  }

  // A second call builds the new window before the old one is destroyed, so both exist for a
  // moment; a test that needs the first one gone resets `w` itself. The folder passed is where the
  // settings file is looked for.
  VelomarWindow& start() {
    w = std::make_unique<VelomarWindow>(dialogs, store, launcher, folder());
    return *w;
  }
  RecognizerOptions& options() const { return *w->findChild<RecognizerOptions*>(); }
  QString folder() const { return dir.filePath("Velomar"); }
  QString settingsFile() const { return dir.filePath("Velomar/velomarsetting.xml"); }
  // Takes effect at the next start(). The folder is made here because the first start may not have
  // happened yet.
  void writeSettings(const QByteArray& xml) const {
    QDir().mkpath(folder());
    testfiles::write(dir, "Velomar/velomarsetting.xml", xml);
  }

  // A missing control is reported by name before the null pointer reaches the caller. ADD_FAILURE
  // is used because gtest's fatal assertions work only in functions that return void.
  template <class T>
  T* the(const char* name) const {
    T* c = w->findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
  }
  QString text(const char* label) const { return the<QLabel>(label)->text(); }
  void trigger(const char* action) const { the<QAction>(action)->trigger(); }
  void click(const char* button) const { the<QAbstractButton>(button)->click(); }
  // The answer has to be queued before the action is triggered, as the dialog is asked during the
  // trigger. An empty list plays a cancelled dialog.
  void open(const QStringList& names) {
    dialogs.fileLists.push_back(names);
    trigger("miOpen");
  }
  // Every row needs an item in column `c`, since item() gives null for a cell without one. As the
  // tests use them, 0 is the number, 1 the tick, 2 the path, 3 the progress, 4 the language and 5
  // the task.
  QStringList column(int c) const {
    QStringList cells;
    const auto* grid = the<QTableWidget>("sgFiles");
    for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, c)->text();
    return cells;
  }
  QString script() const { return the<QPlainTextEdit>("meWhisper")->toPlainText(); }
  // The object name is compared, so neither the order nor the titles of the tabs matter to the
  // tests.
  QString currentTab() const { return the<QTabWidget>("tcPages")->currentWidget()->objectName(); }

  // Chosen by the data stored with the entry, not by its position or text. findData gives -1 for a
  // type the box lacks, which would leave nothing selected.
  void useType(ScriptType type) const {
    auto* box = the<QComboBox>("pbScriptType");
    box->setCurrentIndex(box->findData(int(type)));
  }

  QTemporaryDir dir;
  RecordingDialogs dialogs;
  FakeCredentialStore store;
  // Runs nothing: it notes the script, type and environment it was handed and returns `answer`. A
  // test that needs a run to progress writes the results file itself.
  FakeLauncher launcher;
  // Declared last, so it is destroyed first, while the fakes the window was given are still alive.
  std::unique_ptr<VelomarWindow> w;
};
}  // namespace

// Without a settings file the window starts on defaults and writes the file at once. This differs
// from a damaged file, which a start leaves alone.
TEST_F(Window, FirstStart) {
  start();
  EXPECT_TRUE(QFile::exists(settingsFile()));
  EXPECT_EQ(w->windowTitle(), "Velomar-file");
  EXPECT_EQ(text("laSettingFilenaam"), "Settings are set to default values");
  EXPECT_EQ(text("laTitle"), "Title: Velomar-file");
  EXPECT_EQ(text("laAuteur"), "Author: Zolvaar");
  EXPECT_EQ(text("laLeesDirectory"), QDir::toNativeSeparators(folder()) + QDir::separator());
  EXPECT_EQ(the<QPlainTextEdit>("meDescription")->toPlainText(),
            "Program to transcribe AV-files with Whisper or WhisperX");
  EXPECT_EQ(the<QComboBox>("pbWhisper")->currentText(), "Whisperx");
  EXPECT_EQ(the<QComboBox>("pbLanguage")->count(), 58);
  EXPECT_EQ(the<QComboBox>("pbLanguage")->currentText(), "Dutch");
  EXPECT_EQ(text("laTaal"), "nl");
  // An index of -1 means nothing is selected: model and precision start without a choice, whereas
  // the language starts on Dutch.
  EXPECT_EQ(the<QComboBox>("pbModel")->currentIndex(), -1);
  EXPECT_EQ(the<QComboBox>("pbFP")->currentIndex(), -1);
  EXPECT_FALSE(the<QCheckBox>("cbCUDA")->isChecked());
  auto* type = the<QComboBox>("pbScriptType");
  EXPECT_EQ(type->count(), 3);
  EXPECT_EQ(type->itemText(0), "Windows (cmd)");
  EXPECT_EQ(type->itemText(1), "Linux/macOS (sh)");
  EXPECT_EQ(type->itemText(2), "Slurm job array");
  EXPECT_EQ(options().scriptType(), nativeScriptType());
  auto* spin = the<QSpinBox>("spFontgrootte");
  EXPECT_EQ(spin->value(), 12);
  EXPECT_EQ(spin->minimum(), 8);
  EXPECT_EQ(spin->maximum(), 30);
  EXPECT_EQ(the<QPlainTextEdit>("meWhisper")->font().pointSize(), 12);
  EXPECT_FALSE(the<QAction>("miSave")->isEnabled());
  EXPECT_FALSE(the<QAction>("miExecute")->isEnabled());
  EXPECT_FALSE(the<QLineEdit>("edHFtoken")->isEnabled());
  EXPECT_FALSE(the<QLabel>("Label12")->isEnabled());
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->echoMode(), QLineEdit::Password);
  for (const char* l : {"Label5", "Label6", "Label11"}) EXPECT_EQ(text(l), "") << l;

  // The font size acts on the script view as soon as the spin box changes, without saving first.
  spin->setValue(20);
  EXPECT_EQ(the<QPlainTextEdit>("meWhisper")->font().pointSize(), 20);
}

// The file mixes values that are taken over with some that are not. The model is written as
// "large-v2" yet selects the entry "Large-v2", so its case does not matter.
TEST_F(Window, StartFromSettingsFileAndDiarizationClicks) {
  writeSettings(R"(<?xml version="1.0"?>
<waarden aangepast="x"><titel>Mine</titel><model>large-v2</model><fp>FP32</fp><cuda>true</cuda>
<diarisatie>true</diarisatie><fontgr>20</fontgr><sluit>true</sluit><transcribe>false</transcribe>
<scripttype>cmd</scripttype></waarden>)");
  store.entries[kTokenKey] = "hf_stored";
  start();
  EXPECT_EQ(text("laSettingFilenaam"), "Settings are read from: " + settingsFile());
  EXPECT_EQ(text("laTitle"), "Title: Mine");
  EXPECT_EQ(the<QComboBox>("pbModel")->currentText(), "Large-v2");
  EXPECT_EQ(the<QComboBox>("pbFP")->currentText(), "FP32");
  EXPECT_TRUE(the<QCheckBox>("cbCUDA")->isChecked());
  EXPECT_EQ(the<QComboBox>("pbScriptType")->currentText(), "Windows (cmd)");
  // The file says 20 for the font, true for closing the computer and false for transcribing, yet
  // the window shows its defaults of 12, unticked and unticked. These three are written by a save
  // but not taken back at a start.
  EXPECT_EQ(the<QSpinBox>("spFontgrootte")->value(), 12);
  EXPECT_FALSE(the<QCheckBox>("cbCloseComputer")->isChecked());
  EXPECT_FALSE(the<QCheckBox>("cbTranslate")->isChecked());
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->text(), "hf_stored");

  // Ticked from the file: diarization is on and its token field open; one click turns
  // both off.
  auto* box = the<QCheckBox>("cbDiarization");
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(options().diarization());
  EXPECT_TRUE(the<QLineEdit>("edHFtoken")->isEnabled());
  EXPECT_TRUE(the<QLabel>("Label12")->isEnabled());
  click("cbDiarization");
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(options().diarization());
  EXPECT_FALSE(the<QLineEdit>("edHFtoken")->isEnabled());
  click("cbDiarization");
  EXPECT_TRUE(options().diarization());
  EXPECT_TRUE(the<QLineEdit>("edHFtoken")->isEnabled());
  // Speaker bounds take part with WhisperX's diarization only, the batch size with WhisperX.
  EXPECT_TRUE(the<QSpinBox>("spMinSpeakers")->isEnabled());
  // Diarization has just been switched on again, so the speaker bound closes here because of the
  // engine alone.
  the<QComboBox>("pbWhisper")->setCurrentText("Whisper");
  EXPECT_FALSE(the<QSpinBox>("spMinSpeakers")->isEnabled());
  EXPECT_FALSE(the<QSpinBox>("spBatchSize")->isEnabled());
}

// A token found in the XML fills the field at the start, and saving then puts it in the credential
// store and writes the file anew without it. The token stays known to the window throughout.
TEST_F(Window, TokenInTheFileMovesToTheStore) {
  writeSettings(
      R"(<?xml version="1.0"?><waarden aangepast="x"><titel>Mine</titel><hftoken>hf_fromfile</hftoken></waarden>)");
  start();
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->text(), "hf_fromfile");
  click("btSaveSettings");
  EXPECT_EQ(text("laSettingFilenaam"), "Settings are stored in: " + settingsFile());
  EXPECT_EQ(store.entries[kTokenKey], "hf_fromfile");
  EXPECT_FALSE(testfiles::readAll(settingsFile()).contains("hf_fromfile"));
  EXPECT_EQ(w->findChild<SettingsPage*>()->knownToken(), "hf_fromfile");
  // A save writes the program's own title, not the "Mine" that was read from the file.
  EXPECT_TRUE(testfiles::readAll(settingsFile()).contains("<titel>Velomar</titel>"));
  EXPECT_EQ(text("laTitle"), "Title: Mine");  // the title line waits for the next start
}

// With the store unavailable the token lives in the window's memory only. The test follows it
// through each place where it could leak: the status lines, the settings file, the composed script
// and the saved script.
TEST_F(Window, NoCredentialStoreKeepsTheTokenForThisRunOnly) {
  store.available = false;
  start();
  click("cbDiarization");
  the<QLineEdit>("edHFtoken")->setText("hf_typed");
  click("btSaveSettings");
  const QString status = text("laSettingFilenaam");
  EXPECT_TRUE(status.contains("token could not be stored")) << status.toStdString();
  EXPECT_FALSE(status.contains("hf_typed"));
  EXPECT_FALSE(testfiles::readAll(settingsFile()).contains("hf_typed"));
  EXPECT_EQ(w->findChild<SettingsPage*>()->knownToken(), "hf_typed");

  // The script never holds the token; Execute gives it to the run's environment.
  open({"/rec/a.wav"});
  click("btWrite");
  EXPECT_FALSE(script().contains("hf_typed"));
  EXPECT_TRUE(script().contains(" --diarize"));
  dialogs.files.push_back(dir.filePath("run.sh"));
  trigger("miSave");
  EXPECT_FALSE(testfiles::readAll(dir.filePath("run.sh")).contains("hf_typed"));
  trigger("miExecute");
  // Has to be an ASSERT, as first() on an empty list is not allowed.
  ASSERT_EQ(launcher.environments.size(), 1);
  // The whole environment is compared, so a further variable handed to the run would fail the test
  // as well.
  EXPECT_EQ(launcher.environments.first(), (ExtraEnvironment{{"HF_TOKEN", "hf_typed"}}));
  for (const char* l : {"Label5", "Label6", "Label11", "laSettingFilenaam", "laRunStatus"})
    EXPECT_FALSE(text(l).contains("hf_"));
}

// The file does not hold the values as the window shows them: "Windows (cmd)" is stored under the
// short key "cmd", and a ticked translate box is stored reversed, as transcribe=false. The line
// break in the description has to survive as it is.
TEST_F(Window, SettingsValuesReachTheFile) {
  start();
  the<QComboBox>("pbModel")->setCurrentText("Medium.en");
  the<QComboBox>("pbFP")->setCurrentText("FP16");
  the<QCheckBox>("cbTranslate")->setChecked(true);
  the<QCheckBox>("cbCloseComputer")->setChecked(true);
  the<QSpinBox>("spFontgrootte")->setValue(15);
  the<QPlainTextEdit>("meDescription")->setPlainText("a\nb");
  the<QComboBox>("pbScriptType")->setCurrentText("Windows (cmd)");
  click("btSaveSettings");
  const QByteArray xml = testfiles::readAll(settingsFile());
  for (const char* part :
       {"<scripttype>cmd</scripttype>", "<taal>Dutch</taal>", "<model>Medium.en</model>", "<fp>FP16</fp>",
        "<fontgr>15</fontgr>", "<transcribe>false</transcribe>", "<sluit>true</sluit>", "<cuda>false</cuda>",
        "<beschrijving>a\nb</beschrijving>", "<titel>Velomar</titel>"})
    EXPECT_TRUE(xml.contains(part)) << part << "\n" << xml.constData();
}

// A missing value, the text shown in the box and the key in capitals are all expected to count as
// unknown and give the system's own type. Only the exact key is taken, as "sh" shows after the
// loop.
TEST_F(Window, ScriptTypeOfAnotherProgramsFileFollowsThisSystem) {
  for (const char* value : {"", "<scripttype>Windows (cmd)</scripttype>", "<scripttype>SH</scripttype>"}) {
    // The QByteArray comes first so that + joins the pieces; two plain character pointers cannot
    // be added.
    writeSettings(QByteArray(R"(<?xml version="1.0"?><waarden aangepast="x"><titel>t</titel>)") + value +
                  "</waarden>");
    start();
    EXPECT_EQ(options().scriptType(), nativeScriptType()) << value;
  }
  writeSettings(R"(<?xml version="1.0"?><waarden aangepast="x"><scripttype>sh</scripttype></waarden>)");
  start();
  EXPECT_EQ(options().scriptType(), ScriptType::Sh);
}

// The title element is closed by the wrong tag, so the XML cannot be parsed. Starting shows the
// defaults but leaves the file byte for byte as it was, so its content can still be rescued until
// the user saves.
TEST_F(Window, DamagedSettingsFileIsReplacedOnlyBySave) {
  const QByteArray broken = "<waarden><titel>x</waarden>";
  writeSettings(broken);
  start();
  EXPECT_TRUE(text("laSettingFilenaam").contains("not well-formed"))
      << text("laSettingFilenaam").toStdString();
  EXPECT_EQ(text("laTitle"), "Title: Velomar-file");
  EXPECT_EQ(testfiles::readAll(settingsFile()), broken);
  click("btSaveSettings");
  // The unreadable file is kept aside before it is replaced, and the status says where.
  EXPECT_EQ(text("laSettingFilenaam"), "Settings are stored in: " + settingsFile() +
                                           "; the unreadable file is kept as " + settingsFile() + ".damaged");
  EXPECT_EQ(testfiles::readAll(settingsFile() + ".damaged"), broken);
  EXPECT_TRUE(testfiles::readAll(settingsFile()).contains("<titel>Velomar</titel>"));
  // Read fine from now on: the next save keeps nothing aside.
  QFile::remove(settingsFile() + ".damaged");
  click("btSaveSettings");
  EXPECT_EQ(text("laSettingFilenaam"), "Settings are stored in: " + settingsFile());
  EXPECT_FALSE(QFileInfo::exists(settingsFile() + ".damaged"));
}

TEST_F(Window, StartDirectory) {
  start();
  // Two answers for two clicks, in this order: a folder, then an empty string for a cancelled
  // dialog. The window adds the closing separator, so "/data/rec" becomes "/data/rec/", and the
  // cancel has to leave that in place.
  dialogs.files = {"/data/rec", ""};
  click("btStartDir");
  EXPECT_EQ(dialogs.asked.last(), "Select the start-directory");
  EXPECT_EQ(text("laLeesDirectory"), QDir::toNativeSeparators("/data/rec/"));
  click("btStartDir");  // cancelled
  EXPECT_EQ(text("laLeesDirectory"), QDir::toNativeSeparators("/data/rec/"));
  click("btSaveSettings");
  EXPECT_TRUE(testfiles::readAll(settingsFile())
                  .contains("<leesdir>" + QDir::toNativeSeparators("/data/rec/").toUtf8()));
}

TEST_F(Window, FileRows) {
  start();
  open({"/r/b.wav", "/r/A.wav", "/r/a.wav"});
  EXPECT_EQ(currentTab(), "tiFiles");
  the<QComboBox>("pbLanguage")->setCurrentText("German");
  EXPECT_EQ(text("laTaal"), "de");
  the<QCheckBox>("cbTranslate")->setChecked(true);
  // The whole list stays sorted, each file once, numbered on: row N is array task N-1.
  open({"/r/c.wav", "/r/b.wav", "/r/0.wav"});
  EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(column(2), (QStringList{"/r/0.wav", "/r/A.wav", "/r/b.wav", "/r/c.wav"}));
  EXPECT_EQ(column(3), (QStringList{"", "", "", ""}));
  EXPECT_EQ(column(4), (QStringList{"de", "nl", "nl", "de"}));
  EXPECT_EQ(column(5), (QStringList{"translate", "", "", "translate"}));
  EXPECT_EQ(the<QTableWidget>("sgFiles")->item(0, 1)->checkState(), Qt::Checked);

  open({});  // cancelled
  EXPECT_EQ(the<QTableWidget>("sgFiles")->rowCount(), 4);
}

// Follows one list through composing and clearing. The second row is unticked, so the expected
// script holds one.wav alone; the list and the composed script are separate, so clearing the one
// leaves the other.
TEST_F(Window, WriteThenClear) {
  start();
  open({"/r/one.wav", "/r/two.wav"});
  the<QTableWidget>("sgFiles")->item(1, 1)->setCheckState(Qt::Unchecked);  // not processed
  the<QComboBox>("pbModel")->setCurrentText("Base");
  the<QCheckBox>("cbCUDA")->setChecked(true);
  useType(ScriptType::Cmd);
  click("btWrite");
  // The expected text comes from the composer itself, called with the same choices. Fields not set
  // here have to match the window through their defaults, so a window default that drifts from the
  // composer's shows up as a difference.
  ScriptSettings s;
  s.engine = "Whisperx";
  s.model = "Base";
  s.cuda = true;
  const QString composed = composeScript(s, {{"/r/one.wav", "nl", ""}}).lines.join('\n');
  EXPECT_EQ(script(), composed);
  EXPECT_EQ(text("Label6"), "Composed for WhisperX: 1 recording(s); save it, then Execute");
  EXPECT_EQ(currentTab(), "tiBatch");
  EXPECT_TRUE(the<QAction>("miSave")->isEnabled());

  // Clear asks first; No keeps the list.
  dialogs.answers = {false};
  trigger("miClear");
  EXPECT_EQ(the<QTableWidget>("sgFiles")->rowCount(), 2);
  EXPECT_TRUE(dialogs.asked.last().contains("Remove the 2 files from the list?"))
      << dialogs.asked.last().toStdString();
  dialogs.answers = {true};
  trigger("miClear");
  EXPECT_EQ(the<QTableWidget>("sgFiles")->rowCount(), 0);
  // Clearing the list does not touch the composed script, which can still be saved. The next Write
  // replaces it.
  EXPECT_EQ(script(), composed);
  EXPECT_TRUE(the<QAction>("miSave")->isEnabled());
  useType(ScriptType::Sh);
  open({"/r/three.wav"});
  click("btWrite");
  EXPECT_TRUE(script().startsWith("#!/bin/sh\n"));
}

// A script that would process nothing is not composed; the status line says why and the
// view keeps what it had.
TEST_F(Window, NothingToProcessIsRefused) {
  start();
  click("btWrite");
  EXPECT_EQ(text("Label6"), "No files to process: add recordings with Open");
  EXPECT_EQ(script(), "");
  EXPECT_FALSE(the<QAction>("miSave")->isEnabled());

  open({"/r/one.wav", "/r/two.wav"});
  // Both rows stay in the list but unticked, which gets a different message from an empty list.
  for (int row : {0, 1}) the<QTableWidget>("sgFiles")->item(row, 1)->setCheckState(Qt::Unchecked);
  click("btWrite");
  EXPECT_EQ(text("Label6"), "No file is ticked: tick the files to process on the Files tab");
  EXPECT_EQ(script(), "");

  the<QTableWidget>("sgFiles")->item(1, 1)->setCheckState(Qt::Checked);
  click("cbDiarization");
  the<QSpinBox>("spMinSpeakers")->setValue(4);
  the<QSpinBox>("spMaxSpeakers")->setValue(2);
  click("btWrite");
  EXPECT_EQ(text("Label6"), "The least number of speakers (4) is more than the most (2)");
  // Zero means no upper bound, so a least number of 4 is not compared with it and the script is
  // composed.
  the<QSpinBox>("spMaxSpeakers")->setValue(0);  // any number
  click("btWrite");
  EXPECT_TRUE(text("Label6").startsWith("Composed for WhisperX: 1 recording(s)")) << text("Label6").toStdString();
  EXPECT_EQ(script().count("--output_dir"), 1);
}

// Takes one cmd script through saving, a run, its end, and launches that fail. The launcher is a
// fake, so the progress comes from a results file the test writes. The steps build on each other:
// Execute opens up again only after the run has ended.
TEST_F(Window, SaveAndExecute) {
  start();
  open({"/r/talk.wav"});
  useType(ScriptType::Cmd);
  click("btWrite");
  QDir().mkpath(dir.filePath("out dir"));
  const QString path = dir.filePath("out dir/run.bat");
  // Quoted because the folder name holds a space; the script's redirection and the status line
  // both have to show this form.
  const QString results = '"' + dir.filePath("out dir/Whisper_Results.txt") + '"';
  dialogs.files = {path};
  trigger("miSave");
  EXPECT_TRUE(dialogs.lastProposed.endsWith("whisper.bat"));
  EXPECT_EQ(dialogs.offeredFilter, "batch-file (*.bat)");
  EXPECT_EQ(text("Label5"), "Saved as (Windows): " + path);
  EXPECT_EQ(text("Label6"), "Results stored in: " + results);
  // The composed text holds "fnRf" where the results file belongs. Saving puts in the quoted path
  // beside the chosen script, as the folder is not known before then.
  EXPECT_FALSE(script().contains("fnRf"));
  EXPECT_TRUE(script().split('\n').at(5).endsWith("> " + results));
  // The view separates lines with a bare line feed, while a cmd script is written with CR LF, the
  // last line included. The shell script test below expects plain line feeds.
  EXPECT_EQ(testfiles::readAll(path), (script().split('\n').join("\r\n") + "\r\n").toUtf8());
  EXPECT_EQ(w->findChild<RunPanel*>()->savedScript(), path);
  EXPECT_TRUE(the<QAction>("miExecute")->isEnabled());

  useType(ScriptType::Sh);  // the saved script keeps its type
  trigger("miExecute");
  EXPECT_EQ(launcher.launched, QStringList{path});
  EXPECT_EQ(launcher.types, QList<ScriptType>{ScriptType::Cmd});
  EXPECT_EQ(text("Label11"), "Executing file: \"" + path + "\"");
  EXPECT_EQ(text("laRunStatus"), "Running 1 of 1: talk.wav");
  EXPECT_EQ(column(3), QStringList{"running"});

  // While it lasts, a second run of the same files is refused.
  EXPECT_FALSE(the<QAction>("miExecute")->isEnabled());
  // Called directly, so that the refusal is tested in the handler itself and not just through the
  // disabled action.
  w->miExecuteClick();
  EXPECT_EQ(launcher.launched.size(), 1);
  EXPECT_EQ(text("Label11"), "A run is still going on; Execute again when it has ended");
  // The run's last line ends it.
  testfiles::write(dir, "out dir/Whisper_Results.txt",
                   "Time results of WhisperX \r\nAV-file  : \"/r/talk.wav\" \r\nDuration : 00:02:05 \r\n"
                   "Finished: 1 done, 0 failed \r\n");
  // Polled by hand instead of waiting for a timer. The Duration line turns the row into "done
  // (00:02:05)", and the Finished line gives the status and ends the run, which enables Execute.
  w->findChild<RunFollower*>()->poll();
  EXPECT_EQ(text("laRunStatus"), "Finished: 1 done, 0 failed");
  EXPECT_EQ(column(3), QStringList{"done (00:02:05)"});
  EXPECT_TRUE(the<QAction>("miExecute")->isEnabled());

  // A launch that fails must not count as a running run, or the next trigger would be refused.
  launcher.answer = {LaunchResult::Failed, 2};
  trigger("miExecute");
  EXPECT_EQ(text("Label11"), "Error: Return Value = 2");

  // Here the code is 0 and says nothing, so the message names the shell the script needs: cmd.exe
  // for this type, /bin/sh for a shell script.
  launcher.answer = {LaunchResult::Unsupported, 0};
  trigger("miExecute");
  EXPECT_TRUE(text("Label11").contains("cmd.exe")) << text("Label11").toStdString();

  QFile::remove(path);
  trigger("miExecute");
  // The fake notes failed launches too: the run that ended, the failed one and the unsupported one
  // make 3. The deleted script does not reach the launcher, so the count stays there.
  EXPECT_EQ(launcher.launched.size(), 3);
}

TEST_F(Window, ShellScriptSaveAndExecute) {
  start();
  open({"/r/it's here.wav"});
  useType(ScriptType::Sh);
  click("btWrite");
  // The type belongs to the composed text, not to the box: proposed name, filter, line ends and
  // launch all have to follow the shell script in the view.
  useType(ScriptType::Cmd);  // the view holds a shell script all the same
  QDir().mkpath(dir.filePath("out dir"));
  const QString path = dir.filePath("out dir/run.sh");
  dialogs.files = {path};
  trigger("miSave");
  EXPECT_TRUE(dialogs.lastProposed.endsWith("whisper.sh"));
  EXPECT_EQ(dialogs.offeredFilter, "bash-files (*.sh)");
  EXPECT_EQ(text("Label5"), "Saved as (Linux/macOS): " + path);
  EXPECT_EQ(text("Label6"), "Results stored in: \"" + dir.filePath("out dir/Whisper_Results.txt") + '"');
  EXPECT_EQ(testfiles::readAll(path), (script() + '\n').toUtf8());
  // A single-quoted shell string cannot hold an apostrophe, so the name is closed, given an
  // escaped one and opened again: it's becomes 'it'\''s'.
  EXPECT_TRUE(script().contains(R"(whisperx '/r/it'\''s here.wav')"));
  EXPECT_TRUE(QFileInfo(path).isExecutable());

  // A run that never names its process (a terminal that could not start it) is given up
  // after the grace time.
  w->findChild<RunFollower*>()->setStartGraceMs(0);
  // With no grace time the run is given up during this trigger, so the status can be checked right
  // after it without running the event loop.
  trigger("miExecute");
  EXPECT_EQ(launcher.types, QList<ScriptType>{ScriptType::Sh});
  EXPECT_EQ(text("Label11"), "Executing file: \"" + path + "\"");
  EXPECT_EQ(text("laRunStatus"), "The run stopped after 0 of 1 files (0 done, 0 failed): see Show log");
  EXPECT_EQ(column(3), QStringList{"not run"});
  launcher.answer = {LaunchResult::Unsupported, 0};
  trigger("miExecute");
  EXPECT_TRUE(text("Label11").contains("/bin/sh")) << text("Label11").toStdString();
}

// The first save replaces the placeholder with the path in "a", so the second finds none left and
// writes the same text. Results therefore still go to "a", and the name run.sh does not turn the
// cmd script into a shell script.
TEST_F(Window, SecondSaveNamesTheResultsFileInTheText) {
  start();
  open({"/r/talk.wav"});
  useType(ScriptType::Cmd);
  click("btWrite");
  QDir().mkpath(dir.filePath("a"));
  QDir().mkpath(dir.filePath("b"));
  dialogs.files = {dir.filePath("a/run.bat"), dir.filePath("b/run.sh")};
  trigger("miSave");
  trigger("miSave");
  EXPECT_EQ(text("Label5"), "Saved as (Windows): " + dir.filePath("b/run.sh"));
  EXPECT_EQ(text("Label6"), "Results stored in: \"" + dir.filePath("a/Whisper_Results.txt") + '"');
  EXPECT_EQ(testfiles::readAll(dir.filePath("b/run.sh")), testfiles::readAll(dir.filePath("a/run.bat")));
}

TEST_F(Window, CancelledSaveStillEnablesExecute) {
  start();
  open({"/r/talk.wav"});
  click("btWrite");
  // No answer is queued, so the dialog counts as cancelled: the placeholder stays in the text and
  // no script is noted as saved. Execute is enabled all the same, but launches nothing and leaves
  // its status line empty.
  trigger("miSave");
  EXPECT_TRUE(the<QAction>("miExecute")->isEnabled());
  EXPECT_TRUE(script().contains("fnRf"));
  trigger("miExecute");
  EXPECT_TRUE(launcher.launched.isEmpty());
  EXPECT_EQ(text("Label11"), "");
}

TEST_F(Window, NameUtf8CannotHoldIsReported) {
  start();
  // 0xD800 is the first half of a surrogate pair; without its second half it has no UTF-8 form,
  // whereas the accented letter does. The save has to be refused before a file is created or the
  // placeholder replaced.
  const QString name = QString("/r/caf\u00e9 ") + QChar(0xD800) + ".wav";
  open({name});
  click("btWrite");
  dialogs.files = {dir.filePath("run.bat")};
  trigger("miSave");
  EXPECT_EQ(text("Label5"), "Not saved: UTF-8 cannot represent a character of \"" + name + '"');
  EXPECT_FALSE(QFile::exists(dir.filePath("run.bat")));
  EXPECT_TRUE(w->findChild<RunPanel*>()->savedScript().isEmpty());
  EXPECT_TRUE(script().contains("fnRf"));
}

TEST_F(Window, ExitClosesTheWindow) {
  start();
  // Shown first, because a window that was not shown is invisible anyway and the check would prove
  // nothing.
  w->show();
  trigger("miExit");
  EXPECT_FALSE(w->isVisible());
}

// Qt's plain text of a document turns a no-break space into an ordinary one, so a script saved
// from the view's text would name a file that does not exist. For that reason the bytes on disk
// are checked, not script().
TEST_F(Window, SavedScriptKeepsANoBreakSpaceInAName) {
  start();
  const QString name = QString::fromUtf8("/r/caf\u00e9\u00a0interview.wav");
  open({name});
  click("btWrite");
  dialogs.files = {dir.filePath("run.bat")};
  trigger("miSave");
  QFile saved(dir.filePath("run.bat"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains(name.toUtf8()));
}

// Slurm options that could change the script are refused on the status line; without
// sbatch the saved script is for the cluster, and the window says so.
TEST_F(Window, SlurmJobArrayFromTheWindow) {
  start();
  open({"/r/a.wav"});
  auto* type = the<QComboBox>("pbScriptType");
  type->setCurrentIndex(type->findData(int(ScriptType::Slurm)));
  // The window is not shown in this test, so isVisible() would be false whatever the type;
  // isVisibleTo() tells whether the box would appear along with the window.
  EXPECT_TRUE(the<QWidget>("gbSlurm")->isVisibleTo(w.get()));
  EXPECT_FALSE(the<QCheckBox>("cbCloseComputer")->isEnabled());
  // The line break would let the value start an #SBATCH line of its own, so the time limit is
  // refused and nothing is composed.
  the<QLineEdit>("edSlurmTime")->setText("10\n#SBATCH --x");
  click("btWrite");
  EXPECT_TRUE(text("Label6").startsWith("The time limit")) << text("Label6").toStdString();
  EXPECT_EQ(script(), "");
  the<QLineEdit>("edSlurmTime")->setText("02:00:00");
  click("btWrite");
  EXPECT_TRUE(script().contains("#SBATCH --time=02:00:00\n"));

  dialogs.files = {dir.filePath("run.sh")};
  trigger("miSave");
  EXPECT_EQ(text("Label5"), "Saved as (Slurm job array): " + dir.filePath("run.sh"));
  const QByteArray path = qgetenv("PATH");
  // PATH points to a folder that does not exist for the length of the trigger, so sbatch cannot be
  // found even on a machine that has it. It is put back before the checks.
  qputenv("PATH", dir.filePath("nothing-here").toLocal8Bit());
  trigger("miExecute");
  qputenv("PATH", path);
  EXPECT_TRUE(text("Label11").startsWith("sbatch is not on PATH here")) << text("Label11").toStdString();
  EXPECT_TRUE(launcher.launched.isEmpty());
  EXPECT_TRUE(the<QAction>("miExecute")->isEnabled());
}

// What the recognizer would make of the language is said when it is chosen; the options
// that do not apply are closed.
TEST_F(Window, LanguageNoteAndClosedOptions) {
  // The note depends on engine, model and language together. Afrikaans is a problem for WhisperX's
  // alignment but not for Whisper; with Small.en it becomes one for Whisper too, and choosing
  // English ends it.
  start();
  auto* language = the<QComboBox>("pbLanguage");
  auto* engine = the<QComboBox>("pbWhisper");
  EXPECT_EQ(text("laLanguageNote"), "");
  language->setCurrentText("Afrikaans");
  EXPECT_EQ(text("laLanguageNote"),
            "WhisperX has no alignment model for Afrikaans: it would stop after transcribing each file and write "
            "nothing. Choose Whisper for Afrikaans");
  engine->setCurrentText("Whisper");
  EXPECT_EQ(text("laLanguageNote"), "");
  the<QComboBox>("pbModel")->setCurrentText("Small.en");
  EXPECT_EQ(text("laLanguageNote"), "Small.en is an English-only model: Whisper transcribes the Afrikaans files as English");
  language->setCurrentText("English");
  EXPECT_EQ(text("laLanguageNote"), "");

  // Whisper does not diarize: the box is closed, and so is the token.
  auto* diarize = the<QCheckBox>("cbDiarization");
  EXPECT_FALSE(diarize->isEnabled());
  EXPECT_FALSE(the<QLineEdit>("edHFtoken")->isEnabled());
  engine->setCurrentText("Whisperx");
  EXPECT_TRUE(diarize->isEnabled());
  // Precision only on the graphics card.
  auto* cuda = the<QCheckBox>("cbCUDA");
  // Sets a known state first, so the check does not lean on the box's default.
  cuda->setChecked(false);
  EXPECT_FALSE(the<QComboBox>("pbFP")->isEnabled());
  cuda->setChecked(true);
  EXPECT_TRUE(the<QComboBox>("pbFP")->isEnabled());
}

// A diarization ticked for WhisperX does not reach a Whisper script; a refused language
// composes nothing; a warning is said beside the status.
TEST_F(Window, WriteRefusesAndWarnsAsTheRecognizerWould) {
  start();
  click("cbDiarization");
  the<QComboBox>("pbWhisper")->setCurrentText("Whisper");
  the<QComboBox>("pbModel")->setCurrentText("Base.en");
  open({dir.filePath("a.wav")});
  click("btWrite");
  EXPECT_EQ(text("Label6"),
            "Composed for Whisper: 1 recording(s); save it, then Execute. Note: Base.en is an English-only model: "
            "Whisper transcribes the Dutch files as English");
  // The diarization box keeps its tick while Whisper has it closed, so the composer's input has to
  // depend on the engine as well as on the tick.
  EXPECT_FALSE(script().contains("--diarize"));
  EXPECT_TRUE(script().contains("--device cpu"));

  the<QComboBox>("pbWhisper")->setCurrentText("Whisperx");
  // The language cell is free text, so Write has to check it again: the list fills in codes such
  // as "nl", and the name "dutch" is refused with the file named in the message.
  the<QTableWidget>("sgFiles")->item(0, FileList::ColLanguage)->setText("dutch");
  const QString before = script();
  click("btWrite");
  EXPECT_TRUE(text("Label6").startsWith("a.wav: 'dutch' is not a language WhisperX takes")) << text("Label6").toStdString();
  EXPECT_EQ(script(), before);
}

// The engine is kept with the other settings; every file added gets the next number.
TEST_F(Window, EngineIsStoredAndNumbersGoOn) {
  start();
  the<QComboBox>("pbWhisper")->setCurrentText("Whisper");
  the<QLineEdit>("edModelDir")->setText("/scratch/models");
  useType(ScriptType::Slurm);
  the<QLineEdit>("edSlurmQos")->setText("long");
  the<QPlainTextEdit>("meSlurmSetup")->setPlainText("module load cuda\n. ~/venv/bin/activate");
  click("btSaveSettings");
  // The first window is gone before the second starts, so the values below can only come from what
  // was saved.
  w.reset();
  start();
  EXPECT_EQ(the<QComboBox>("pbWhisper")->currentText(), "Whisper");
  EXPECT_EQ(the<QLineEdit>("edModelDir")->text(), "/scratch/models");
  EXPECT_EQ(the<QLineEdit>("edSlurmQos")->text(), "long");
  EXPECT_EQ(the<QPlainTextEdit>("meSlurmSetup")->toPlainText(), "module load cuda\n. ~/venv/bin/activate");

  open({dir.filePath("b.wav"), dir.filePath("a.wav")});
  open({dir.filePath("c.wav")});
  EXPECT_EQ(column(FileList::ColNumber), (QStringList{"1", "2", "3"}));
  click("btWrite");
  EXPECT_TRUE(script().contains("#SBATCH --qos=long\n")) << script().toStdString();
  EXPECT_TRUE(script().contains("\nmodule load cuda\n. ~/venv/bin/activate\n")) << script().toStdString();
  EXPECT_TRUE(script().contains(" --model_dir '/scratch/models'")) << script().toStdString();
  // A set-up line that would swallow the script is refused.
  the<QPlainTextEdit>("meSlurmSetup")->setPlainText("echo \"open");
  click("btWrite");
  EXPECT_EQ(text("Label6"), "Environment set-up, line 1: a quote (\") is not closed");
}

// A diarizing job array is not submitted without a token for its tasks: each would stop at
// once, after its wait in the queue.
TEST_F(Window, DiarizingJobArrayWithoutATokenIsNotSubmitted) {
  // No token anywhere: not in the environment, not in a login's token file.
  std::map<QByteArray, QByteArray> kept;
  // Each value is read before it is unset, and only variables that were set are kept, so one that
  // was absent is absent again afterwards.
  for (const char* name : {"HOME", "XDG_CACHE_HOME", "HF_HOME", "HF_TOKEN_PATH", "HF_TOKEN", "HUGGING_FACE_HUB_TOKEN"})
    if (qEnvironmentVariableIsSet(name)) kept[name] = qgetenv(name), qunsetenv(name);
  // An empty home folder, so that no token file of the person running the tests is found there.
  qputenv("HOME", dir.path().toLocal8Bit());
  start();
  click("cbDiarization");
  useType(ScriptType::Slurm);
  open({dir.filePath("a.wav")});
  click("btWrite");
  dialogs.files.push_back(dir.filePath("run.sh"));
  trigger("miSave");
  w->miExecuteClick();
  EXPECT_TRUE(text("Label11").startsWith("The script diarizes, and no Hugging Face token is there for its tasks"))
      << text("Label11").toStdString();
  // The refusal comes before anything is prepared for the job: no log folder is left beside the
  // script.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("logs")));
  // Unset first and then restored from the map, so HOME ends as it began even if it was not set.
  // The checks above are EXPECTs, because a failed ASSERT would leave the test before this point
  // and pass the changed environment on to later tests.
  qunsetenv("HOME");
  for (const auto& [name, value] : kept) qputenv(name.constData(), value);
}
