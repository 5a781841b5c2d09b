// SPDX-License-Identifier: GPL-3.0-or-later
// The search-and-replace dialog: what to search and what to put in its place.
#include "workbench/dialogs/searchReplaceDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "transcript/textHelpers.h"
#include "workbench/dialogs/dialogButtons.h"

// Builds a frameless dialog with a search and a replacement field, and keeps the answer apart from
// the fields. btOkClick copies both texts into members before it closes the dialog; reject empties
// those members. The getters therefore tell how the dialog last closed, not what stands in the
// fields.
SearchReplaceDialog::SearchReplaceDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("formZoekVervang"));
  setWindowTitle(tr("Search & Replace"));
  resize(317, 188);
  auto* kolom = new QVBoxLayout(this);
  kolom->setContentsMargins(0, 0, 0, 8);

  auto* balk = new QToolBar(this);
  HeaderLabel = new QLabel(tr("Search & Replace"), balk);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  QFont kop = HeaderLabel->font();
  kop.setPointSize(16);
  HeaderLabel->setFont(kop);
  HeaderLabel->setAlignment(Qt::AlignCenter);
  HeaderLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  balk->addWidget(HeaderLabel);
  kolom->addWidget(balk);

  auto* velden = new QVBoxLayout;
  velden->setContentsMargins(8, 0, 8, 0);
  searchCaption = new QLabel(tr("Search ..."), this);
  searchCaption->setObjectName(QStringLiteral("Label1"));
  edZoek = new QLineEdit(this);
  edZoek->setObjectName(QStringLiteral("edZoek"));
  replaceCaption = new QLabel(tr("Replace ..."), this);
  replaceCaption->setObjectName(QStringLiteral("Label2"));
  edVervang = new QLineEdit(this);
  edVervang->setObjectName(QStringLiteral("edVervang"));
  for (QWidget* w : std::initializer_list<QWidget*>{searchCaption, edZoek, replaceCaption, edVervang})
    velden->addWidget(w);
  kolom->addLayout(velden);

  // makeButtonRow fills btOk and btCancel through its reference parameters, so the connects must
  // come after it.
  makeButtonRow(this, kolom, btOk, tr("Ok"), "btOk", btCancel)->setContentsMargins(8, 0, 8, 0);
  connect(btOk, &QPushButton::clicked, this, &SearchReplaceDialog::btOkClick);
  connect(btCancel, &QPushButton::clicked, this, &SearchReplaceDialog::reject);
}

// Changes only the fields: searchText() and replacement() keep their values until Ok or reject.
void SearchReplaceDialog::preset(const QString& text) {
  edZoek->setText(text);
  edVervang->setText(text);
}

void SearchReplaceDialog::btOkClick() {
  accepted_ = true;
  search_ = trimText(edZoek->text());
  replacement_ = trimText(edVervang->text());
  // Last, because accept() closes the dialog and signals it; whoever reacts to that must find the
  // texts stored.
  accept();
}

// Qt calls this virtual for Escape and for closing the window too, so an answer from an earlier Ok
// never outlives a cancelled use.
void SearchReplaceDialog::reject() {
  accepted_ = false;
  search_.clear();
  replacement_.clear();
  QDialog::reject();
}
