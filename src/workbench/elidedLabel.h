// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

// A one-line label that shortens its text with "..." where the room is too small,
// instead of cutting it or widening the window; the whole text is then its tooltip.
class ElidedLabel : public QLabel {
 public:
  ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  // The text as the label shows it.
  QString shownText() const { return fontMetrics().elidedText(text(), mode_, contentsRect().width()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
  }
  bool event(QEvent* e) override {
    // The text can change without an event: decide when the tooltip is asked for.
    if (e->type() == QEvent::ToolTip) setToolTip(shownText() != text() ? text() : QString());
    return QLabel::event(e);
  }

 private:
  Qt::TextElideMode mode_;
};
