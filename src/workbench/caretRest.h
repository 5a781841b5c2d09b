// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class QTimer;

// A blinking caret wakes the program twice a second for as long as a text field has the
// focus. After a while without input the caret stops blinking and stays shown, as in
// many editors; the next key, click or focus change brings the blink rate back (with
// Qt 6.4 the caret shown then blinks again once a field next takes the focus). Without
// this an idle window never sleeps.
class CaretRest : public QObject {
  Q_OBJECT
 public:
  explicit CaretRest(QObject* parent = nullptr, int restAfterMs = 5000);
  ~CaretRest() override;

  // True while the caret rests (no blinking).
  bool isResting() const { return resting_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rest();
  void wake();
  // Has the focused text field take the blink rate now in force.
  static void reblinkFocused();
  QTimer* restTimer_;
  int flashTime_ = 0;  // the blink rate while awake
  bool resting_ = false;
};
