// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo across the document: every kind of change, the current turn, the
// saved state, merging of typing and the step limit.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include "workbench/undo/undoHistory.h"
#include <QSet>
#include <QSpinBox>

#include <functional>
#include <random>
#include <sstream>

#include "transcript/turnWords.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/workbenchFixture.h"

namespace {
// Works the correction window through its menus, buttons and keys, and checks that undo and redo
// bring back the transcript, the current turn and the saved state. The table in everyCommand()
// serves two tests: one runs each command once on the sample of openSample(), the other mixes them
// at random with undo, redo, typing and moving about. Results are compared as saved files, as XML
// written from memory, or through the memo and the turns. Typing becomes a step when it is stored,
// so the tests that count typing steps first leave the turn.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// textCursor() returns a copy, so the moved cursor has to be set back on the memo. Qt refuses a
// position past the end of the text with a warning and leaves the caret where it was, which can
// happen on the short turns of the random walk.
void setCaret(QPlainTextEdit* memo, int position) {
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(position);
  memo->setTextCursor(cursor);
}
}  // namespace

// The commands in the table are lambdas outside the class that get an Undo&. The using lines make
// the fixture members they need public.
class Undo : public Workbench {
 public:
  // The command table drives the window as a test does.
  using Workbench::click;
  using Workbench::dialogs;
  using Workbench::get;
  using Workbench::memo;
  using Workbench::trigger;
  using Workbench::w;

 protected:
  // The transcript on disk that save() reads back; it has to be set before save() is called.
  QString path;

  // Four turns, two known speakers, a mark in turn 1, an empty turn 3 of the speaker of turn 2.
  void openSample() {
    // The sample gives the commands something to change: "people" stands in turns 1 and 2 for the
    // replace, turn 3 is empty for the delete, turns 2 and 3 share a speaker for the glue. Turns
    // count from 0 in the code and from 1 on screen, so showTurn(1) shows "nog meer people", turn
    // 2 to the user.
    path = writeTranscript("talk.xml",
                           {{0, 2000, "hallo people [SP_2 - Piet] ja people"},
                            {2000, 4000, "nog meer people", "[SP_1 - Jan]"},
                            {4000, 5000, "", "[SP_1 - Jan]"},
                            {5000, 9000, "einde", "[SP_2 - Piet]"}},
                           {"SP_1 - Jan", "SP_2 - Piet"});
    openXml(path);
  }
  // Saves through the menu command, so that besides writing the file it makes the present state
  // the clean one, as it does for a user.
  QByteArray save() {
    trigger("miSaveXML");
    return bytesOf(path);
  }
  const UndoHistory& history() const { return w->session().history(); }
};

// One row of the command table. A command must cope with any turn and any text: the test per
// command starts it at turn index 1 of the sample, the random walk wherever it happens to be.
struct UndoCase {
  const char* name;
  const char* step;  // the name the step gets
  std::function<void(Undo&)> command;
};

// GoogleTest finds this by argument type and prints the name for a case; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoEachCommand : public Undo, public ::testing::WithParamInterface<UndoCase> {};

// Saved before, after, after undo and after redo: undo gives the first file back byte
// for byte, redo the second.
TEST_P(UndoEachCommand, RestoresTheSavedFileByteForByte) {
  const UndoCase& c = GetParam();
  openSample();
  w->showTurn(1);
  // The first state is a file the program saved itself. Saving renumbers the turns, so the file as
  // the fixture wrote it could differ from a later save with no command given.
  const QByteArray voor = save();
  c.command(*this);
  ASSERT_TRUE(noErrors());
  EXPECT_TRUE(w->session().isModified());
  ASSERT_TRUE(history().canUndo());
  EXPECT_EQ(history().undoText(), QString::fromUtf8(c.step));
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo " + QString::fromUtf8(c.step));
  // This save also moves the clean state to after the command, with the step still in the history;
  // one undo from here therefore leaves the session modified.
  const QByteArray na = save();
  // A command that changed nothing would pass the comparisons below without proving anything, so
  // the test stops here.
  ASSERT_NE(na, voor);

  trigger("miUndo");
  // Undo also returns to the turn where the change was made: the typing case had moved on with
  // btNext.
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_TRUE(w->session().isModified());  // the saved state is the changed one
  EXPECT_EQ(save(), voor);
  // The save just before this, made after an undo, must leave the undone step available for redo.
  trigger("miRedo");
  EXPECT_EQ(save(), na);
  EXPECT_TRUE(noErrors());
}

