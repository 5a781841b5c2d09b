// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

// The row of a dialog's confirm button (the default one) and its Cancel button, placed
// at the right under the dialog's fields.
inline QHBoxLayout* makeButtonRow(QDialog* dialoog, QBoxLayout* kolom, QPushButton*& ok,
                                   const QString& okTekst, const char* okNaam, QPushButton*& cancel) {
  auto* knoppen = new QHBoxLayout;
  ok = new QPushButton(okTekst, dialoog);
  ok->setObjectName(QLatin1String(okNaam));
  ok->setDefault(true);
  cancel = new QPushButton(QCoreApplication::translate("SearchReplaceDialog", "Cancel"), dialoog);
  cancel->setObjectName(QStringLiteral("btCancel"));
  knoppen->addStretch(1);
  knoppen->addWidget(ok);
  knoppen->addWidget(cancel);
  kolom->addLayout(knoppen);
  return knoppen;
}
