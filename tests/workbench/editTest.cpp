// SPDX-License-Identifier: GPL-3.0-or-later
// Editing commands of the turn view: keys, make a sentence, speaker marks, turn shift,
// glue and restructure.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/workbenchFixture.h"

namespace {
// Drives the editing commands of the turn view through a window and checks the memo, the caret,
// the session and the log. The usual path is to open a freshly written transcript, fill the memo,
// place the caret, trigger an action or key and compare. Text put in with setPlainText does not
// raise the modified flag and is not yet in the document, so the flag shows what the command
// itself did. Sentence splitting, speaker marks and time shifts run from tables of cases; the
// other tests are single scenarios, the last of which ends in the saved file.
void zetCaret(QPlainTextEdit* memo, int positie) {
  // textCursor() hands out a copy, so moving it does nothing to the memo until setTextCursor puts
  // it back.
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(positie);
  memo->setTextCursor(cursor);
}
}  // namespace

// Positions count from 1 here: in "ab cd" the blank is 3, and c = 4 is the letter c. A result of 1
// can also mean the start of the text, as for "abc".
struct SpatieCase {
  const char* T;
  int c;
  int blank;
};

// The start of the text competes with the blanks. In "abcdef gh" from 2 the blank at 7 is 5 away
// and the start only 1, so the answer is 1.
TEST(VindSpatie, FindsTheNearestBlankLeftFirst) {
  const SpatieCase cases[] = {
      {"ab cd", 4, 3},                        // left neighbour
      {"abcd ef", 4, 5},                      // right neighbour
      {"a b c", 3, 2},                        // equal distance: left wins
      {"ab cd", 3, 3},                        // on the blank
      {"abcdef gh", 2, 1},                    // the start is nearer than any blank
      {"abc", 1, 1},       {"ab cd", 40, 3},  // beyond the end counts as no blank
      {"", 1, 1},
  };
  for (const SpatieCase& c : cases)
    EXPECT_EQ(nearestBlankLeftOnTie(QString::fromUtf8(c.T), c.c), c.blank) << c.T << " at " << c.c;
}

// caret counts from 0, as QTextCursor does. Where the text is split, caretAfter puts the caret
// just before the new line break: "klaar? ja" becomes "klaar? ", a break and "Ja", with the caret
// at 7.
struct ZinCase {
  const char* name;
  const char* text;
  int caret;
  const char* result;
  int caretAfter;
};

// GoogleTest finds this overload through the type of its argument and prints the name of a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const ZinCase& c, std::ostream* os) { *os << c.name; }

class MakeSentence : public Workbench, public ::testing::WithParamInterface<ZinCase> {};

TEST_P(MakeSentence, SplitsAtTheNearestBlank) {
  const ZinCase& c = GetParam();
  openXml(writeTurns("talk.xml", 1));
  // The text goes in before the caret is placed, because setPlainText resets the cursor.
  memo()->setPlainText(QString::fromUtf8(c.text));
  zetCaret(memo(), c.caret);
  trigger("miMaakZin");
  EXPECT_EQ(memo()->toPlainText(), QString::fromUtf8(c.result));
  EXPECT_EQ(memo()->textCursor().position(), c.caretAfter);
}

