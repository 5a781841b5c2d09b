// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/undo/undoHistory.h"

#include <utility>

UndoHistory::UndoHistory(QObject* parent) : QObject(parent) {}

// The steps refer to the session that owns this history: they go first.
UndoHistory::~UndoHistory() = default;

std::size_t UndoHistory::stepBytes(const QUndoCommand& step) {
  if (const auto* sized = dynamic_cast<const SizedStep*>(&step)) return sized->memoryBytes();
  return sizeof(QUndoCommand) + 2 * sizeof(QString) + size_t(step.text().size()) * 2;
}

std::size_t UndoHistory::bytes() const {
  std::size_t total = 0;
  for (const auto& s : steps_) total += stepBytes(*s);
  return total;
}

QString UndoHistory::undoText() const {
  return canUndo() ? steps_[size_t(index_ - 1)]->text() : QString();
}

QString UndoHistory::redoText() const {
  return canRedo() ? steps_[size_t(index_)]->text() : QString();
}

void UndoHistory::changed(bool wasClean) {
  emit indexChanged(index_);
  if (wasClean != isClean()) emit cleanChanged(isClean());
}

void UndoHistory::push(std::unique_ptr<QUndoCommand> step) {
  const bool wasClean = isClean();
  step->redo();
  // What could be redone is gone once a new change is made.
  if (canRedo()) {
    if (clean_ > index_) clean_ = -1;
    steps_.erase(steps_.begin() + index_, steps_.end());
  }
  QUndoCommand* last = index_ > 0 ? steps_[size_t(index_ - 1)].get() : nullptr;
  // A step merges into the last one unless the saved state lies between them.
  if (last && step->id() != -1 && last->id() == step->id() && clean_ != index_ && last->mergeWith(step.get())) {
    if (last->isObsolete()) {
      steps_.erase(steps_.begin() + index_ - 1);
      if (clean_ > --index_) clean_ = -1;
    }
  } else if (!step->isObsolete()) {
    steps_.push_back(std::move(step));
    ++index_;
  }
  dropOldest();
  changed(wasClean);
}

void UndoHistory::undo() {
  if (!canUndo()) return;
  const bool wasClean = isClean();
  // A step that throws stays where it was.
  QUndoCommand* step = steps_[size_t(index_ - 1)].get();
  step->undo();
  --index_;
  if (step->isObsolete()) {
    steps_.erase(steps_.begin() + index_);
    if (clean_ > index_) clean_ = -1;
  }
  changed(wasClean);
}

void UndoHistory::redo() {
  if (!canRedo()) return;
  const bool wasClean = isClean();
  QUndoCommand* step = steps_[size_t(index_)].get();
  step->redo();
  if (step->isObsolete()) {
    steps_.erase(steps_.begin() + index_);
    if (clean_ > index_) clean_ = -1;
  } else {
    ++index_;
  }
  changed(wasClean);
}

void UndoHistory::setClean() {
  const bool wasClean = isClean();
  clean_ = index_;
  if (!wasClean) emit cleanChanged(true);
}

void UndoHistory::clear() {
  const bool wasClean = isClean();
  steps_.clear();
  index_ = 0;
  clean_ = 0;
  droppedForMemory_ = false;
  changed(wasClean);
}

void UndoHistory::setLimits(int steps, std::size_t bytes) {
  stepsLimit_ = steps;
  bytesLimit_ = bytes;
  const bool wasClean = isClean();
  const int before = count();
  dropOldest();
  if (count() != before) changed(wasClean);
}

void UndoHistory::dropOldest() {
  std::size_t total = bytesLimit_ > 0 ? bytes() : 0;
  // Only steps that can be undone are dropped, and for memory never the newest of them.
  while (index_ > 0) {
    const bool overSteps = stepsLimit_ > 0 && count() > stepsLimit_;
    const bool overBytes = bytesLimit_ > 0 && total > bytesLimit_ && index_ > 1;
    if (!overSteps && !overBytes) break;
    if (!overSteps) droppedForMemory_ = true;
    if (bytesLimit_ > 0) total -= stepBytes(*steps_.front());
    steps_.erase(steps_.begin());
    --index_;
    clean_ = clean_ > 0 ? clean_ - 1 : -1;
  }
}
