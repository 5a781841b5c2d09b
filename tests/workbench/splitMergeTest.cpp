// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the turn at the caret and merging it with the next, through the window's keys
// and the session's history.
#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QUndoStack>

#include "workbench/workbenchFixture.h"

namespace {
// Checks splitting and merging on a transcript of two adjoining turns, 0-4000 and 4000-6000. Keys
// or menu actions change the session's document, and turns() writes that document out as strings,
// so one comparison covers the times, texts and number of turns. Undo and redo are then checked
// against the same strings.
class SplitMerge : public Workbench {
 protected:
  void SetUp() override {
    Workbench::SetUp();
    path = writeTranscript("talk.xml", {{0, 4000, "een twee drie vier"}, {4000, 6000, "later"}});
    openXml(path);
    w->show();
    QApplication::setActiveWindow(w.get());
    // The key tests need an active window with the focus in the memo; when this fails, GoogleTest
    // does not run the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    memo()->setFocus();
  }
  void caretAt(int position) {
    QTextCursor c = memo()->textCursor();
    c.setPosition(position);
    memo()->setTextCursor(c);
  }
  // Reads the stored document, not the memo. The utterance is filled in last, so a percent sign
  // with a digit in it is not taken for a placeholder.
  QStringList turns() const {
    QStringList l;
    const TranscriptDocument& d = w->session().document();
    for (int i = 0; i < d.turnCount(); ++i) {
      const XmlTurn t = d.dialogue().turn(i);
      l << QStringLiteral("%1-%2 %3").arg(t.startTime()).arg(t.endTime()).arg(t.transcription().utterance());
    }
    return l;
  }
  QString path;
};
}  // namespace

TEST_F(SplitMerge, CtrlReturnSplitsWhereTheCaretIsAndUndoJoinsAgain) {
  memo()->setPlainText("een twee drie vier!");  // typed, stored by the split first
  // Position 9 is just before "drie". The space at the split belongs to neither half, which leaves
  // 8 and 10 characters: 4000 * 8 / 18 gives 1778.
  caretAt(9);
  QTest::keyClick(memo(), Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(noErrors());
  // Without word times: 8 of 18 characters of 4000 ms.
  EXPECT_EQ(turns(), QStringList({"0-1778 een twee", "1778-4000 drie vier!", "4000-6000 later"}));
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_EQ(memo()->toPlainText(), "drie vier!");
  EXPECT_EQ(label("laNofT"), "Number of turns is: 3");

  // Storing the typed text and splitting are separate steps: the first undo joins the turns but
  // keeps the exclamation mark, the second takes that back too.
  trigger("miUndo");
  EXPECT_EQ(turns(), QStringList({"0-4000 een twee drie vier!", "4000-6000 later"}));
  trigger("miUndo");
  EXPECT_EQ(turns(), QStringList({"0-4000 een twee drie vier", "4000-6000 later"}));
  trigger("miRedo");
  trigger("miRedo");
  EXPECT_EQ(turns().size(), 3);
}

TEST_F(SplitMerge, MergeWithTheNextIsOneStep) {
  QTest::keyClick(memo(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(turns(), QStringList({"0-6000 een twee drie vier later"}));
  // The history counts turns from 1, while showTurn() and currentTurn() count from 0.
  EXPECT_EQ(w->session().history().undoText(), "Glue turn 1 with 2");
  trigger("miUndo");
  EXPECT_EQ(turns(), QStringList({"0-4000 een twee drie vier", "4000-6000 later"}));
  // At the last turn there is nothing to merge with: nothing changes.
  w->showTurn(1);
  trigger("miMergeNext");
  EXPECT_EQ(turns().size(), 2);
}

TEST_F(SplitMerge, ACaretAtAnEndSaysWhereToPutIt) {
  caretAt(0);
  trigger("miSplitTurn");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors.front(), "Put the caret between two words of the turn to split it there");
  EXPECT_EQ(turns().size(), 2);
  // A refused split leaves no step behind in the history.
  EXPECT_FALSE(w->session().history().canUndo());
}