// An added full stop comes before the break and the blank moves to the next line. Where
// punctuation is already there, nothing is added and the blank stays in front of the break. A
// split at the start makes no break, only a capital.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeSentence,
    ::testing::Values(ZinCase{"FullStopAdded", "ja dat was het en toen gingen we", 15,
                              "ja dat was het.\n En toen gingen we", 15},
                      ZinCase{"CommaKept", "ja dat was het, en toen gingen we", 16,
                              "ja dat was het, \nEn toen gingen we", 16},
                      ZinCase{"QuestionMarkKept", "klaar? ja", 7, "klaar? \nJa", 7},
                      ZinCase{"NearStartOnlyCapital", "abcdef gh", 1, "Abcdef gh", 1},
                      ZinCase{"AccentStaysLower", "ja dat was het én toen", 15, "ja dat was het.\n én toen",
                              15},
                      // The double blank goes first; the caret then counts in the shorter text.
                      ZinCase{"DoubleBlankReduced", "een  twee drie", 10, "een twee.\n Drie", 9},
                      ZinCase{"TrimmedFirst", "  hallo daar ", 0, "Hallo daar", 1},
                      ZinCase{"CaretAtTheEnd", "ja dat", 6, "ja.\n Dat", 3},
                      ZinCase{"EmptyMemo", "", 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Workbench, MakeSentenceLogsAndCanBeUndone) {
  openXml(writeTurns("talk.xml", 2));
  // The log counts turns from 0, so the second turn is reported as [TURN: 1].
  click("btNext");
  memo()->setPlainText("ja dat was het en toen");
  zetCaret(memo(), 15);
  QTest::keyClick(memo(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(memo()->toPlainText(), "ja dat was het.\n En toen");
  EXPECT_TRUE(w->session().isModified());
  // The log ends in a line break, so split leaves an empty last piece: the last five pieces are
  // four lines and an empty string.
  const QStringList log = get<QPlainTextEdit>("meExpert")->toPlainText().split('\n');
  const QStringList expected = {"[TURN: 1] Words made into a sentence.",
                                "The first word left of the insertion now ends with a full stop",
                                "The first word right of the insertion now begins with a capital",
                                "Character before: t Character after: e", ""};
  EXPECT_EQ(log.mid(log.size() - 5), expected);
  // setPlainText clears the undo history, so this single undo must take back the full stop, the
  // break and the capital together.
  memo()->undo();
  EXPECT_EQ(memo()->toPlainText(), "ja dat was het en toen");
}

struct MarkCase {
  const char* name;
  const char* text;
  int caret;
  const char* result;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SpeakerMark : public Workbench, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SpeakerMark, IsInsertedOnALineOfItsOwnAsOneUndoStep) {
  const MarkCase& c = GetParam();
  // Two speakers are needed because the test picks entry 1 of the submenu, Anna; a command that
  // took the first speaker regardless would fail.
  openXml(writeTranscript("talk.xml", {{0, 1000, "x"}}, {"SP_1 - Jan", "SP_2 - Anna"}));
  memo()->setPlainText(QString::fromUtf8(c.text));
  zetCaret(memo(), c.caret);
  // Makes sure the flag checked below is raised by the insertion and not by opening the file or
  // filling the memo.
  ASSERT_FALSE(w->session().isModified());
  get<QMenu>("miVoegSprekerIn")->actions().at(1)->trigger();
  EXPECT_EQ(memo()->toPlainText(), QString::fromUtf8(c.result));
  EXPECT_TRUE(w->session().isModified());
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")
                  ->toPlainText()
                  .endsWith("[TURN: 0] Speaker inserted\n\n[SP_2 - Anna]\n\n"));
  memo()->undo();
  EXPECT_EQ(memo()->toPlainText(), QString::fromUtf8(c.text));
}

// The mark gets a break before and after it, even in an empty memo. The word behind it gets a
// capital, so "ik" becomes "Ik", but an accented letter stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, SpeakerMark,
                         ::testing::Values(MarkCase{"BeforeAWord", "ja ik", 3, "ja \n[SP_2 - Anna]\nIk"},
                                           MarkCase{"AtTheEnd", "ja", 2, "ja\n[SP_2 - Anna]\n"},
                                           MarkCase{"BeforeACapitalOrAccent", "ja ét", 3,
                                                    "ja \n[SP_2 - Anna]\nét"},
                                           MarkCase{"EmptyMemo", "", 0, "\n[SP_2 - Anna]\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a mark with a speaker, [SPK=] leaves the next word in lower case.
TEST_F(Workbench, EmptyMarkGoesInAtTheCaretAndIsStoredOnItsOwnLine) {
  openXml(writeTurns("talk.xml", 1));
  memo()->setPlainText("ja nee");
  zetCaret(memo(), 3);
  // Without speakers the memo menu offers the entry itself.
  emit get<QMenu>("pmTranscriptie")->aboutToShow();
  // The menu is not opened on screen; its signal was sent by hand above, so that the entries are
  // brought up to date before their visibility is read.
  ASSERT_TRUE(get<QAction>("miVoegSprekerInLeeg")->isVisible());
  EXPECT_FALSE(get<QMenu>("miVoegSprekerIn")->menuAction()->isVisible());
  get<QAction>("miVoegSprekerInLeeg")->trigger();
  EXPECT_EQ(memo()->toPlainText(), "ja \n[SPK=]\nnee");
  // Three characters of "ja ", a break, six of [SPK=] and another break make 11, so the caret
  // stands right in front of "nee". The log holds the caret from before the insertion, 3.
  EXPECT_EQ(memo()->textCursor().position(), 11);
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")->toPlainText().contains("SelStart: 3"));
  // The memo uses a bare line feed and the document CR LF. Storing must convert the breaks and
  // still leave the memo's undo history intact for the undo below.
  w->storeTyping();
  EXPECT_EQ(w->session().turn().transcription().utterance(), "ja \r\n[SPK=]\r\nnee");
  memo()->undo();
  EXPECT_EQ(memo()->toPlainText(), "ja nee");
}

TEST_F(Workbench, MemoMenuOffersTheSpeakersOnceThereAreAny) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "x"}}, {"SP_1 - Jan"}));
  emit get<QMenu>("pmTranscriptie")->aboutToShow();
  EXPECT_TRUE(get<QMenu>("miVoegSprekerIn")->menuAction()->isVisible());
  EXPECT_FALSE(get<QAction>("miVoegSprekerInLeeg")->isVisible());
  EXPECT_TRUE(get<QMenu>("pmTranscriptie")->actions().contains(get<QMenu>("miVoegSprekerIn")->menuAction()));
  // The doubled ampersand is how Qt shows a single one, and the part after the tab is displayed as
  // the shortcut.
  EXPECT_EQ(get<QAction>("miZoekVervang")->text(), "Search && Replace\tCtrl+H");
}