// Every command that changes the transcript, as a user gives it.
const std::vector<UndoCase>& everyCommand() {
  // Built once and kept until the program ends, so the returned reference stays valid. The random
  // walk picks commands by their index here and draws from a range that depends on their number:
  // adding or moving a row gives another walk for the same seed.
  static const std::vector<UndoCase> commands{
      UndoCase{"Typing", "Typing in turn 2",
               [](Undo& t) {
                 // Leaving the turn stores the typed text and so makes the step. Its name counts
                 // from 1: turn index 1 gives "Typing in turn 2".
                 QTest::keyClicks(t.memo(), "zo ");
                 t.click("btNext");
               }},
      UndoCase{"MakeSentence", "Make a sentence",
               [](Undo& t) {
                 // Position 4 in "nog meer people" lies just before "meer", so there is text on
                 // both sides of the caret.
                 setCaret(t.memo(), 4);
                 t.trigger("miMaakZin");
               }},
      UndoCase{"EmptySpeakerMark", "Insert speaker mark",
               [](Undo& t) {
                 setCaret(t.memo(), 4);
                 t.trigger("miVoegSprekerInLeeg");
               }},
      UndoCase{"SpeakerMark", "Insert speaker mark",
               [](Undo& t) { t.get<QMenu>("miVoegSprekerIn")->actions().value(1)->trigger(); }},
      UndoCase{"SpeakerOfTurn", "Speaker of turn 2",
               [](Undo& t) { t.get<QMenu>("pmSpreker")->actions().value(1)->trigger(); }},
      UndoCase{"TurnShiftWhole", "Turn shift +100 ms", [](Undo& t) { t.click("btShiftRight"); }},
      UndoCase{"TurnShiftStart", "Turn shift -250 ms",
               [](Undo& t) {
                 // The choice and the amount are not put back here. Each parameterized case has a
                 // window of its own, but in the random walk a later shift can meet them.
                 t.get<QRadioButton>("rbLeft")->setChecked(true);
                 t.get<QSpinBox>("sbTimeShift")->setValue(250);
                 t.click("btShiftLeft");
               }},
      UndoCase{"GlueWithPrevious", "Glue turn 1 with 2", [](Undo& t) { t.trigger("miGluePrev"); }},
      UndoCase{"GlueWithNext", "Glue turn 2 with 3", [](Undo& t) { t.trigger("miGlueNext"); }},
      UndoCase{"Restructure", "Restructure",
               [](Undo& t) {
                 // The answer must be waiting before the command is triggered, because the
                 // question is put while the command runs.
                 t.dialogs.answers = {true};
                 t.trigger("miRestructureAlles");
               }},
      UndoCase{"DeleteEmptyTurns", "Delete Empty Turns", [](Undo& t) { t.trigger("miDeleteEmptyTurns"); }},
      UndoCase{"TurnPerSpeaker", "Make a turn/speaker", [](Undo& t) { t.trigger("miMakeTurnPerSpeaker"); }},
      UndoCase{"GlueSameSpeakers", "Glue turns with same speaker",
               [](Undo& t) { t.trigger("miGlueSameSpeakers"); }},
      UndoCase{"SearchReplace", "Replace \"people\" by \"folks\" in 2 turns",
               [](Undo& t) {
                 // The word occurs three times, twice in turn 1 and once in turn 2; the step name
                 // counts the turns changed, hence "in 2 turns".
                 t.trigger("miZoekVervang");
                 SearchReplaceDialog* d = t.w->openSearchReplaceDialog();
                 d->findChild<QLineEdit*>("edZoek")->setText("people");
                 d->findChild<QLineEdit*>("edVervang")->setText("folks");
                 d->findChild<QPushButton*>("btOk")->click();
                 // No event loop is running to carry out deleteLater(), so pending deletions are
                 // done by hand; objects waiting for theirs would otherwise still exist at the
                 // next command.
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
               }},
      UndoCase{"AddSpeaker", "Add speaker SP_3",
               [](Undo& t) {
                 // The dialog's OK writes the table into the document.
                 t.get<QPushButton>("btSpkNieuw")->click();
                 // SP_1 and SP_2 are taken in the sample, so the new speaker becomes SP_3. The
                 // step is named after that id and not after "Anna".
                 auto* d = t.get<SpeakerDialog>("formSpeakers");
                 d->findChild<QLineEdit*>("edSpkName")->setText("Anna");
                 d->findChild<QCheckBox*>("cbDefaultSpeaker")->setChecked(true);
                 d->findChild<QPushButton*>("btOK")->click();
               }}};
  return commands;
}

