// SPDX-License-Identifier: GPL-3.0-or-later
// Editing commands of the turn view: the memo's keys, the glue menu and the Restructure
// menu.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/mediaPlayer.h"
#include "restructure/glue.h"
#include "restructure/restructure.h"
#include "restructure/turnSplit.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "workbench/commandTable.h"
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/speakersPage.h"
#include "workbench/footer.h"
#include "workbench/turnEditor.h"
#include "workbench/widgetHelpers.h"

// Runs once the tabs, menus and command actions exist: the memo menu is looked up by its object
// name and used straight away, and pmGlue, memoTab_ and tcMain must already be set.
void CorrectorWindow::buildEditingCommands() {
  QMenu* memoMenu = findChild<QMenu*>(QStringLiteral("pmTranscriptie"));
  turnEditor_->offerMenus(pmGlue, memoMenu);
  memoMenu->addSeparator();
  memoMenu->addActions({commandAction("miCut"), commandAction("miCopy"), commandAction("miPaste")});
  offerMenuOn(memoTab_->videoBar(), pmGlue);


  miRestructureAlles = new QAction(tr("Restructure"), this);
  miRestructureAlles->setObjectName(QStringLiteral("miRestructureAlles"));
  QAction* legeTurns = commandAction("miDeleteEmptyTurns");
  // Both inserts go directly before the delete-empty-turns entry, so the order becomes
  // Restructure, separator, delete empty turns. Swapping the two calls would put the separator on
  // top.
  miRestructure->insertAction(legeTurns, miRestructureAlles);
  miRestructure->insertSeparator(legeTurns);
  connectCommand(miRestructureAlles, &CorrectorWindow::miRestructureClick);
  connectCommand(miRestructure->menuAction(), &CorrectorWindow::miRestructureClick);

  // tabBarClicked also fires for the tab that is already current, so a click on the Speakers tab
  // refreshes its buttons even when no tab changes.
  connect(tcMain, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index == tcMain->indexOf(speakersPage_)) speakersPage_->updateButtons();
  });
}

// Looks the key up in the command table first. A key that runs a command returns early, and what
// is left counts as editing of the memo.
void CorrectorWindow::meTranscriptieKeyDown(QKeyEvent* toets) {
  // Letters typed plainly arrive as text; the commands are the letters with Ctrl (or Alt).
  const int k = toets->key();
  const bool commando = toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (commando) {
    // The lookup key is rebuilt from the letter with Ctrl alone, so Alt+G is looked up as Ctrl+G,
    // and a Shift held with it is dropped.
    const QKeySequence metCtrl(Qt::CTRL | Qt::Key(k));
    for (const Command& c : commandTable())
      if (c.memoKeys.contains(metCtrl)) {
        const auto run = c.run;
        // Going through runCommand keeps an exception from the command inside this key handler,
        // where it is shown as an error instead of crossing the event loop.
        runCommand([this, run] { run(*this); });
        return;
      }
  }
  // A modifier on its own is no key yet.
  const bool modifier = k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta ||
                        k == Qt::Key_AltGr;
  if (!modifier) session_->markEdited();
}


void CorrectorWindow::miGluePrevClick() {
  glue(glueWithPrevious);
}
void CorrectorWindow::miGlueNextClick() {
  glue(glueWithNext);
}

// Serves both directions: lijm does the gluing and returns the turn to show, and comparing it with
// glueWithPrevious decides which pair the history step names. With t = 4 (shown as turn 5), the
// previous glue is named "Glue turn 4 with 5" and the next one "Glue turn 5 with 6".
void CorrectorWindow::glue(int (*lijm)(TranscriptDocument&, int)) {
  if (session_->turn().isNull()) return;
  const int t = session_->currentTurn();
  // Turns named from 1, the earlier first.
  const int eerste = lijm == glueWithPrevious ? t : t + 1;
  bool gelijmd = false;
  session_->changeDocument(tr("Glue turn %1 with %2").arg(eerste).arg(eerste + 1),
                           [&](TranscriptDocument& d, int& turn, QUndoCommand&) {
                             // The turn count before and after tells whether lijm did anything;
                             // that answer goes to changeDocument as the result and to the code
                             // below through gelijmd.
                             const int voor = d.dialogue().count();
                             turn = lijm(d, turn);
                             // At the first or last turn nothing is glued.
                             return gelijmd = d.dialogue().count() != voor;
                           });
  if (!gelijmd) showTurnText();
}

void CorrectorWindow::miSplitTurnClick() {
  if (session_->turn().isNull()) return;
  // Read before the change starts, because the split needs the caret's place in the still
  // undivided turn. The step gets its own copy.
  const qsizetype at = turnEditor_->caretInTurnText();
  const int t = session_->currentTurn();
  session_->changeDocument(tr("Split turn %1").arg(t + 1),
                           [at](TranscriptDocument& d, int& turn, QUndoCommand&) {
                             turn = splitTurnAt(d, turn, at);
                             return true;
                           });
  turnEditor_->putCaretAtStart();
}

void CorrectorWindow::miRestructureClick() {
  if (!hasTranscript()) return;
  // Only the combined command asks first; the three single steps below run at once. Any answer but
  // yes leaves the document untouched.
  if (!dialogs.askYesNo(
          this, QStringLiteral("Trelisso"),
          tr("Are you sure to take the following steps: Remove empty turns, Make a turn "
                         "per speaker and Combine all turns with the same speaker?")))
    return;
  restructure(tr("Restructure"), [this](TranscriptDocument& d, int turn) {
    removeEmptyTurns(d, turn);
    // Splitting must come before gluing. Turns holding "A B" and "B A" split into A, B, B, A,
    // which the glue then joins into A, B, A; glued first, the two B turns would stay apart.
    splitTurnsAtSpeakers(d, speakersPage_->marks());
    glueTurnsOfOneSpeaker(d, turn);
    // The turn shown before, as far as the dialogue still reaches.
    return turnInside(d, turn);
  });
}

void CorrectorWindow::miDeleteEmptyTurnsClick() {
  // The menu entry's own text names the history step, so both read the same in every language.
  restructure(commandAction("miDeleteEmptyTurns")->text(), [](TranscriptDocument& d, int turn) { return removeEmptyTurns(d, turn); });
}
void CorrectorWindow::miMakeTurnPerSpeakerClick() {
  restructure(commandAction("miMakeTurnPerSpeaker")->text(), [this](TranscriptDocument& d, int turn) {
    splitTurnsAtSpeakers(d, speakersPage_->marks());
    return turnInside(d, turn);
  });
}
void CorrectorWindow::miGlueSameSpeakersClick() {
  restructure(commandAction("miGlueSameSpeakers")->text(), [](TranscriptDocument& d, int turn) { return glueTurnsOfOneSpeaker(d, turn); });
}

// Everything stappen does happens inside one changeDocument call, so three restructuring steps are
// undone together.
void CorrectorWindow::restructure(const QString& naam, const std::function<int(TranscriptDocument&, int)>& stappen) {
  if (!hasTranscript()) return;
  try {
    session_->changeDocument(naam, [&](TranscriptDocument& d, int& turn, QUndoCommand&) {
      turn = stappen(d, turn);
      return true;
    });
  } catch (...) {
    // After an error (which puts the document back) the memo shows a turn of it again,
    // or the next write-back would go into another turn.
    footer_->showTurnCount(session_->turnCount());
    showCurrentTurn();
    // Thrown on only after the views are right again, so that runCommand can end the command and
    // show the error.
    throw;
  }
}
