// SPDX-License-Identifier: GPL-3.0-or-later
// Getting around a transcript: Find across the turns, Go to a time, the Edit menu's
// clipboard entries, merging speakers, imports at hand, and reopening where one left off.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/speakersPage.h"
#include "workbench/workbenchFixture.h"

namespace {
// Checks moving through a transcript and the commands around it: searching across turns, jumping
// to a time, the clipboard, merging speakers and reopening at the last turn. The helpers type into
// a named field and press Return, then read the selection back from the memo, so a search is
// judged by the current turn together with the selected text. The fixture adds no setup of its
// own, and each test opens its own transcript.
class Find : public Workbench {
 protected:
  QLineEdit* field(const char* name) const { return get<QLineEdit>(name); }
  void typeInto(const char* name, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    field(name)->setText(text);
    QTest::keyClick(field(name), Qt::Key_Return, modifiers);
  }
  QString selected() const { return memo()->textCursor().selectedText(); }
  int selectionStart() const { return memo()->textCursor().selectionStart(); }
};
}  // namespace

TEST_F(Find, NextAndPreviousGoThroughTheTurnsAndSelectTheWord) {
  // The search ignores case, so "De", "de" and "DE" all match. The middle turn has no match and
  // must be skipped.
  openXml(writeTranscript("talk.xml", {{0, 1000, "De kat\r\nen de hond"}, {1000, 2000, "geen"}, {2000, 3000, "DE muis"}}));
  trigger("miFind");
  EXPECT_FALSE(get<QWidget>("paFind")->isHidden());
  typeInto("edFind", "de");
  EXPECT_EQ(w->session().currentTurn(), 0);
  EXPECT_EQ(selected(), "De");
  EXPECT_EQ(selectionStart(), 0);
  trigger("miFindNext");  // after a line break, which the memo shows as one character
  // "De kat" is 6 characters, the break 1 and "en " 3, which makes 10. Counted in the stored text,
  // where the break is two characters, it would be 11.
  EXPECT_EQ(selectionStart(), 10);
  EXPECT_EQ(selected(), "de");
  trigger("miFindNext");
  EXPECT_EQ(w->session().currentTurn(), 2);
  EXPECT_EQ(memo()->toPlainText(), "DE muis");
  EXPECT_EQ(selected(), "DE");
  typeInto("edFind", "de", Qt::ShiftModifier);  // previous
  EXPECT_EQ(w->session().currentTurn(), 0);
  EXPECT_EQ(selectionStart(), 10);

  typeInto("edFind", "paard");
  EXPECT_EQ(label("laFindStatus"), "Not found: paard");
  // A search without a match must not move the view.
  EXPECT_EQ(w->session().currentTurn(), 0);
  QTest::keyClick(field("edFind"), Qt::Key_Escape);
  EXPECT_TRUE(get<QWidget>("paFind")->isHidden());
}

TEST_F(Find, TypingIsStoredAndFound) {
  openXml(writeTurns("talk.xml", 3));
  memo()->setPlainText("turn 1 en een nieuw woord");
  get<QLineEdit>("edFind")->setText("nieuw");
  // The search has to store the memo first: "nieuw" exists only in the typed text.
  trigger("miFindNext");
  EXPECT_EQ(w->session().currentTurn(), 0);
  EXPECT_EQ(selected(), "nieuw");
  EXPECT_EQ(w->session().document().dialogue().turn(0).transcription().utterance(), "turn 1 en een nieuw woord");
}

TEST_F(Find, GoToATimeShowsItsTurnAndPlaysFromThere) {
  using namespace wavfiles;
  testfiles::write(dir, "talk.wav", riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(320000, '\0'))}));
  openXml(writeTranscript("talk.xml", {{0, 4000, "een"}, {4000, 8000, "twee"}, {8000, 10000, "drie"}}));
  trigger("miGoToTime");
  // Focus is only given in an active window, which a test run may not have, so the check is
  // dropped in that case.
  EXPECT_TRUE(field("edGoTo")->hasFocus() || !w->isActiveWindow());
  typeInto("edGoTo", "0:05.5");
  EXPECT_EQ(w->session().currentTurn(), 1);
  // The player counts 10000 units to the millisecond, so 5.5 seconds is 55000000. That time falls
  // in the turn from 4000 to 8000, index 1.
  EXPECT_EQ(player.positie, 5500 * qint64(10000));
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  typeInto("edGoTo", "5:7x");
  EXPECT_EQ(label("laFindStatus"), "Type a time as 83, 1:23 or 0:01:23.5");
  EXPECT_EQ(w->session().currentTurn(), 1);
}

