// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/transcriptSession.h"

#include <algorithm>

#include "workbench/undo/transcriptSteps.h"
#include "workbench/undo/undoHistory.h"

// Keeps a transcript document, its undo history and the current turn's number in step with each
// other. A document change first flushes the editor's typing, then becomes a step pushed to the
// history, after which edited() and, if needed, modifiedChanged() go out. Whether the transcript
// is modified follows from two things together: the edited_ flag, for changes not in the history,
// and the history's own clean mark.
TranscriptSession::TranscriptSession(QObject* parent)
    : QObject(parent), doc_(std::make_unique<TranscriptDocument>()), history_(new UndoHistory(this)) {
  history_->setObjectName(QStringLiteral("undoStack"));
  connect(history_, &UndoHistory::cleanChanged, this, [this] { emitModified(); });
}

TranscriptSession::~TranscriptSession() {
  // The steps refer to this session: they go before it does.
  history_->disconnect(this);
  delete history_;
}

XmlTurn TranscriptSession::turn() const {
  const int n = turnCount();
  return current_ >= 0 && current_ < n ? doc_->dialogue().turn(current_) : XmlTurn();
}

int TranscriptSession::turnCount() const {
  return doc_->dialogue().isNull() ? 0 : doc_->dialogue().count();
}

void TranscriptSession::setCurrentTurn(int t) {
  const int n = turnCount();
  // Of 5 turns, 9 becomes 4 and -3 becomes 0; without turns the result is -1.
  current_ = n <= 0 ? -1 : std::clamp(t, 0, n - 1);
}

bool TranscriptSession::isModified() const {
  return edited_ || !history_->isClean();
}

void TranscriptSession::markEdited() {
  edited_ = true;
  emit edited();
  emitModified();
}

void TranscriptSession::markSaved() {
  edited_ = false;
  history_->setClean();
  emitModified();
}

void TranscriptSession::startHistory(int stepLimit, std::size_t bytesLimit) {
  history_->clear();
  history_->setLimits(stepLimit, bytesLimit);
  edited_ = false;
  emitModified();
}

void TranscriptSession::changeDocument(const QString& name, const DocumentChange& apply, ChangeScope scope) {
  flushEditor();
  push(std::make_unique<DocumentStep>(*this, name, apply, scope));
}

void TranscriptSession::push(std::unique_ptr<QUndoCommand> step) {
  history_->push(std::move(step));
  emit edited();
  emitModified();
}

bool TranscriptSession::stepThroughHistory(bool back) {
  flushEditor();
  // Asked after the flush, which may itself have pushed the step that is now to be undone.
  if (back ? !history_->canUndo() : !history_->canRedo()) return false;
  if (back)
    history_->undo();
  else
    history_->redo();
  // Typing was stored as a step before: back at the saved state is saved again.
  edited_ = false;
  emit edited();
  emitModified();
  return true;
}

void TranscriptSession::announce(int turn, ChangeScope scope, bool fromHistory) {
  setCurrentTurn(turn);
  // Sends current_ rather than turn, since the number may have been clamped.
  emit changed(current_, scope, fromHistory);
}

void TranscriptSession::emitModified() {
  const bool now = isModified();
  if (now == lastModified_) return;
  lastModified_ = now;
  emit modifiedChanged(now);
}

std::optional<EnergyEnvelope> TranscriptSession::envelopeFor(const XmlTurn& turn) const {
  // The margin of 200 ms covers those 150: a turn from 1000 to 3000 asks for 800 to 3200.
  if (!envelopeSource_ || turn.isNull() || !turn.hasTimes()) return std::nullopt;
  // Added words at the turn's edges may move up to 150 ms out of it.
  return envelopeSource_(qint64(turn.startTime()) - 200, qint64(turn.endTime()) + 200);
}
