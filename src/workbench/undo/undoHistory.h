// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <memory>
#include <vector>

// The session's undo history: QUndoStack's contract (push runs redo, steps of the same
// id merge, obsolete steps go, a clean index) with two bounds, a number of steps and
// the memory the steps keep. Past either bound the oldest steps are dropped, and the
// history says so, so the Edit menu can tell why undo stops where it does.
class UndoHistory : public QObject {
  Q_OBJECT
 public:
  explicit UndoHistory(QObject* parent = nullptr);
  ~UndoHistory() override;

  // Runs the step's redo and keeps it (or merges it into the last one). A redo that
  // throws keeps nothing and leaves the step to the caller: the exception passes on.
  void push(std::unique_ptr<QUndoCommand> step);
  void undo();
  void redo();
  bool canUndo() const { return index_ > 0; }
  bool canRedo() const { return index_ < int(steps_.size()); }
  QString undoText() const;
  QString redoText() const;
  int count() const { return int(steps_.size()); }
  int index() const { return index_; }
  bool isClean() const { return clean_ == index_; }
  void setClean();
  // No steps, and the state now is the clean one.
  void clear();

  // Steps kept at most (0: no limit) and the memory they may keep (0: no limit); the
  // newest step is kept whatever it costs.
  void setLimits(int steps, std::size_t bytes);
  std::size_t bytesLimit() const { return bytesLimit_; }
  // What the kept steps hold, as they report it (stepBytes).
  std::size_t bytes() const;
  // Steps were dropped for the memory bound since the last clear.
  bool droppedForMemory() const { return droppedForMemory_; }

  // The memory a step keeps: steps that keep document state tell it through this
  // function; others count as small.
  static std::size_t stepBytes(const QUndoCommand& step);

 signals:
  void indexChanged(int index);
  void cleanChanged(bool clean);

 private:
  void dropOldest();
  void changed(bool wasClean);
  std::vector<std::unique_ptr<QUndoCommand>> steps_;
  int index_ = 0;
  int clean_ = 0;  // -1: the clean state is no longer in the history
  int stepsLimit_ = 0;
  std::size_t bytesLimit_ = 0;
  bool droppedForMemory_ = false;
};

// A step that keeps document state says how much.
class SizedStep {
 public:
  virtual ~SizedStep() = default;
  virtual std::size_t memoryBytes() const = 0;
};