// The name of a row becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoEachCommand, ::testing::ValuesIn(everyCommand()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Undo, ANewRecordingIsAStepOfItsOwn) {
  openSample();
  const QString wav = dir.filePath("rec.wav");
  // Opening for writing creates an empty file; the temporary QFile closes it at the end of the
  // statement.
  QFile(wav).open(QIODevice::WriteOnly);
  dialogs.files.push_back(wav);
  trigger("miOpenSoundfile");
  dialogs.errors.clear();  // an empty file is no WAV; the transcript names it all the same
  EXPECT_EQ(history().undoText(), "Recording rec.wav");
  trigger("miUndo");
  EXPECT_EQ(w->session().document().audioFile().filename(), "talk.wav");
  trigger("miRedo");
  EXPECT_EQ(w->session().document().audioFile().filename(), "rec.wav");
}

TEST_F(Undo, UndoAfterLeavingTheTurnBringsTheTurnAndItsTextBack) {
  openSample();
  w->showTurn(1);
  // With everything selected the first key replaces the old text, so the turn ends up holding just
  // "anders".
  memo()->selectAll();
  QTest::keyClicks(memo(), "anders");
  // A jump of ten from turn index 1 stops at the last of the four turns, index 3, and stores the
  // typing on the way out.
  click("btNext10");
  ASSERT_EQ(w->session().currentTurn(), 3);
  EXPECT_EQ(w->session().document().dialogue().turn(1).transcription().utterance(), "anders");

  trigger("miUndo");
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_EQ(memo()->toPlainText(), "nog meer people");
  EXPECT_EQ(w->session().document().dialogue().turn(1).transcription().utterance(), "nog meer people");
  EXPECT_FALSE(w->session().isModified());  // back where it was read

  trigger("miRedo");
  EXPECT_EQ(memo()->toPlainText(), "anders");
  EXPECT_TRUE(w->session().isModified());
}

TEST_F(Undo, TheSavedStateIsSavedAgainAfterUndoAndRedo) {
  openSample();
  trigger("miGlueNext");
  // The clean state lies at step 1 of 2. The glue after it makes the session modified, one undo
  // comes back to clean, a second goes before it and is modified again, and the redo returns to
  // clean.
  save();
  trigger("miGlueNext");
  EXPECT_TRUE(w->session().isModified());
  trigger("miUndo");
  EXPECT_FALSE(w->session().isModified());
  EXPECT_FALSE(w->isWindowModified());
  trigger("miUndo");
  EXPECT_TRUE(w->session().isModified());
  trigger("miRedo");
  EXPECT_FALSE(w->session().isModified());
}

TEST_F(Undo, TypingIsOneStepPerVisitToATurn) {
  openSample();
  QTest::keyClicks(memo(), "a");
  // Stores "a" as a step while the turn stays open. The "b" that follows has to merge with it, so
  // the visit still counts as one step.
  w->storeTyping();  // as a recovery copy does on its timer
  QTest::keyClicks(memo(), "b");
  click("btNext");
  EXPECT_EQ(history().count(), 1);
  // Coming back starts a new visit: the "c" does not merge with the earlier "ab", although it is
  // typed in the same turn.
  click("btPrev");
  QTest::keyClicks(memo(), "c");
  click("btNext");
  EXPECT_EQ(history().count(), 2);
  trigger("miUndo");
  EXPECT_EQ(memo()->toPlainText(), "abhallo people [SP_2 - Piet] ja people");
  trigger("miUndo");
  EXPECT_EQ(memo()->toPlainText(), "hallo people [SP_2 - Piet] ja people");
  // Typed and typed away again leaves no step.
  QTest::keyClicks(memo(), "x");
  QTest::keyClick(memo(), Qt::Key_Backspace);
  click("btNext");
  // Both earlier steps were undone above, so a step to undo here could only come from the "x" and
  // its removal.
  EXPECT_FALSE(history().canUndo());
}