// Ctrl+Q and Ctrl+P toggle playback, Ctrl+H searches and replaces, Ctrl+S makes a sentence; every
// other key marks the transcript changed.
TEST_F(Workbench, CommandKeysOfTheMemo) {
  openXml(writeTurns("talk.xml", 2));
  player.setFileName("talk.wav");
  for (Qt::Key toets : {Qt::Key_Q, Qt::Key_P}) {
    // Cleared for each key, or the "play" recorded for Ctrl+Q would also satisfy the check for
    // Ctrl+P.
    player.calls.clear();
    QTest::keyClick(memo(), toets, Qt::ControlModifier);
    EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
    EXPECT_TRUE(player.calls.contains("play"));
    QTest::keyClick(memo(), toets, Qt::ControlModifier);
    EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  }
  // Checked before the plain letter is typed, as that raises the flag.
  EXPECT_FALSE(w->session().isModified());

  QTest::keyClick(memo(), Qt::Key_H, Qt::ControlModifier);
  ASSERT_FALSE((w->openSearchReplaceDialog() == nullptr));
  EXPECT_TRUE(w->openSearchReplaceDialog()->isVisible());
  w->openSearchReplaceDialog()->reject();
  EXPECT_FALSE(w->session().isModified());

  QTest::keyClick(memo(), Qt::Key_Q);  // a plain letter is typing
  EXPECT_TRUE(w->session().isModified());
  // Opening leaves the caret at 0, so the letter lands in front of "turn 1".
  EXPECT_EQ(memo()->toPlainText(), "qturn 1");
}

TEST_F(Workbench, PlayKeysDoNothingWithoutAPlayableFile) {
  openXml(writeTurns("talk.xml", 2));
  QTest::keyClick(memo(), Qt::Key_Q, Qt::ControlModifier);
  // The player was given no file name here. The filter matches any recorded call with "play" in
  // it.
  EXPECT_TRUE(player.calls.filter("play").isEmpty());
}

