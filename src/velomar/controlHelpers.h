// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the parts of Velomar's window build their controls with.
#include <QHBoxLayout>
#include <QSpinBox>
#include <QWidget>

#include <initializer_list>

// The control with its object name, by which tests and readers find it.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The widgets side by side, without margins.
inline QWidget* controlRow(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : widgets) h->addWidget(c);
  return w;
}

// A count from 0 to `most`, where 0 stands for "not given" and shows as `none`.
inline QSpinBox* countBox(QWidget* parent, const char* name, int most, const QString& none, const QString& tip) {
  auto* spin = named(new QSpinBox(parent), name);
  spin->setRange(0, most);
  spin->setSpecialValueText(none);
  spin->setToolTip(tip);
  return spin;
}
