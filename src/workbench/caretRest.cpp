// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/caretRest.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

CaretRest::CaretRest(QObject* parent, int restAfterMs) : QObject(parent), restTimer_(new QTimer(this)) {
  restTimer_->setObjectName(QStringLiteral("caretRestTimer"));
  restTimer_->setSingleShot(true);
  restTimer_->setInterval(restAfterMs);
  connect(restTimer_, &QTimer::timeout, this, &CaretRest::rest);
  qApp->installEventFilter(this);
  restTimer_->start();
}

CaretRest::~CaretRest() {
  qApp->removeEventFilter(this);
  if (resting_) QApplication::setCursorFlashTime(flashTime_);
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
      wake();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void CaretRest::rest() {
  if (resting_ || QApplication::cursorFlashTime() <= 0) return;  // a system without blinking
  flashTime_ = QApplication::cursorFlashTime();
  resting_ = true;
  QApplication::setCursorFlashTime(0);
  reblinkFocused();
}

void CaretRest::wake() {
  restTimer_->start();
  if (!resting_) return;
  resting_ = false;
  QApplication::setCursorFlashTime(flashTime_);
  // After the key or click itself, which may start the caret anew at the old rate.
  QTimer::singleShot(0, this, &CaretRest::reblinkFocused);
}

void CaretRest::reblinkFocused() {
  // Qt's text editors read the blink rate when they start blinking; switching their
  // editing off and on again starts them anew at the rate now in force (newer Qt
  // versions follow the change by themselves, and there this costs nothing).
  QWidget* focus = QApplication::focusWidget();
  const auto again = [](auto* edit) {
    const Qt::TextInteractionFlags flags = edit->textInteractionFlags();
    if (!(flags & Qt::TextEditable)) return;
    edit->setTextInteractionFlags(flags & ~Qt::TextEditable);
    edit->setTextInteractionFlags(flags);
  };
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
    again(plain);
  else if (auto* rich = qobject_cast<QTextEdit*>(focus))
    again(rich);
}
