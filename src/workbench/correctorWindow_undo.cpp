// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo across the whole transcript: every change of the document is one named
// step on the session's history; the Edit menu offers them with the platform's keys.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <memory>

#include "workbench/correctorWindow.h"
#include "workbench/listeningPanel.h"
#include "workbench/speakersPage.h"
#include "workbench/footer.h"
#include "workbench/turnEditor.h"
#include "workbench/memoTab.h"
#include "workbench/correctorSettingsPage.h"
#include "transcript/timeCode.h"
#include "workbench/undo/transcriptSteps.h"
#include "workbench/undo/undoHistory.h"

namespace {
std::size_t megabytes(int mb) {
  return std::size_t(mb) * 1024 * 1024;
}
}  // namespace

void CorrectorWindow::buildUndo() {
  const auto limits = [this] {
    session_->history().setLimits(settingsPage_->values().undoSteps, megabytes(settingsPage_->values().undoMemoryMb));
    updateUndoActions();
  };
  limits();
  connect(settingsPage_, &CorrectorSettingsPage::undoLimitsChanged, this, limits);

  const auto bijwerken = [this] { updateUndoActions(); };
  connect(&session_->history(), &UndoHistory::indexChanged, this, bijwerken);
  connect(turnEditor_->transcription(), &QPlainTextEdit::undoAvailable, this, bijwerken);
  connect(miEdit, &QMenu::aboutToShow, this, bijwerken);
  connect(session_, &TranscriptSession::changed, this, &CorrectorWindow::followChange);
  session_->setEditorFlush([this] { turnEditor_->storeTyping(); });
  updateUndoActions();
}

void CorrectorWindow::updateUndoActions() {
  const UndoHistory& history = session_->history();
  QAction* miUndo = commandAction("miUndo");
  QAction* miRedo = commandAction("miRedo");
  // Typing not yet stored in its turn is undone first, as its own step.
  const bool getypt = hasTranscript() && turnEditor_->hasUnstoredTyping();
  miUndo->setEnabled(hasTranscript() && (getypt || history.canUndo()));
  miRedo->setEnabled(hasTranscript() && !getypt && history.canRedo());
  const QString undoNaam = getypt              ? turnEditor_->typingStepName()
                           : history.canUndo() ? history.undoText()
                                               : QString();
  if (!undoNaam.isEmpty())
    miUndo->setText(tr("Undo %1").arg(undoNaam));
  else if (hasTranscript() && history.droppedForMemory())
    miUndo->setText(tr("Undo (older changes dropped: the history keeps at most %1 MB)")
                        .arg(history.bytesLimit() / (1024 * 1024)));
  else
    miUndo->setText(tr("Undo"));
  const QString redoNaam = miRedo->isEnabled() ? history.redoText() : QString();
  miRedo->setText(redoNaam.isEmpty() ? tr("Redo") : tr("Redo %1").arg(redoNaam));
}

// The session has made the turn current before it says so.
void CorrectorWindow::followChange(int, ChangeScope scope, bool fromHistory) {
  const XmlTurn t = session_->turn();
  footer_->showTurnCount(session_->turnCount());
  if (fromHistory || scope == ChangeScope::Document || scope == ChangeScope::Speakers) {
    if (scope == ChangeScope::Speakers) {
      speakersPage_->fillFromDocument();
      memoTab_->fillSpeakerList(doc().speakers());
      turnEditor_->fillSpeakerMenus();
    }
    showCurrentTurn();
    return;
  }
  // A change made in the turn view itself: the memo shows it already.
  if (t.isNull()) return;
  if (scope == ChangeScope::Speaker) turnEditor_->showSpeaker();
  if (scope == ChangeScope::Text) turnEditor_->showWords();
  if (scope == ChangeScope::Times) {
    listening_->showTurnTimes(t.startTime(), t.endTime());
    listening_->showMovedBounds();
  }
}

void CorrectorWindow::miUndoClick() {
  stepThroughHistory(true);
}

void CorrectorWindow::miRedoClick() {
  stepThroughHistory(false);
}

void CorrectorWindow::stepThroughHistory(bool terug) {
  if (hasTranscript()) session_->stepThroughHistory(terug);
}

void CorrectorWindow::startUndoHistory() {
  session_->startHistory(settingsPage_->values().undoSteps, megabytes(settingsPage_->values().undoMemoryMb));
  updateUndoActions();
  // The bytes kept for recovery copies belong to the document before.
  stopRecoveryCopy();
  recoveryBytes_.clear();
}
