// SPDX-License-Identifier: GPL-3.0-or-later
// An idle window lets its caret rest: after a while without input the memo's caret stops
// blinking (no more timer wake-ups), and the next key brings the blink rate back.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "workbench/workbenchFixture.h"

namespace {
// Counts the timer events that reach an object: the caret's blinking is one.
class TimerCount : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++count;
    return false;
  }
};

class CaretRestTest : public Workbench {};

TEST_F(CaretRestTest, TheCaretStopsBlinkingWhenIdleAndBlinksAgainOnAKey) {
  const int flashTime = QApplication::cursorFlashTime();
  ASSERT_GT(flashTime, 0);
  const QString path = writeTurns("talk.xml", 3);
  openXml(path);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  memo()->setFocus();
  // The caret's blinking belongs to the memo's text control.
  QObject* control = nullptr;
  for (QObject* child : memo()->children())
    if (child->inherits("QWidgetTextControl")) control = child;
  ASSERT_NE(control, nullptr);
  TimerCount blinks;
  control->installEventFilter(&blinks);
  const auto blinksDuring = [&](int ms) {
    blinks.count = 0;
    QTest::qWait(ms);
    return blinks.count;
  };
  EXPECT_GE(blinksDuring(flashTime + 100), 1);

  auto* rest = get<QTimer>("caretRestTimer");
  rest->setInterval(200);
  rest->start();
  QTest::qWait(400);
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  EXPECT_EQ(blinksDuring(flashTime + 100), 0);

  // A key brings the blink rate back.
  QTest::keyClick(memo(), Qt::Key_Right);
  EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
  // Gone with the window: the blink rate is the system's again.
  rest->start(1);
  QTest::qWait(100);
  w.reset();
  EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
}
}  // namespace
