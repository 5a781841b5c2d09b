// SPDX-License-Identifier: GPL-3.0-or-later
// Start state, expert mode, opening, saving and leaving the window.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "support/testFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
// Checks the window from start to close: its first state, expert mode, opening and saving
// transcripts, and what happens to unsaved typing. The tests find widgets by object name, act on
// them, and compare labels, the session and files read back from disk. Answers for file choices
// and questions are queued in dialogs before the action that asks for them; an empty queue counts
// as cancelling.
QTabWidget* tabs(const CorrectorWindow& w) {
  return w.findChild<QTabWidget*>(QStringLiteral("tcMain"));
}
// Looks the tab up by its page, so the order of the tabs does not matter. A widget that is no page
// gives index -1, for which Qt answers false.
bool tabUsable(const CorrectorWindow& w, QWidget* tab) {
  return tabs(w)->isTabEnabled(tabs(w)->indexOf(tab));
}
// Tells whether the tab is hidden in the tab bar, which also works while the window itself is not
// on screen; isVisible() on the page would then be false in any case.
bool tabShown(const CorrectorWindow& w, QWidget* tab) {
  return tabs(w)->isTabVisible(tabs(w)->indexOf(tab));
}
}  // namespace

TEST_F(Workbench, StartsWithTheFixedSettingsAndNoDocumentCommands) {
  EXPECT_EQ(get<QSpinBox>("sbTerugtijd")->value(), 1500);
  EXPECT_EQ(get<QSpinBox>("sbShiftTijd")->value(), 4000);
  EXPECT_EQ(get<QSpinBox>("sbFontSize")->value(), 14);
  EXPECT_EQ(get<QSpinBox>("spCharLengte")->value(), 250);
  // The limit can be edited once cbVerruim is checked, and that box is itself disabled outside
  // expert mode.
  EXPECT_FALSE(get<QSpinBox>("spCharLengte")->isEnabled());
  EXPECT_FALSE(get<QCheckBox>("cbExpertmode")->isChecked());
  EXPECT_FALSE(get<QCheckBox>("cbShowSpeakers")->isEnabled());
  EXPECT_FALSE(get<QCheckBox>("cbVerruim")->isEnabled());
  EXPECT_TRUE(get<QCheckBox>("cbAutoLoadAV")->isChecked());
  EXPECT_TRUE(get<QCheckBox>("cbGlueTurns")->isChecked());
  EXPECT_TRUE(get<QCheckBox>("cbAutoSave")->isChecked());
  EXPECT_EQ(label("laChars"), "250 characters per turn");
  // Checked apart from the widgets: a spin box can show the right number while the settings hold
  // another.
  EXPECT_EQ(w->settings().charsPerTurn, 250);
  EXPECT_EQ(w->settings().backTimeMs, 1500);
  EXPECT_EQ(w->settings().shiftTimeMs, 4000);
  EXPECT_EQ(w->settings().fontSize, 14);
  EXPECT_EQ(get<QPlainTextEdit>("meTranscriptie")->font().pointSize(), 14);
  EXPECT_EQ(w->windowTitle(), "Correction of the Whisper-results");

  for (const char* entry : {"miSave", "miRestructure", "miExportWord", "miSubtitles", "miFAexport",
                            "miOpenSoundfile", "miOpenVideofile"})
    EXPECT_FALSE(get<QAction>(entry)->isEnabled()) << entry;
  EXPECT_TRUE(tabUsable(*w, get<QWidget>("tiSettings")));
  EXPECT_TRUE(tabUsable(*w, get<QWidget>("tiWord")));
  // The Memo tab holds the start screen until a transcript is open.
  EXPECT_TRUE(tabUsable(*w, get<QWidget>("tiMemo")));
  // These two tabs show data of a transcript, so they stay disabled until one is open.
  for (QWidget* tab : {get<QWidget>("tiSoundData"), get<QWidget>("tiSprekers")})
    EXPECT_FALSE(tabUsable(*w, tab));
  EXPECT_FALSE(get<QWidget>("paNavigatie")->isEnabled());
  EXPECT_FALSE(get<QWidget>("paAudio")->isEnabled());
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
  EXPECT_EQ(get<QToolButton>("btPlayStop")->property("look").toString(), "ellipseseditbutton");
}