// mode picks what moves: rbBlok both ends, rbLeft the start, rbRight the end. button gives the
// direction and shift the size in milliseconds. In expected, entries 2 * i and 2 * i + 1 belong to
// turn i.
struct ShiftCase {
  const char* name;
  const char* mode;
  const char* button;
  int shift;
  int turn;                   // index of the current turn
  std::vector<int> expected;  // start and end of the four turns
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class TurnShift : public Workbench, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TurnShift, MovesTheBoundariesOfTheTurnAndItsNeighbours) {
  const ShiftCase& c = GetParam();
  // The turns touch, so an inner boundary belongs to two turns and both must follow when it moves.
  openXml(writeTranscript(
      "talk.xml", {{0, 5000, "een"}, {5000, 10000, "twee"}, {10000, 12000, "drie"}, {12000, 15000, "vier"}}));
  w->showTurn(c.turn);
  get<QRadioButton>(c.mode)->setChecked(true);
  get<QSpinBox>("sbTimeShift")->setValue(c.shift);
  click(c.button);
  std::vector<int> times;
  // All four turns are read back, so a shift that spills over to a turn further away is noticed.
  for (int i = 0; i < 4; ++i) {
    times.push_back(w->session().document().dialogue().turn(i).startTime());
    times.push_back(w->session().document().dialogue().turn(i).endTime());
  }
  EXPECT_EQ(times, c.expected);
  const XmlTurn turn = w->session().document().dialogue().turn(c.turn);
  EXPECT_EQ(label("laStarttijd"), msToTimeCode(turn.startTime()));
  EXPECT_EQ(label("laEndtijd"), msToTimeCode(turn.endTime()));  // its own end, glued or not
  EXPECT_TRUE(w->session().isModified());
}

// StartLeftStopsAtTheNeighboursStart: 5000 - 6000 would be -1000, so the start is held at 0 and
// turn 0 shrinks to nothing. EndRightStopsAtTheNeighboursEnd: 10000 + 9000 is held at 12000, where
// turn 2 ends. The last turn has no neighbour to hold it on the right, so WholeRightOnLast takes
// its end from 15000 to 20000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnShift,
    ::testing::Values(
        ShiftCase{
            "WholeLeft", "rbBlok", "btShiftLeft", 100, 2, {0, 5000, 5000, 9900, 9900, 11900, 11900, 15000}},
        ShiftCase{"StartRightOnFirst",
                  "rbLeft",
                  "btShiftRight",
                  100,
                  0,
                  {100, 5000, 5000, 10000, 10000, 12000, 12000, 15000}},
        // No time before the recording starts, and no neighbour left with less than none.
        ShiftCase{"StartLeftStopsAtTheNeighboursStart",
                  "rbLeft",
                  "btShiftLeft",
                  6000,
                  1,
                  {0, 0, 0, 10000, 10000, 12000, 12000, 15000}},
        ShiftCase{"EndRightStopsAtTheNeighboursEnd",
                  "rbRight",
                  "btShiftRight",
                  9000,
                  1,
                  {0, 5000, 5000, 12000, 12000, 12000, 12000, 15000}},
        ShiftCase{
            "EndLeft", "rbRight", "btShiftLeft", 250, 1, {0, 5000, 5000, 9750, 9750, 12000, 12000, 15000}},
        ShiftCase{"EndRightOnLast",
                  "rbRight",
                  "btShiftRight",
                  100,
                  3,
                  {0, 5000, 5000, 10000, 10000, 12000, 12000, 15100}},
        ShiftCase{"WholeRightOnLast",
                  "rbBlok",
                  "btShiftRight",
                  5000,
                  3,
                  {0, 5000, 5000, 10000, 10000, 17000, 17000, 20000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Workbench, GlueTakesTheTypedTextAlongAndShowsTheMergedTurn) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "een"}, {1000, 2000, "twee"}, {2000, 3000, "drie"}}));
  click("btNext");
  memo()->setPlainText("twee veranderd");
  // The typed text is not in the document yet. The glue has to store it first, or the merged turn
  // would read "een twee".
  ASSERT_FALSE(w->session().isModified());
  get<QAction>("miGluePrev")->trigger();
  EXPECT_EQ(memo()->toPlainText(), "een twee veranderd");
  EXPECT_EQ(label("laTurnNum"), "1");
  EXPECT_EQ(label("laNofT"), "Number of turns is: 2");
  EXPECT_TRUE(w->session().isModified());
  // The merged turn is current: the next write-back goes into it.
  memo()->setPlainText("samen");
  // If index 1 were still current after the first glue, "samen" would overwrite "drie" instead of
  // going into the merged turn.
  get<QAction>("miGlueNext")->trigger();
  EXPECT_EQ(memo()->toPlainText(), "samen drie");
  EXPECT_EQ(w->session().document().dialogue().count(), 1);
}