TEST_F(Undo, TypingNotYetStoredIsUndoneFirst) {
  openSample();
  trigger("miGlueNext");
  QTest::keyClicks(memo(), "zo ");
  // The test emits the menu's signal itself, which brings the entries up to date without showing
  // the menu. The typing is not stored yet, but Undo must already name it, ahead of the glue.
  get<QMenu>("miEdit")->aboutToShow();
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo Typing in turn 1");
  EXPECT_FALSE(get<QAction>("miRedo")->isEnabled());
  trigger("miUndo");
  EXPECT_EQ(memo()->toPlainText(), "hallo people [SP_2 - Piet] ja people nog meer people");
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo Glue turn 1 with 2");
  // The typing was stored as a step before it was undone, so it can be redone and is not lost.
  EXPECT_EQ(get<QAction>("miRedo")->text(), "Redo Typing in turn 1");
}

TEST_F(Undo, NothingToUndoWithoutATranscriptOrAfterOpeningAnother) {
  EXPECT_FALSE(get<QAction>("miUndo")->isEnabled());
  // Asking for undo before any transcript is open must pass without an error message.
  trigger("miUndo");
  EXPECT_TRUE(noErrors());
  openSample();
  trigger("miGlueNext");
  // The glue is still unsaved; auto save is on at the start, so the other transcript opens without
  // a question. Steps of the old document must not be applied to the new one.
  openXml(writeTurns("other.xml", 2));
  EXPECT_FALSE(history().canUndo());
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo");
  EXPECT_EQ(get<QAction>("miUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(get<QAction>("miRedo")->shortcut(), QKeySequence(QKeySequence::Redo));
}

TEST_F(Undo, TheStepLimitKeepsTheNewestSteps) {
  // The limit counts steps: three shifts of +100 ms move the end of the first turn from 2000 to
  // 2300, and the oldest step is dropped. Undoing the two that remain goes back to 2100, not to
  // 2000.
  get<QSpinBox>("sbUndoSteps")->setValue(2);
  openSample();
  for (int i = 0; i < 3; ++i) click("btShiftRight");
  EXPECT_EQ(history().count(), 2);
  trigger("miUndo");
  trigger("miUndo");
  EXPECT_FALSE(history().canUndo());
  EXPECT_EQ(w->session().document().dialogue().turn(0).endTime(), 2100);
}

TEST_F(Undo, TheMemoUndoesItsOwnTypingBeforeTheWindowTakesTheKeys) {
  w->show();
  // Key shortcuts of a window work when it is active, so the test waits for that before sending
  // keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  openSample();
  trigger("miGlueNext");
  memo()->setFocus();
  QTest::keyClicks(memo(), "zo");
  // One key press takes back all of "zo" within the memo. Three turns remain, which shows that the
  // glue was not undone along with it.
  QTest::keySequence(memo(), QKeySequence::Undo);
  EXPECT_EQ(memo()->toPlainText(), "hallo people [SP_2 - Piet] ja people nog meer people");
  EXPECT_EQ(w->session().document().dialogue().count(), 3);
  // The memo has nothing left to undo: the key undoes the glue.
  QTest::keySequence(memo(), QKeySequence::Undo);
  EXPECT_EQ(w->session().document().dialogue().count(), 4);
  // The redo key also gets through to the window and glues the turns again, from four to three.
  QTest::keySequence(memo(), QKeySequence::Redo);
  EXPECT_EQ(w->session().document().dialogue().count(), 3);
}

// A text step keeps the timed words of both states: undo and redo bring each back.
TEST_F(Undo, TheWordTimesComeBackWithTheText) {
  openSample();
  // A handle into the document: the words added through it change the XML directly and leave no
  // step in the history.
  const XmlTurn turn = w->session().document().dialogue().turn(1);
  // Start and end of each word in milliseconds, all within the turn, which runs from 2000 to 4000.
  const std::pair<int, int> heard[] = {{2100, 2400}, {2500, 2900}, {3000, 3800}};
  for (int i = 0; i < 3; ++i) {
    const XmlWord word = turn.recognition().word().add();
    word.setStartMs(heard[i].first);
    word.setEndMs(heard[i].second);
    word.setText(QString("nog meer people").split(' ')[i]);
  }
  // Saving makes the transcript with its timed words the clean state before the typing starts.
  save();
  const TurnWords before = storedWords(turn);
  ASSERT_EQ(before.size(), 3);
  w->showTurn(1);
  memo()->selectAll();
  QTest::keyClicks(memo(), "nog veel meer people");
  click("btNext");
  const TurnWords after = storedWords(w->session().document().dialogue().turn(1));
  ASSERT_TRUE(wordsFitText(after, "nog veel meer people"));
  // The word grid of the turn shows the corrected words.
  w->showTurn(1);
  // One row for each word: "veel" was added as the second of four, so it stands in row 1, counted
  // from 0.
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 4);
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->item(1, 1)->text(), "veel");

  // Writes words as text, for example "nog=2100-2400", so that one comparison covers wording and
  // times and a failure shows both.
  const auto times = [](const TurnWords& words) {
    QStringList out;
    for (const TurnWord& w : words) out << QStringLiteral("%1=%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
    return out.join(' ').toStdString();
  };
  trigger("miUndo");
  EXPECT_EQ(times(storedWords(w->session().document().dialogue().turn(1))), times(before));
  // Nobody calls showTurn() here: undo itself has to refresh the grid along with the text.
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 3);
  trigger("miRedo");
  EXPECT_EQ(times(storedWords(w->session().document().dialogue().turn(1))), times(after));
}