TEST_F(Workbench, ExpertModeShowsItsEntriesAndResetsItsOptions) {
  // The same list is checked before, during and after expert mode, so an entry that fails to come
  // or to go again is named in the failure.
  const char* expertEntries[] = {"miImportJSON", "miImportSRT", "miOpenCTM", "miSubtitles", "miFAexport",
                                 "miExportWord", "miDeleteEmptyTurns", "miMakeTurnPerSpeaker", "miGlueSameSpeakers"};
  for (const char* entry : expertEntries) EXPECT_FALSE(get<QAction>(entry)->isVisible()) << entry;
  EXPECT_FALSE(tabShown(*w, get<QWidget>("tiExpert")));
  // The support panel changes page along with the mode, from tiSpeakers to tiRecognition.
  EXPECT_EQ(get<QTabWidget>("tcSupport")->currentWidget(), get<QWidget>("tiSpeakers"));

  auto* expert = get<QCheckBox>("cbExpertmode");
  expert->setChecked(true);
  for (const char* entry : expertEntries) EXPECT_TRUE(get<QAction>(entry)->isVisible()) << entry;
  EXPECT_TRUE(tabShown(*w, get<QWidget>("tiExpert")));
  EXPECT_TRUE(tabShown(*w, get<QWidget>("tiSchuiven")));
  EXPECT_EQ(get<QTabWidget>("tcSupport")->currentWidget(), get<QWidget>("tiRecognition"));
  EXPECT_TRUE(w->settings().expertMode);
  auto* showSpeakers = get<QCheckBox>("cbShowSpeakers");
  EXPECT_TRUE(showSpeakers->isEnabled());
  // Both options are switched on here so that leaving expert mode has something to reset.
  showSpeakers->setChecked(true);
  auto* verruim = get<QCheckBox>("cbVerruim");
  verruim->setChecked(true);
  EXPECT_TRUE(get<QSpinBox>("spCharLengte")->isEnabled());
  get<QSpinBox>("spCharLengte")->setValue(120);
  EXPECT_EQ(label("laChars"), "120 characters per turn");
  EXPECT_EQ(w->settings().charsPerTurn, 120);

  // Leaving the mode must clear the options as well as disable them; otherwise one could stay in
  // force with no way to switch it off.
  expert->setChecked(false);
  for (const char* entry : expertEntries) EXPECT_FALSE(get<QAction>(entry)->isVisible()) << entry;
  EXPECT_FALSE(verruim->isChecked());
  EXPECT_FALSE(verruim->isEnabled());
  EXPECT_FALSE(get<QSpinBox>("spCharLengte")->isEnabled());
  EXPECT_FALSE(showSpeakers->isChecked());
  EXPECT_FALSE(showSpeakers->isEnabled());
}

TEST_F(Workbench, SettingsReachTheirFields) {
  // Each value differs from its start value (4000, 1500, 14 and checked). Setting the value a
  // widget already has sends no change signal and would test nothing.
  get<QSpinBox>("sbShiftTijd")->setValue(2500);
  get<QSpinBox>("sbTerugtijd")->setValue(800);
  get<QSpinBox>("sbFontSize")->setValue(18);
  get<QCheckBox>("cbAutoLoadAV")->setChecked(false);
  EXPECT_EQ(w->settings().shiftTimeMs, 2500);
  EXPECT_EQ(w->settings().backTimeMs, 800);
  EXPECT_EQ(get<QPlainTextEdit>("meTranscriptie")->font().pointSize(), 18);
  // The one font size applies to the memo with the transcript and to the one with the recognition
  // alike.
  EXPECT_EQ(get<QPlainTextEdit>("meHerkenning")->font().pointSize(), 18);
  EXPECT_FALSE(w->settings().autoLoadAV);
}