// The first turn has nothing before it and the last nothing after it, so count, current turn, text
// and flag must all stay as they were.
TEST_F(Workbench, GlueAtTheEdgesChangesNothing) {
  openXml(writeTurns("talk.xml", 2));
  get<QAction>("miGluePrev")->trigger();
  click("btNext");
  get<QAction>("miGlueNext")->trigger();
  EXPECT_EQ(w->session().document().dialogue().count(), 2);
  EXPECT_EQ(label("laTurnNum"), "2");
  EXPECT_EQ(memo()->toPlainText(), "turn 2");
  EXPECT_FALSE(w->session().isModified());
}

TEST_F(Workbench, RestructureAnsweredNoChangesNothing) {
  const QString path =
      writeTranscript("talk.xml", {{0, 1000, "een"}, {1000, 2000, ""}, {2000, 3000, "twee"}});
  openXml(path);
  // No answer is queued in dialogs.answers, and the test counts on that being taken as a no.
  trigger("miRestructureAlles");
  EXPECT_EQ(dialogs.asked
                .filter("Are you sure to take the following steps: Remove empty turns, Make a turn per "
                        "speaker and Combine all turns with the same speaker?")
                .size(),
            1);
  EXPECT_EQ(w->session().document().dialogue().count(), 3);
  EXPECT_FALSE(w->session().isModified());
}

TEST_F(Workbench, AfterRestructureTheViewAndTheDocumentAgree) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "een"},
                                       {1000, 2000, ""},
                                       {2000, 3000, "twee", "B"},
                                       {3000, 4000, "drie", "B"},
                                       {4000, 5000, "vier"}}));
  w->showTurn(4);
  memo()->setPlainText("vier!");
  // One yes covers all three steps. The empty turn goes and the two turns of B are joined, which
  // leaves "een", "twee drie" and "vier!".
  dialogs.answers = {true};
  trigger("miRestructureAlles");
  // Three turns are left; the current one is limited to the last.
  EXPECT_EQ(label("laNofT"), "Number of turns is: 3");
  EXPECT_EQ(label("laTurnNum"), "3");
  EXPECT_EQ(memo()->toPlainText(), "vier!");
  EXPECT_TRUE(w->session().isModified());
  memo()->setPlainText("vier?");
  // There is no next turn, yet the button still stores the text. Turn 1 is checked as well, to see
  // that the write did not go to a wrong index.
  click("btNext");
  EXPECT_EQ(w->session().document().dialogue().turn(2).transcription().utterance(), "vier?");
  EXPECT_EQ(w->session().document().dialogue().turn(1).transcription().utterance(), "twee drie");
}