TEST_F(Find, ClipboardEntriesWorkOnTheMemo) {
  openXml(writeTurns("talk.xml", 2));
  QTextCursor c = memo()->textCursor();
  c.setPosition(0);
  c.setPosition(4, QTextCursor::KeepAnchor);  // "turn"
  memo()->setTextCursor(c);
  trigger("miCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), "turn");
  EXPECT_FALSE(w->session().isModified());
  trigger("miCut");
  EXPECT_EQ(memo()->toPlainText(), " 1");
  EXPECT_TRUE(w->session().isModified());
  // The cut leaves the caret at the start, so the paste restores the text exactly.
  trigger("miPaste");
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
  // The memo's own menu has them as well.
  for (const char* entry : {"miCut", "miCopy", "miPaste"})
    EXPECT_TRUE(get<QMenu>("pmTranscriptie")->actions().contains(get<QAction>(entry))) << entry;
}

TEST_F(Find, MergingASpeakerGivesItsTurnsToTheOtherInOneStep) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "a", "SP_1"}, {1000, 2000, "b", "SP_2"}, {2000, 3000, "c", "SP_3"}},
                          {"SP_1 - Jan", "SP_2 - Piet", "SP_3 - Kees"}));
  EXPECT_FALSE(get<QPushButton>("btSpkMerge")->isEnabled());
  get<SpeakersPage>("tiSprekers")->sgSprekersCellClick(1);  // SP_2 chosen
  // The dialog is cancelled, but the chosen row must stay chosen for the merge.
  get<QWidget>("formSpeakers")->findChild<QPushButton*>("btCancel")->click();
  emit get<QTabWidget>("tcMain")->tabBarClicked(get<QTabWidget>("tcMain")->indexOf(get<QWidget>("tiSprekers")));
  ASSERT_TRUE(get<QPushButton>("btSpkMerge")->isEnabled());
  // The speaker being merged is not offered, so index 1 is SP_3 and not SP_2.
  dialogs.choices = {1};  // the second answer: SP_3 - Kees
  get<QPushButton>("btSpkMerge")->click();
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.offered.back(), QStringList({"SP_1 - Jan", "SP_3 - Kees", "Cancel"}));
  EXPECT_EQ(w->session().document().dialogue().turn(1).speakerId(), "SP_3");
  EXPECT_EQ(w->session().document().speakers().count(), 2);
  EXPECT_EQ(get<QTableWidget>("sgSprekers")->rowCount(), 2);
  // One undo must bring back both the speaker and the turn that was handed over.
  trigger("miUndo");
  EXPECT_EQ(w->session().document().dialogue().turn(1).speakerId(), "SP_2");
  EXPECT_EQ(w->session().document().speakers().count(), 3);
}

TEST_F(Find, ImportsAreAtHandOnceATranscriptIsOpen) {
  EXPECT_FALSE(get<QAction>("miImportJSON")->isVisible());
  openXml(writeTurns("talk.xml", 2));
  EXPECT_TRUE(get<QAction>("miImportJSON")->isVisible());
  EXPECT_FALSE(w->settings().expertMode);
}

TEST_F(Find, ATranscriptReopensAtTheTurnItWasLeftAt) {
  const QString path = writeTurns("talk.xml", 5);
  const QString other = writeTurns("other.xml", 2);
  openXml(path);
  w->showTurn(3);
  openXml(other);
  EXPECT_EQ(w->session().currentTurn(), 0);
  openXml(path);
  EXPECT_EQ(w->session().currentTurn(), 3);
  EXPECT_EQ(memo()->toPlainText(), "turn 4");
  // A later window remembers it too; a turn that is gone opens the first.
  w = std::make_unique<CorrectorWindow>(dialogs, player);
  // The window is a new one, so the turn cannot come from the memory of the old one.
  openXml(path);
  EXPECT_EQ(w->session().currentTurn(), 3);
  // The same path now holds two turns. The remembered index 3 no longer exists, so opening falls
  // back to 0.
  writeTurns("talk.xml", 2);
  openXml(path);
  EXPECT_EQ(w->session().currentTurn(), 0);
}