TEST_F(Workbench, OpenXmlFillsTheWindow) {
  const QString path = writeTranscript("talk.xml", {{0, 1000, "hallo daar"}, {1000, 2500, "tweede"}},
                                       {"SP_1 - Jan", "SP_2 - Piet"});
  openXml(path);
  EXPECT_TRUE(noErrors());
  EXPECT_EQ(w->session().fileName(), path);
  EXPECT_EQ(label("laXMLfile"), "Read: " + path);
  EXPECT_EQ(label("laNofT"), "Number of turns is: 2");
  // The label counts from 1: the turn at index 0 shows as "1".
  EXPECT_EQ(label("laTurnNum"), "1");
  EXPECT_EQ(memo()->toPlainText(), "hallo daar");
  get<QCheckBox>("cbExpertmode")->setChecked(true);  // hidden entries count as disabled
  for (const char* entry : {"miSave", "miRestructure", "miSubtitles", "miFAexport", "miOpenSoundfile"})
    EXPECT_TRUE(get<QAction>(entry)->isEnabled()) << entry;
  EXPECT_TRUE(get<QWidget>("paNavigatie")->isEnabled());
  for (QWidget* tab : {get<QWidget>("tiMemo"), get<QWidget>("tiSoundData"), get<QWidget>("tiSprekers")})
    EXPECT_TRUE(tabUsable(*w, tab));
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
  // The speaker views and the mark list come from the document.
  EXPECT_EQ(get<QTableWidget>("sgSprekers")->rowCount(), 2);
  EXPECT_EQ(get<QTableWidget>("sgSpeakers")->rowCount(), 2);
  // A mark is the speaker's id and name in square brackets, in the order of the speaker list.
  EXPECT_EQ(w->speakerMarks(), QStringList({"[SP_1 - Jan]", "[SP_2 - Piet]"}));
  EXPECT_EQ(get<QMenu>("pmSpreker")->actions().size(), 2);
  // The speaker travels in the action's data, apart from the text shown in the menu.
  EXPECT_EQ(get<QMenu>("miVoegSprekerIn")->actions().at(1)->data().toString(), "SP_2 - Piet");
}

TEST_F(Workbench, SpeakerPictureMenuSetsTheTurnsSpeaker) {
  // In menu text an "&" marks a shortcut letter. The name has one in it to check that the label
  // gets it back unchanged.
  openXml(writeTranscript("talk.xml", {{0, 1000, "hallo"}}, {"SP_1 - Jan & Co"}));
  get<QMenu>("pmSpreker")->actions().at(0)->trigger();
  EXPECT_EQ(label("laSpreker"), "SP_1 - Jan & Co");
  // The turn holds just the id; the name shown beside it comes from the speaker list.
  EXPECT_EQ(w->session().turn().speakerId(), "SP_1");
}

TEST_F(Workbench, CancelledOpenChangesNothingButTheTab) {
  // Starts on another tab, so that the move to the Memo tab can be seen.
  get<QTabWidget>("tcMain")->setCurrentWidget(get<QWidget>("tiSettings"));
  trigger("miOpenXML");  // no answer queued: cancelled
  EXPECT_TRUE(w->session().fileName().isEmpty());
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
  EXPECT_FALSE(get<QAction>("miSave")->isEnabled());
}

// A failed open must not leave the old document in view under the new name, or the next
// save would write it over the file the user tried to open.
TEST_F(Workbench, FailedOpenKeepsTheOpenTranscriptAndItsName) {
  const QString good = writeTurns("good.xml", 3);
  // Two elements that are never closed, so the XML cannot be parsed.
  const QString broken = testfiles::write(dir, "broken.xml", "<conversation><dialogue>");
  openXml(good);
  openXml(broken);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(w->session().fileName(), good);
  // The session and the document each have a file name, and both must still point to the good
  // file.
  EXPECT_EQ(w->session().document().fileName(), good);
  // A file that does not exist fails in another way than one that cannot be parsed, but must leave
  // the open transcript just as untouched.
  openXml(dir.filePath("missing.xml"));
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(w->session().fileName(), good);
  trigger("miSaveXML");
  // The broken file still has its first content, so the save went to the good one.
  EXPECT_EQ(testfiles::readAll(broken), "<conversation><dialogue>");
  EXPECT_EQ(label("laXMLfile"), "Saved: " + good);
}