TEST_F(Workbench, RestructureThatLeavesNoTurnShowsTheEmptyView) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "een"}, {1000, 2000, ""}}));
  // Blanks alone count as empty. They replace "een" when the memo is written back, so both turns
  // are removed.
  memo()->setPlainText("  ");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  trigger("miDeleteEmptyTurns");  // the expert entries ask nothing
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_TRUE(dialogs.asked.filter("Are you sure").isEmpty());
  EXPECT_EQ(label("laNofT"), "Number of turns is: 0");
  EXPECT_TRUE(memo()->isReadOnly());
  EXPECT_FALSE(get<QWidget>("paNavigatie")->isEnabled());
  // With no turn left there is no current one either, and these commands must end without an
  // error.
  trigger("miRestructureAlles");
  trigger("miGlueSameSpeakers");
  get<QAction>("miGluePrev")->trigger();
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Workbench, RestructureEntryIsChosenFromTheMenuBarOutsideExpertMode) {
  // Serves entries and submenus alike, since a QMenu sits in the bar through its menuAction().
  const auto inBalk = [this](QAction* a) { return w->menuBar()->actions().contains(a); };
  EXPECT_TRUE(inBalk(get<QAction>("miRestructureAlles")));
  EXPECT_FALSE(inBalk(get<QMenu>("miRestructure")->menuAction()));
  EXPECT_FALSE(get<QAction>("miRestructureAlles")->isEnabled());
  openXml(writeTurns("talk.xml", 2));
  EXPECT_TRUE(get<QAction>("miRestructureAlles")->isEnabled());
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  EXPECT_TRUE(inBalk(get<QMenu>("miRestructure")->menuAction()));
  EXPECT_FALSE(inBalk(get<QAction>("miRestructureAlles")));
  // It is one action that changes place: in expert mode it leaves the bar and becomes the first
  // entry of the submenu. value(0) gives null for an empty menu, so the check fails cleanly.
  EXPECT_EQ(get<QMenu>("miRestructure")->actions().value(0), get<QAction>("miRestructureAlles"));
  get<QCheckBox>("cbExpertmode")->setChecked(false);
  EXPECT_TRUE(inBalk(get<QAction>("miRestructureAlles")));
}

// Add two speakers, save them, mark a speaker change in a turn, restructure and save:
// the file holds the speakers and the turn cut at the mark.
TEST_F(Workbench, SpeakersMarksAndRestructureEndInTheSavedDocument) {
  const QString path = writeTranscript("talk.xml", {{0, 1000, "hallo wie ben jij"}, {1000, 2000, "dag"}});
  openXml(path);
  for (const char* naam : {"Jan", "Anna"}) {
    get<QPushButton>("btSpkNieuw")->click();
    ASSERT_TRUE(get<SpeakerDialog>("formSpeakers")->isVisible());
    get<SpeakerDialog>("formSpeakers")->findChild<QLineEdit*>("edSpkName")->setText(naam);
    get<SpeakerDialog>("formSpeakers")->findChild<QPushButton*>("btOK")->click();
  }
  get<QPushButton>("btSaveAllSpeakers")->click();
  // An ASSERT, because at(1) below needs the second entry to exist.
  ASSERT_EQ(get<QMenu>("miVoegSprekerIn")->actions().size(), 2);

  zetCaret(memo(), 10);  // in front of "ben"
  // The capital of "Ben" is made by this insertion and not by the restructure, which only cuts the
  // turn at the mark.
  get<QMenu>("miVoegSprekerIn")->actions().at(1)->trigger();
  dialogs.answers = {true};
  trigger("miRestructureAlles");
  trigger("miSaveXML");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

  // A separate document loaded from disk, so the checks see what was written and not what the
  // session holds.
  TranscriptDocument c;
  c.load(path);
  ASSERT_EQ(c.speakers().count(), 2);
  EXPECT_EQ(c.speakers().speaker(1).id(), "SP_2");
  EXPECT_EQ(c.speakers().speaker(1).name(), "Anna");
  ASSERT_EQ(c.dialogue().count(), 3);
  EXPECT_EQ(c.dialogue().turn(0).transcription().utterance(), "hallo wie");
  EXPECT_EQ(c.dialogue().turn(1).speakerId(), "SP_2");
  EXPECT_EQ(c.dialogue().turn(1).transcription().utterance(), "Ben jij");
  // The part after the mark keeps the end time of the turn that was cut.
  EXPECT_EQ(c.dialogue().turn(1).endTime(), 1000);
  EXPECT_EQ(c.dialogue().turn(2).transcription().utterance(), "dag");
}