namespace {
// Writes the XML from memory. Saving through the menu would not do for this comparison, as it
// renumbers turns and moves the clean state.
std::string documentBytes(const TranscriptDocument& doc) {
  std::ostringstream out;
  doc.conversation().document()->doc.save(out);
  return out.str();
}

// What holds after every command: times in order, unique speaker and turn ids, every
// turn's speaker known or a mark. Empty when it holds, else what is wrong.
QString faultOf(const TranscriptDocument& doc, const QStringList& marks) {
  QSet<QString> speakers;
  for (int i = 0; i < doc.speakerCount(); ++i) {
    const QString id = doc.speakers().speaker(i).id();
    if (speakers.contains(id)) return QStringLiteral("speaker id %1 twice").arg(id);
    speakers.insert(id);
  }
  QSet<QString> turnIds;
  qint64 previousStart = 0;
  for (int i = 0; i < doc.turnCount(); ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    const QString id = t.id();
    // Restructured turns are marked ("ingevoegd", "aangepast") until a save numbers them.
    bool numbered = false;
    // Only the success flag matters. An id such as "12" may occur once, while several turns may
    // carry "ingevoegd" at the same time.
    id.toInt(&numbered);
    if (numbered && turnIds.contains(id))
      return QStringLiteral("turn id %1 twice").arg(id);
    turnIds.insert(id);
    // A turn without times is passed over and leaves previousStart alone, so the next timed turn
    // is compared with the last one that had times.
    if (t.hasTimes()) {
      if (t.startTime() > t.endTime()) return QStringLiteral("turn %1 ends before it starts").arg(i + 1);
      // Only the starts are compared, so turns may overlap: 0 to 2100 followed by 2000 to 4000
      // passes, and so do two equal starts.
      if (t.startTime() < previousStart) return QStringLiteral("turn %1 starts before turn %2").arg(i + 1).arg(i);
      previousStart = t.startTime();
    }
    // A turn may have no speaker, the id of one in the speaker list, or a whole mark such as
    // "[SP_1 - Jan]".
    const QString speaker = t.speakerId();
    if (!speaker.isEmpty() && !speakers.contains(speaker) && !marks.contains(speaker))
      return QStringLiteral("turn %1 has unknown speaker %2").arg(i + 1).arg(speaker);
  }
  return QString();
}
}  // namespace