TEST_F(Workbench, TranscriptWithoutTurnsOpensWithAnEmptyView) {
  openXml(writeTranscript("empty.xml", {}));
  EXPECT_TRUE(noErrors());
  EXPECT_EQ(label("laNofT"), "Number of turns is: 0");
  EXPECT_FALSE(get<QWidget>("paNavigatie")->isEnabled());
  EXPECT_TRUE(memo()->toPlainText().isEmpty());
  EXPECT_TRUE(memo()->isReadOnly());
  trigger("miNextTurn");  // a keyboard route past the disabled bar does nothing
  // With no turns there is no current turn to store the memo in, and saving must still work.
  trigger("miSaveXML");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Workbench, SaveRenumbersTheTurnsButKeepsTheView) {
  TranscriptDocument c;
  const QString path = writeTurns("talk.xml", 3);
  openXml(path);
  // The two spaces are deliberate: the stored text gets one, while the memo keeps both, so a save
  // does not change the text under the user's hands.
  memo()->setPlainText("eerste  zin");
  trigger("miSaveXML");
  EXPECT_EQ(label("laXMLfile"), "Saved: " + path);
  EXPECT_FALSE(w->session().isModified());
  // A second document reads the file back, so the checks see what was written and not what is in
  // memory.
  c.load(path);
  EXPECT_EQ(c.dialogue().turn(0).id(), "1");
  EXPECT_EQ(c.dialogue().turn(2).id(), "3");
  EXPECT_EQ(c.dialogue().turn(0).transcription().utterance(), "eerste zin");
  EXPECT_EQ(memo()->toPlainText(), "eerste  zin");
  EXPECT_EQ(label("laTurnNum"), "1");
}

TEST_F(Workbench, SaveAsMovesLaterSavesToTheNewName) {
  openXml(writeTurns("talk.xml", 2));
  const QString other = dir.filePath("other.xml");
  dialogs.files.push_back(other);
  trigger("miSaveAs");
  // The dialog starts from the present path, so the user can change just the name.
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("talk.xml"));
  EXPECT_EQ(w->session().fileName(), other);
  // This change is made after Save As. It must land in the new file, while the old one still reads
  // "turn 1".
  memo()->setPlainText("veranderd");
  trigger("miSaveXML");
  EXPECT_EQ(storedText(other, 0), "veranderd");
  EXPECT_EQ(storedText(dir.filePath("talk.xml"), 0), "turn 1");
}

TEST_F(Workbench, SaveAsToAPlaceThatCannotBeWrittenKeepsTheName) {
  const QString path = writeTurns("talk.xml", 2);
  openXml(path);
  // The folder does not exist, so writing fails. Taking over the name all the same would send
  // later saves to a place that cannot be written.
  dialogs.files.push_back(dir.filePath("no/such/folder/x.xml"));
  trigger("miSaveAs");
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(w->session().fileName(), path);
}

