#pragma once
#include <QString>
#include <QTableWidget>

// Reading and writing a grid cell as text; a cell that was never set reads empty.
inline QString celTekst(const QTableWidget* grid, int rij, int kolom) {
  const QTableWidgetItem* item = grid->item(rij, kolom);
  return item ? item->text() : QString();
}
inline void zetCel(QTableWidget* grid, int rij, int kolom, const QString& tekst) {
  grid->setItem(rij, kolom, new QTableWidgetItem(tekst));
}
