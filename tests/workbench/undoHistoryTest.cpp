// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's bounds: steps and memory; and the contract the session relies on
// (merging, the clean state, obsolete steps).
#include <gtest/gtest.h>

#include <QUndoCommand>

#include "workbench/undo/undoHistory.h"

namespace {
// Adds `by` to a counter; keeps `bytes` of memory; typing steps (id 1) merge.
class Step : public QUndoCommand, public SizedStep {
 public:
  Step(int& value, int by, std::size_t bytes = 0, bool typing = false)
      : value_(value), by_(by), bytes_(bytes), typing_(typing) {
    setText(QString::number(by));
  }
  void redo() override { value_ += by_; }
  void undo() override { value_ -= by_; }
  int id() const override { return typing_ ? 1 : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    by_ += static_cast<const Step*>(other)->by_;
    setText(QString::number(by_));
    setObsolete(by_ == 0);
    return true;
  }
  std::size_t memoryBytes() const override { return bytes_; }

 private:
  int& value_;
  int by_;
  std::size_t bytes_;
  bool typing_;
};

TEST(UndoHistory, DropsTheOldestStepsPastItsMemory) {
  int value = 0;
  UndoHistory h;
  h.setLimits(100, 1000);
  for (int i = 0; i < 5; ++i) h.push(std::make_unique<Step>(value, 1, 300));
  // Three steps of 300 fit in 1000: the first two went.
  EXPECT_EQ(h.count(), 3);
  EXPECT_TRUE(h.droppedForMemory());
  EXPECT_EQ(value, 5);
  while (h.canUndo()) h.undo();
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(h.isClean());  // the saved state went with the dropped steps

  // The newest step stays, however large.
  h.clear();
  EXPECT_FALSE(h.droppedForMemory());
  h.push(std::make_unique<Step>(value, 1, 5000));
  EXPECT_EQ(h.count(), 1);
  h.push(std::make_unique<Step>(value, 1, 5000));
  EXPECT_EQ(h.count(), 1);
  EXPECT_EQ(h.bytes(), 5000u);

  // Lowering a limit drops at once; the step limit is not a memory drop.
  h.clear();
  for (int i = 0; i < 4; ++i) h.push(std::make_unique<Step>(value, 1, 10));
  h.setLimits(2, 0);
  EXPECT_EQ(h.count(), 2);
  EXPECT_FALSE(h.droppedForMemory());
}

TEST(UndoHistory, MergesAndKeepsTheCleanStateAsAStackDoes) {
  int value = 0;
  UndoHistory h;
  int cleanSignals = 0;
  QObject::connect(&h, &UndoHistory::cleanChanged, [&](bool) { ++cleanSignals; });
  h.push(std::make_unique<Step>(value, 2, 0, true));
  h.push(std::make_unique<Step>(value, 3, 0, true));
  EXPECT_EQ(h.count(), 1);  // typing merged
  EXPECT_EQ(h.undoText(), "5");
  h.setClean();
  // No merge across the saved state.
  h.push(std::make_unique<Step>(value, 1, 0, true));
  EXPECT_EQ(h.count(), 2);
  // Typed and typed away again: the merged step goes.
  h.push(std::make_unique<Step>(value, -1, 0, true));
  EXPECT_EQ(h.count(), 1);
  EXPECT_TRUE(h.isClean());
  EXPECT_EQ(value, 5);

  h.undo();
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(h.isClean());
  EXPECT_EQ(h.redoText(), "5");
  // A new change ends what could be redone, and with it the saved state.
  h.push(std::make_unique<Step>(value, 7));
  EXPECT_FALSE(h.canRedo());
  EXPECT_FALSE(h.isClean());
  h.undo();
  EXPECT_FALSE(h.isClean());
  EXPECT_GE(cleanSignals, 4);
}
}  // namespace