// Random commands, undo and redo among them, on a generated transcript: after each the
// document holds together; undoing all gives the first document byte for byte, redoing
// all the last. The walk is saved and opened again every 400 commands, within the
// history's limit. TRELISSO_WALK_STEPS and TRELISSO_WALK_SEED make a longer or another
// walk (a tool before a release: TRELISSO_WALK_STEPS=100000).
TEST_F(Undo, ARandomWalkThroughEveryCommandUndoesAndRedoesToTheByte) {
  // Zero, a negative number or text that is no number falls back to 1000 commands.
  const int steps = qEnvironmentVariableIntValue("TRELISSO_WALK_STEPS") > 0
                        ? qEnvironmentVariableIntValue("TRELISSO_WALK_STEPS")
                        : 1000;
  // Here it counts whether the variable is set, so 0 is a seed like any other.
  const unsigned seed = qEnvironmentVariableIsSet("TRELISSO_WALK_SEED")
                            ? unsigned(qEnvironmentVariableIntValue("TRELISSO_WALK_SEED"))
                            : 2027u;
  std::mt19937 rng(seed);
  const QStringList words = {"people", "ja", "nee", "toen", "was", "het", "[SP_2 - Piet]", "[SP_1 - Jan]", ""};
  std::vector<TestTurn> turns;
  for (int i = 0; i < 30; ++i) {
    QStringList text;
    // Takes none to five words from the first seven entries; with none the turn is empty, which
    // gives the delete command something to do.
    for (unsigned k = rng() % 6; k > 0; --k) text << words[rng() % 7];
    turns.push_back({i * 1000, i * 1000 + 900, text.join(' '), rng() % 2 ? "[SP_1 - Jan]" : "[SP_2 - Piet]"});
  }
  path = writeTranscript("walk.xml", turns, {"SP_1 - Jan", "SP_2 - Piet"});
  // Undoing everything must reach the start of the segment, so no step may be dropped. A thousand
  // leaves room for 400 commands even when each first stores typing as a step of its own.
  get<QSpinBox>("sbUndoSteps")->setValue(1000);

  const std::vector<UndoCase>& commands = everyCommand();
  // The four extra kinds are undo, redo, going to a turn and typing.
  const int kinds = int(commands.size()) + 4;
  constexpr int kSegment = 400;
  for (int done = 0; done < steps;) {
    // Saving first lets the next segment go on from the changed transcript. A walk of 1000
    // commands has segments of 400, 400 and 200, each starting with an empty history.
    if (done > 0) trigger("miSaveXML");
    openXml(path);
    ASSERT_TRUE(noErrors());
    const std::string first = documentBytes(w->session().document());
    for (const int end = std::min(steps, done + kSegment); done < end; ++done) {
      const int kind = int(rng() % unsigned(kinds));
      QString name;
      if (kind < int(commands.size())) {
        name = QString::fromUtf8(commands[size_t(kind)].name);
        // Set anew for each command, so an answer that went unused does not pile up for a later
        // question.
        dialogs.answers = {true};
        commands[size_t(kind)].command(*this);
      } else if (kind == int(commands.size())) {
        name = QStringLiteral("undo");
        trigger("miUndo");
      } else if (kind == int(commands.size()) + 1) {
        name = QStringLiteral("redo");
        trigger("miRedo");
      } else if (kind == int(commands.size()) + 2) {
        name = QStringLiteral("go to a turn");
        // The lower bound of 1 avoids a division by zero when the commands have left no turns.
        w->showTurn(int(rng() % unsigned(std::max(1, w->session().turnCount()))));
      } else {
        // Typing: a word added or taken away somewhere in the memo.
        name = QStringLiteral("typing");
        QStringList text = memo()->toPlainText().split(' ', Qt::SkipEmptyParts);
        // There is nothing to take away from an empty memo, so that case goes on to insert a word.
        if (!text.isEmpty() && rng() % 2)
          text.removeAt(qsizetype(rng() % unsigned(text.size())));
        else
          text.insert(qsizetype(rng() % unsigned(text.size() + 1)), words[rng() % 8]);
        memo()->setPlainText(text.join(' '));
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      // A command picked at random may not apply to the current turn and report so. That is no
      // failure here; the state of the document is what counts.
      dialogs.errors.clear();
      const QString fault = faultOf(w->session().document(), w->speakerMarks());
      ASSERT_TRUE(fault.isEmpty()) << "seed " << seed << ", step " << done << " (" << name.toStdString()
                                   << "): " << fault.toStdString();
    }
    // Text still waiting in the memo must become a step before the last state is recorded, or undo
    // and redo would cover a change that state lacks.
    w->storeTyping();
    const std::string last = documentBytes(w->session().document());
    // The walk may end on an undo: redoing goes back to where it was, not past it.
    const int lastIndex = w->session().history().index();
    int undone = 0;
    while (w->session().history().canUndo()) {
      trigger("miUndo");
      ++undone;
    }
    ASSERT_EQ(documentBytes(w->session().document()), first)
        << "seed " << seed << ", before step " << done << ": " << undone << " steps undone";
    while (w->session().history().index() < lastIndex) trigger("miRedo");
    // Equal bytes after the redos show that each step keeps enough to make its change again, not
    // just to take it back.
    ASSERT_EQ(documentBytes(w->session().document()), last) << "seed " << seed << ", before step " << done;
  }
}
