// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

// Reading and writing a grid cell as text; a cell that was never set reads empty.
inline QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}
inline void setCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->setItem(row, column, new QTableWidgetItem(text));
}

// A read-only grid that selects whole rows, with its object name and column captions.
inline QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& captions) {
  auto* grid = new QTableWidget(0, int(captions.size()), parent);
  grid->setObjectName(QLatin1String(name));
  grid->setHorizontalHeaderLabels(captions);
  grid->verticalHeader()->setVisible(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  return grid;
}
