// SPDX-License-Identifier: GPL-3.0-or-later
// The search-and-replace dialog and the window's command around it.
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/workbenchFixture.h"

// Drives the window's search-and-replace command from menu to result: the helpers open the dialog,
// fill its fields and click OK, and the tests then read the memo, the document, the report labels
// and the log. A replacement covers every turn, including text typed in the memo but not yet
// stored, while a cancelled dialog leaves all of that as it was. The dialog exists for one command
// and is deleted through the event loop, so a test that checks the deletion must deliver the
// deferred delete itself.
class SearchReplace : public Workbench {
 protected:
  SearchReplaceDialog* dialog() const { return w->openSearchReplaceDialog(); }

  // The ASSERTs end this helper and not the test that called it, so a test goes on after a failure
  // here.
  void openDialog() {
    trigger("miZoekVervang");
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->isVisible());
  }
  void replace(const QString& what, const QString& by) {
    openDialog();
    dialog()->findChild<QLineEdit*>("edZoek")->setText(what);
    dialog()->findChild<QLineEdit*>("edVervang")->setText(by);
    dialog()->findChild<QPushButton*>("btOk")->click();
  }
  // Without an anchor the caret just moves. With one, the cursor goes to the anchor first and then
  // drags to position, so setCaret(7, 4) on "dag Jan en jan" selects "Jan" and leaves the caret
  // behind it.
  void setCaret(int position, int anchor = -1) {
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);
  }
};

// Whole words count: "uhm" stays. The typed text holds three times "uh" and the third turn one,
// which makes 4; the stored first turn has just two, so a total of 3 would mean the typing was
// skipped.
TEST_F(SearchReplace, ReplacesEverywhereReportsAndPutsTheCaretBack) {
  openXml(
      writeTranscript("talk.xml", {{0, 1000, "uh ja uhm uh."}, {1000, 2000, "niets"}, {2000, 3000, "uh"}}));
  memo()->setPlainText("uh ja uhm uh. uh");  // typed, not yet stored
  setCaret(6);
  openDialog();
  // A QPointer turns null when its object is deleted, which a plain pointer could not show.
  const QPointer<SearchReplaceDialog> d = dialog();
  d->findChild<QLineEdit*>("edZoek")->setText("  uh ");
  d->findChild<QPushButton*>("btOk")->click();
  EXPECT_EQ(memo()->toPlainText(), " ja uhm . ");
  EXPECT_EQ(w->session().document().dialogue().turn(2).transcription().utterance(), "");
  EXPECT_EQ(label("laSenR"), "4 replacements of \"uh\" by \"\"");
  EXPECT_EQ(label("laRinT"), "Replaced in turns: 1, 3");
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")->toPlainText().endsWith("4 replacements of \"uh\" by \"\""));
  EXPECT_EQ(memo()->textCursor().position(), 6);
  EXPECT_TRUE(w->session().isModified());
  // deleteLater() waits for the event loop, which does not run here, so the pending deletes are
  // delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(d.isNull());  // the dialog lives for one command
}

TEST_F(SearchReplace, NothingFoundStillReports) {
  openXml(writeTurns("talk.xml", 2));
  // The texts look like QString::arg placeholders on purpose: a report built by chained arg()
  // calls would fill them in and come out garbled.
  replace("%1", "%2 x");
  EXPECT_EQ(label("laSenR"), "0 replacements of \"%1\" by \"%2 x\"");
  EXPECT_EQ(label("laRinT"), "Replaced in turns: ");
  EXPECT_FALSE(w->session().isModified());
  replace("turn 2", "twee");
  EXPECT_EQ(label("laSenR"), "1 replacement of \"turn 2\" by \"twee\"");
}

TEST_F(SearchReplace, SelectionFillsBothFieldsAndFocusesTheReplacement) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "dag Jan en jan"}}));
  setCaret(7, 4);
  openDialog();
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edZoek")->text(), "Jan");
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edVervang")->text(), "Jan");
  EXPECT_EQ(dialog()->focusWidget(), dialog()->findChild<QLineEdit*>("edVervang"));
  dialog()->findChild<QLineEdit*>("edVervang")->setText("Piet");
  dialog()->findChild<QPushButton*>("btOk")->click();
  EXPECT_EQ(memo()->toPlainText(), "dag Piet en jan");
  // The caret returns to its old number, not to the end of the new word: "Piet" fills 4 to 8, so 7
  // lies before its "t".
  EXPECT_EQ(memo()->textCursor().position(), 7);
}

TEST_F(SearchReplace, WithoutSelectionTheFieldsAreEmptyAndSearchHasFocus) {
  openXml(writeTurns("talk.xml", 1));
  openDialog();
  EXPECT_TRUE(dialog()->findChild<QLineEdit*>("edZoek")->text().isEmpty());
  EXPECT_TRUE(dialog()->findChild<QLineEdit*>("edVervang")->text().isEmpty());
  EXPECT_EQ(dialog()->focusWidget(), dialog()->findChild<QLineEdit*>("edZoek"));
  EXPECT_TRUE(dialog()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dialog()->findChild<QLabel*>("HeaderLabel")->text(), "Search & Replace");
}

// Cancel, Escape and closing change nothing and show nothing.
TEST_F(SearchReplace, CancelInAnyWayChangesNothing) {
  openXml(writeTurns("talk.xml", 1));
  // Typed but not stored, so the turn still holds "turn 1"; a cancelled command must not store it
  // either.
  memo()->setPlainText("turn 1 turn");
  setCaret(3);
  const QString log = get<QPlainTextEdit>("meExpert")->toPlainText();
  for (int way = 0; way < 3; ++way) {
    openDialog();
    SearchReplaceDialog* d = dialog();
    d->findChild<QLineEdit*>("edZoek")->setText("turn");
    d->findChild<QLineEdit*>("edVervang")->setText("x");
    if (way == 0) d->findChild<QPushButton*>("btCancel")->click();
    if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
    if (way == 2) d->close();
    EXPECT_FALSE(d->accepted());
    EXPECT_TRUE(d->searchText().isEmpty());
    // Must come after the checks on d, which is deleted here; the next round then starts with a
    // new dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(memo()->toPlainText(), "turn 1 turn");
    EXPECT_EQ(w->session().turn().transcription().utterance(), "turn 1");
    EXPECT_EQ(memo()->textCursor().position(), 3);
  }
  EXPECT_TRUE(label("laSenR").isEmpty());
  EXPECT_EQ(get<QPlainTextEdit>("meExpert")->toPlainText(), log);
  EXPECT_FALSE(w->session().isModified());
}

// Uses the dialog by itself, without the window's command, to show that the trimming is done in
// the dialog: spaces, tab and line end all go.
TEST_F(SearchReplace, OkTakesTheTrimmedTexts) {
  SearchReplaceDialog d;
  d.findChild<QLineEdit*>("edZoek")->setText("  Jan ");
  d.findChild<QLineEdit*>("edVervang")->setText("\tPiet\n");
  d.findChild<QPushButton*>("btOk")->click();
  EXPECT_TRUE(d.accepted());
  EXPECT_EQ(d.searchText(), "Jan");
  EXPECT_EQ(d.replacement(), "Piet");
  EXPECT_EQ(d.result(), QDialog::Accepted);
}