TEST_F(Workbench, EveryKeyButTheCommandKeysMarksTheTranscriptChanged) {
  openXml(writeTurns("talk.xml", 2));
  EXPECT_FALSE(w->session().isModified());
  QTest::keyClick(memo(), Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(memo(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_FALSE(w->session().isModified());
  // An arrow key changes no text and still marks the transcript: the flag follows the key press
  // and does not compare texts.
  QTest::keyClick(memo(), Qt::Key_Left);
  EXPECT_TRUE(w->session().isModified());
}

// Exit and the title bar's close button: auto save, the question, and its answers.
struct ExitCase {
  const char* name;
  bool autoSave;
  std::deque<int> choices;  // 0 Yes, 1 No, 2 Cancel; none: Escape
  // The last three fields are what the test expects: whether the question came, whether the typing
  // reached the file and whether the window closed.
  bool questionAsked;
  bool saved;
  bool closed;
};

// Shows the name of the case in test output in place of the raw bytes of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitTest : public Workbench, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, UnsavedTypingIsSavedOrAskedAbout) {
  const ExitCase& c = GetParam();
  const QString path = writeTurns("talk.xml", 2);
  openXml(path);
  get<QCheckBox>("cbAutoSave")->setChecked(c.autoSave);
  dialogs.choices = c.choices;
  memo()->setFocus();
  QTest::keyClicks(memo(), "x");
  EXPECT_TRUE(w->session().isModified());
  // The window must be on screen before the exit; one that was never shown would count as closed
  // in each case.
  w->show();
  trigger("miExit");
  EXPECT_EQ(w->isVisible(), !c.closed);
  EXPECT_EQ(dialogs.asked.filter("Do you want to save this file?").size(), c.questionAsked ? 1 : 0);
  if (c.questionAsked) {
    EXPECT_EQ(dialogs.offered.last(), QStringList({"Yes", "No", "Cancel"}));
  }
  // The file began with "turn 1" as its first text, so a different text there means that the
  // typing was saved.
  EXPECT_EQ(storedText(path, 0) != "turn 1", c.saved);
  // Cancel goes back to the window with the typing still there and unsaved.
  if (!c.closed) {
    EXPECT_TRUE(w->session().isModified());
    EXPECT_EQ(memo()->toPlainText(), "xturn 1");
  }
}

// Auto save writes and closes without asking. Without it No closes and drops the typing, Yes saves
// first, and Cancel and Escape both keep the window open with nothing written.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTest,
                         ::testing::Values(ExitCase{"AutoSave", true, {}, false, true, true},
                                           ExitCase{"AskedNo", false, {1}, true, false, true},
                                           ExitCase{"AskedYes", false, {0}, true, true, true},
                                           ExitCase{"AskedCancel", false, {2}, true, false, false},
                                           ExitCase{"AskedEscape", false, {}, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Workbench, ClosingWithoutChangesAsksNothing) {
  openXml(writeTurns("talk.xml", 2));
  // With auto save off a needless question would show up here instead of being avoided by a silent
  // save.
  get<QCheckBox>("cbAutoSave")->setChecked(false);
  w->show();
  EXPECT_TRUE(w->close());
  // Looks for just the word "save", so any question with that word in it counts.
  EXPECT_TRUE(dialogs.asked.filter("save").isEmpty());
}

TEST_F(Workbench, ASaveThatFailsOnExitKeepsTheWindowOpen) {
  const QString path = writeTurns("talk.xml", 2);
  openXml(path);
  // Auto save is on at the start, so closing tries to save without asking first.
  QTest::keyClicks(memo(), "x");
  QFile::remove(path);
  // A folder now has the transcript's name, and a file cannot take its place.
  ASSERT_TRUE(QDir(dir.path()).mkdir("talk.xml"));  // the save can no longer replace it
  w->show();
  // close() returns false when the window refuses to close. It has to refuse here, as the typing
  // exists nowhere but in the memo.
  EXPECT_FALSE(w->close());
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Workbench, OpeningAnotherTranscriptFirstDealsWithUnsavedTyping) {
  const QString first = writeTurns("first.xml", 2);
  const QString second = writeTurns("second.xml", 2);
  openXml(first);
  // With auto save off the first attempt asks; no answer is queued, which counts as Cancel.
  get<QCheckBox>("cbAutoSave")->setChecked(false);
  QTest::keyClicks(memo(), "x");
  // Cancel keeps the first transcript open with its typing.
  openXml(second);
  EXPECT_EQ(w->session().fileName(), first);
  EXPECT_TRUE(w->session().isModified());
  // Forgets the question of the cancelled attempt, so that the count below covers the second
  // attempt alone.
  dialogs.asked.clear();
  // Choice 0 is Yes: the typing goes into the first file before the second one opens.
  dialogs.choices = {0};
  openXml(second);
  EXPECT_EQ(dialogs.asked.filter("Do you want to save this file?").size(), 1);
  EXPECT_EQ(storedText(first, 0), "xturn 1");
  EXPECT_EQ(w->session().fileName(), second);
  EXPECT_FALSE(w->session().isModified());

  // With auto save on again the "y" must reach the second file before the first one takes its
  // place in the window.
  get<QCheckBox>("cbAutoSave")->setChecked(true);
  QTest::keyClicks(memo(), "y");
  openXml(first);
  EXPECT_EQ(storedText(second, 0), "yturn 1");
}
