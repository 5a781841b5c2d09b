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
#include <QUndoStack>
#include <functional>

#include "transcript/turnWords.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/workbenchFixture.h"

namespace {
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setCaret(QPlainTextEdit* memo, int position) {
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(position);
  memo->setTextCursor(cursor);
}
}  // namespace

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
  QString path;

  // Four turns, two known speakers, a mark in turn 1, an empty turn 3 of the speaker of turn 2.
  void openSample() {
    path = writeTranscript("talk.xml",
                           {{0, 2000, "hallo people [SP_2 - Piet] ja people"},
                            {2000, 4000, "nog meer people", "[SP_1 - Jan]"},
                            {4000, 5000, "", "[SP_1 - Jan]"},
                            {5000, 9000, "einde", "[SP_2 - Piet]"}},
                           {"SP_1 - Jan", "SP_2 - Piet"});
    openXml(path);
  }
  QByteArray save() {
    trigger("miSaveXML");
    return bytesOf(path);
  }
  const QUndoStack& history() const { return w->session().history(); }
};

struct UndoCase {
  const char* name;
  const char* step;  // the name the step gets
  std::function<void(Undo&)> command;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoEachCommand : public Undo, public ::testing::WithParamInterface<UndoCase> {};

// Saved before, after, after undo and after redo: undo gives the first file back byte
// for byte, redo the second.
TEST_P(UndoEachCommand, RestoresTheSavedFileByteForByte) {
  const UndoCase& c = GetParam();
  openSample();
  w->showTurn(1);
  const QByteArray voor = save();
  c.command(*this);
  ASSERT_TRUE(noErrors());
  EXPECT_TRUE(w->session().isModified());
  ASSERT_TRUE(history().canUndo());
  EXPECT_EQ(history().undoText(), QString::fromUtf8(c.step));
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo " + QString::fromUtf8(c.step));
  const QByteArray na = save();
  ASSERT_NE(na, voor);

  trigger("miUndo");
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_TRUE(w->session().isModified());  // the saved state is the changed one
  EXPECT_EQ(save(), voor);
  trigger("miRedo");
  EXPECT_EQ(save(), na);
  EXPECT_TRUE(noErrors());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoEachCommand,
    ::testing::Values(
        UndoCase{"Typing", "Typing in turn 2",
                 [](Undo& t) {
                   QTest::keyClicks(t.memo(), "zo ");
                   t.click("btNext");
                 }},
        UndoCase{"MakeSentence", "Make a sentence",
                 [](Undo& t) {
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
                   t.get<QRadioButton>("rbLeft")->setChecked(true);
                   t.get<QSpinBox>("sbTimeShift")->setValue(250);
                   t.click("btShiftLeft");
                 }},
        UndoCase{"GlueWithPrevious", "Glue turn 1 with 2", [](Undo& t) { t.trigger("miGluePrev"); }},
        UndoCase{"GlueWithNext", "Glue turn 2 with 3", [](Undo& t) { t.trigger("miGlueNext"); }},
        UndoCase{"Restructure", "Restructure",
                 [](Undo& t) {
                   t.dialogs.answers = {true};
                   t.trigger("miRestructureAlles");
                 }},
        UndoCase{"DeleteEmptyTurns", "Delete Empty Turns", [](Undo& t) { t.trigger("miDeleteEmptyTurns"); }},
        UndoCase{"TurnPerSpeaker", "Make a turn/speaker", [](Undo& t) { t.trigger("miMakeTurnPerSpeaker"); }},
        UndoCase{"GlueSameSpeakers", "Glue turns with same speaker",
                 [](Undo& t) { t.trigger("miGlueSameSpeakers"); }},
        UndoCase{"SearchReplace", "Replace \"people\" by \"folks\" in 2 turns",
                 [](Undo& t) {
                   t.trigger("miZoekVervang");
                   SearchReplaceDialog* d = t.w->openSearchReplaceDialog();
                   d->findChild<QLineEdit*>("edZoek")->setText("people");
                   d->findChild<QLineEdit*>("edVervang")->setText("folks");
                   d->findChild<QPushButton*>("btOk")->click();
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 }},
        UndoCase{"AddSpeaker", "Add speaker SP_3",
                 [](Undo& t) {
                   // The dialog's OK writes the table into the document.
                   t.get<QPushButton>("btSpkNieuw")->click();
                   auto* d = t.get<SpeakerDialog>("formSpeakers");
                   d->findChild<QLineEdit*>("edSpkName")->setText("Anna");
                   d->findChild<QCheckBox*>("cbDefaultSpeaker")->setChecked(true);
                   d->findChild<QPushButton*>("btOK")->click();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Undo, ANewRecordingIsAStepOfItsOwn) {
  openSample();
  const QString wav = dir.filePath("rec.wav");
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
  memo()->selectAll();
  QTest::keyClicks(memo(), "anders");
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
  w->storeTyping();  // as a recovery copy does on its timer
  QTest::keyClicks(memo(), "b");
  click("btNext");
  EXPECT_EQ(history().count(), 1);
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
  EXPECT_FALSE(history().canUndo());
}

TEST_F(Undo, TypingNotYetStoredIsUndoneFirst) {
  openSample();
  trigger("miGlueNext");
  QTest::keyClicks(memo(), "zo ");
  get<QMenu>("miEdit")->aboutToShow();
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo Typing in turn 1");
  EXPECT_FALSE(get<QAction>("miRedo")->isEnabled());
  trigger("miUndo");
  EXPECT_EQ(memo()->toPlainText(), "hallo people [SP_2 - Piet] ja people nog meer people");
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo Glue turn 1 with 2");
  EXPECT_EQ(get<QAction>("miRedo")->text(), "Redo Typing in turn 1");
}

TEST_F(Undo, NothingToUndoWithoutATranscriptOrAfterOpeningAnother) {
  EXPECT_FALSE(get<QAction>("miUndo")->isEnabled());
  trigger("miUndo");
  EXPECT_TRUE(noErrors());
  openSample();
  trigger("miGlueNext");
  openXml(writeTurns("other.xml", 2));
  EXPECT_FALSE(history().canUndo());
  EXPECT_EQ(get<QAction>("miUndo")->text(), "Undo");
  EXPECT_EQ(get<QAction>("miUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(get<QAction>("miRedo")->shortcut(), QKeySequence(QKeySequence::Redo));
}

TEST_F(Undo, TheStepLimitKeepsTheNewestSteps) {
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  openSample();
  trigger("miGlueNext");
  memo()->setFocus();
  QTest::keyClicks(memo(), "zo");
  QTest::keySequence(memo(), QKeySequence::Undo);
  EXPECT_EQ(memo()->toPlainText(), "hallo people [SP_2 - Piet] ja people nog meer people");
  EXPECT_EQ(w->session().document().dialogue().count(), 3);
  // The memo has nothing left to undo: the key undoes the glue.
  QTest::keySequence(memo(), QKeySequence::Undo);
  EXPECT_EQ(w->session().document().dialogue().count(), 4);
  QTest::keySequence(memo(), QKeySequence::Redo);
  EXPECT_EQ(w->session().document().dialogue().count(), 3);
}

// A text step keeps the timed words of both states: undo and redo bring each back.
TEST_F(Undo, TheWordTimesComeBackWithTheText) {
  openSample();
  const XmlTurn turn = w->session().document().dialogue().turn(1);
  const std::pair<int, int> heard[] = {{2100, 2400}, {2500, 2900}, {3000, 3800}};
  for (int i = 0; i < 3; ++i) {
    const XmlWord word = turn.recognition().word().add();
    word.setStartMs(heard[i].first);
    word.setEndMs(heard[i].second);
    word.setText(QString("nog meer people").split(' ')[i]);
  }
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
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 4);
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->item(1, 1)->text(), "veel");

  const auto times = [](const TurnWords& words) {
    QStringList out;
    for (const TurnWord& w : words) out << QStringLiteral("%1=%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
    return out.join(' ').toStdString();
  };
  trigger("miUndo");
  EXPECT_EQ(times(storedWords(w->session().document().dialogue().turn(1))), times(before));
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 3);
  trigger("miRedo");
  EXPECT_EQ(times(storedWords(w->session().document().dialogue().turn(1))), times(after));
}
