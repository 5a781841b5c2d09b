// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QMenu>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// The window's parts make their controls the same way: named after their field, so tests
// and readers find them by object name.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

inline QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& hint) {
  auto* button = named(new QToolButton(parent), name);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

inline QSpinBox* makeSpin(QWidget* parent, const char* name, int min, int max, int step, int value) {
  auto* box = named(new QSpinBox(parent), name);
  box->setRange(min, max);
  box->setSingleStep(step);
  box->setValue(value);
  return box;
}

// The large bold face of the turn number and the turn's times.
inline QFont largeBoldFont(const QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  font.setPointSize(std::max(font.pointSize(), 9) + 4);
  return font;
}

// The menu pops up where the widget is right-clicked.
inline void offerMenuOn(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}
