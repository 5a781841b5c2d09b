// Undo and redo across the whole transcript: every change of the document is one named
// step on one QUndoStack; the Edit menu offers them with the platform's keys.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <memory>

#include "workbench/mainTrelisso.h"
#include "workbench/undo/transcriptSteps.h"

// Needs miRestructure and meTranscriptie to exist already: the Edit menu is inserted before the
// first, and the second's undo signal is connected here.
void TformTrelisso::buildUndo() {
  undoStack_ = new QUndoStack(this);
  undoStack_->setObjectName(QStringLiteral("undoStack"));
  undoStack_->setUndoLimit(settings_.undoSteps);

  miEdit = new QMenu(QStringLiteral("Edit"), this);
  miEdit->setObjectName(QStringLiteral("miEdit"));
  miEdit->menuAction()->setObjectName(QStringLiteral("miEdit"));
  menuBar()->insertMenu(miRestructure->menuAction(), miEdit);
  miUndo = miEdit->addAction(QStringLiteral("Undo"));
  miUndo->setObjectName(QStringLiteral("miUndo"));
  miUndo->setShortcut(QKeySequence::Undo);
  miRedo = miEdit->addAction(QStringLiteral("Redo"));
  miRedo->setObjectName(QStringLiteral("miRedo"));
  miRedo->setShortcut(QKeySequence::Redo);
  connectCommand(miUndo, &TformTrelisso::miUndoClick);
  connectCommand(miRedo, &TformTrelisso::miRedoClick);

  const auto bijwerken = [this] { updateUndoActions(); };
  connect(undoStack_, &QUndoStack::indexChanged, this, bijwerken);
  connect(meTranscriptie, &QPlainTextEdit::undoAvailable, this, bijwerken);
  // undoAvailable fires only when the memo's own history starts or runs out, not at each key, so
  // the captions are refreshed once more as the menu opens.
  connect(miEdit, &QMenu::aboutToShow, this, bijwerken);
  updateUndoActions();
}

// Two comparisons are needed because memoAsTurnText tidies spaces. A stored "a  b" reads back as
// "a b" without any typing; that equals memoShown_ and so does not count as a difference.
bool TformTrelisso::memoDiffersFromTurn() const {
  if (currentTurnHandle().isNull()) return false;
  const QString tekst = memoAsTurnText();
  return tekst != memoShown_ && tekst != currentTurnHandle().transcription().utterance();
}

QString TformTrelisso::typingStepName() const {
  return QStringLiteral("Typing in turn %1").arg(currentTurn_ + 1);
}

void TformTrelisso::updateUndoActions() {
  // Typing not yet stored in its turn is undone first, as its own step.
  const bool getypt =
      hasTranscript() && meTranscriptie->document()->isUndoAvailable() && memoDiffersFromTurn();
  miUndo->setEnabled(hasTranscript() && (getypt || undoStack_->canUndo()));
  // Redo is off while there is unstored typing: storing it pushes a new step, and a push discards
  // the steps that could be redone.
  miRedo->setEnabled(hasTranscript() && !getypt && undoStack_->canRedo());
  // With currentTurn_ at 2 and unstored typing, the entry reads "Undo Typing in turn 3".
  const QString undoNaam = getypt                  ? typingStepName()
                           : undoStack_->canUndo() ? undoStack_->undoText()
                                                   : QString();
  miUndo->setText(undoNaam.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + undoNaam);
  const QString redoNaam = miRedo->isEnabled() ? undoStack_->redoText() : QString();
  miRedo->setText(redoNaam.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + redoNaam);
}

// Gives a step the callback that shows its result. The speaker views are rebuilt only when the
// step asks for it.
ShowAfterStep TformTrelisso::stepShower() {
  return [this](int turn, bool sprekers) {
    if (sprekers) {
      vulSprekersTabel();
      vulSprekersZijlijst();
      maakSprekerMenus();
    }
    // The index may lie past the end when a step has left fewer turns; toonTurn clamps it to the
    // turns that exist.
    currentTurn_ = turn;
    toonTurn();
    laNofT->setText(QStringLiteral("Number of turns is: %1").arg(cxml->turnCount()));
  };
}

void TformTrelisso::miUndoClick() {
  stepThroughHistory(true);
}

void TformTrelisso::miRedoClick() {
  stepThroughHistory(false);
}

void TformTrelisso::stepThroughHistory(bool terug) {
  if (!hasTranscript()) return;
  // Stored first, so that fresh typing becomes the top step and undo takes back just that. The
  // stack is tested afterwards because this push can add an undo step or drop the redo steps.
  bewaarTurnTekst();
  if (terug ? !undoStack_->canUndo() : !undoStack_->canRedo()) return;
  if (terug)
    undoStack_->undo();
  else
    undoStack_->redo();
  // Back at the saved state is saved again.
  setModified(!undoStack_->isClean());
}

// Writes the memo to the current turn and records one step; an empty naam gives the typing name.
// With typen set, text that still equals memoShown_ was only tidied, not typed, so it makes no
// step.
void TformTrelisso::storeMemo(const QString& naam, bool typen) {
  if (currentTurnHandle().isNull()) return;
  const QString oud = currentTurnHandle().transcription().utterance();
  const QString nieuw = memoAsTurnText();
  if (nieuw == oud) return;
  if (typen && nieuw == memoShown_) {
    if (!turnTidied_) currentTurnHandle().transcription().setUtterance(nieuw);
    return;
  }
  currentTurnHandle().transcription().setUtterance(nieuw);
  memoShown_ = nieuw;
  turnTidied_ = false;
  // toonTurn raises turnVisit_ whenever it shows a turn, so a typing step carries the visit it was
  // made in; other changes carry -1.
  undoStack_->push(new TurnValueStep(*cxml, stepShower(), naam.isEmpty() ? typingStepName() : naam,
                                     TurnValueStep::Field::Text, currentTurn_, oud, nieuw,
                                     typen ? turnVisit_ : -1));
}

// Runs verander as one undoable step. A false result means nothing changed: the step is dropped
// without a rollback, so verander must not return false after altering the document.
void TformTrelisso::changeDocument(const QString& naam, const std::function<bool(QUndoCommand&)>& verander,
                                   bool sprekers) {
  auto stap = std::make_unique<DocumentStep>(*cxml, stepShower(), naam, currentTurn_, sprekers);
  bool veranderd = false;
  try {
    veranderd = verander(*stap);
  } catch (...) {
    // Half a change is no state to go on from.
    stap->rollBack();
    throw;
  }
  // The stack takes ownership, hence release().
  if (veranderd) undoStack_->push(stap.release());
}

// The stack owns stap from here and may delete it while merging, so callers must not use the
// pointer afterwards.
void TformTrelisso::pushStep(QUndoCommand* stap) {
  undoStack_->push(stap);
}

void TformTrelisso::startUndoHistory() {
  undoStack_->clear();
  // The limit can only change while the stack is empty.
  undoStack_->setUndoLimit(settings_.undoSteps);
  // Clearing an already empty stack emits no indexChanged, so the menu entries are refreshed by
  // hand.
  updateUndoActions();
}

// Undo and redo are judged apart: when the memo can only redo, the window takes the undo key and
// the memo keeps the redo key.
bool TformTrelisso::windowTakesUndoKey(QKeyEvent* toets) const {
  // The memo undoes its own typing; once it has nothing left, the keys undo the
  // document's steps.
  if (toets->matches(QKeySequence::Undo)) return !meTranscriptie->document()->isUndoAvailable();
  if (toets->matches(QKeySequence::Redo)) return !meTranscriptie->document()->isRedoAvailable();
  return false;
}
