// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/findBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "workbench/widgetHelpers.h"

// Lays out the find and go-to fields with their buttons, and turns clicks and keys into signals.
// It does no searching or time parsing itself: whoever receives findAsked or goToAsked does the
// work and can answer through say(). Buttons have their own connections, while Enter and Escape in
// either field go through eventFilter.
FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paFind"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 2, 0);
  find_ = named(new QLineEdit(this), "edFind");
  find_->setPlaceholderText(tr("Find in every turn"));
  find_->setClearButtonEnabled(true);
  auto* previous = makeToolButton(this, "btFindPrev", tr("Previous place (Shift+F3, Shift+Enter)"));
  previous->setArrowType(Qt::UpArrow);
  auto* next = makeToolButton(this, "btFindNext", tr("Next place (F3, Enter)"));
  next->setArrowType(Qt::DownArrow);
  goTo_ = named(new QLineEdit(this), "edGoTo");
  goTo_->setPlaceholderText(tr("Go to a time: 1:23"));
  goTo_->setToolTip(tr("A time as 83, 1:23 or 0:01:23.5; Enter shows its turn and plays from there"));
  // The width is measured from a sample longer than the placeholder, so the limit follows the font
  // and the translation.
  goTo_->setMaximumWidth(goTo_->fontMetrics().horizontalAdvance(tr("Go to a time: 00:00:00.000")));
  status_ = named(new QLabel(this), "laFindStatus");
  auto* close = makeToolButton(this, "btFindClose", tr("Close (Escape)"));
  close->setText(QStringLiteral("✕"));
  row->addWidget(find_, 2);
  row->addWidget(previous);
  row->addWidget(next);
  row->addWidget(goTo_, 1);
  row->addWidget(status_, 1);
  row->addWidget(close);
  for (QLineEdit* field : {find_, goTo_}) field->installEventFilter(this);
  connect(previous, &QToolButton::clicked, this, [this] { emit findAsked(true); });
  connect(next, &QToolButton::clicked, this, [this] { emit findAsked(false); });
  connect(close, &QToolButton::clicked, this, [this] {
    hide();
    emit closed();
  });
  // A message belongs to the needle it was about, so editing the needle removes it; typing in the
  // time field leaves it.
  connect(find_, &QLineEdit::textChanged, status_, &QLabel::clear);
  hide();
}

QString FindBar::needle() const { return find_->text(); }

void FindBar::showFind() {
  show();
  find_->setFocus();
  // With the old needle selected, typing replaces it at once.
  find_->selectAll();
}

void FindBar::showGoTo() {
  show();
  goTo_->setFocus();
  goTo_->selectAll();
}

void FindBar::say(const QString& text) { status_->setText(text); }

// Sees the events of both line edits before they do. Returning true keeps a handled key from the
// field; everything else goes on to the base class, so ordinary typing works as usual.
bool FindBar::eventFilter(QObject* object, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(object, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    hide();
    emit closed();
    return true;
  }
  // Key_Return is the main key, Key_Enter the one on the numeric keypad.
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QWidget::eventFilter(object, event);
  // Shift gives true, which asks for the previous place; plain Enter gives false, the next one.
  if (object == find_) emit findAsked(key->modifiers() & Qt::ShiftModifier);
  if (object == goTo_) emit goToAsked(goTo_->text());
  return true;
}
