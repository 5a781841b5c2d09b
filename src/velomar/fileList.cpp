// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/fileList.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "velomar/controlHelpers.h"

// Shows the recordings to process in a table, one per row, and offers to open the result of a
// finished one. The file name in a row is its key: addFiles sorts by it, showProgress finds a
// row's progress by it and openRow sends it out. The Processed cell holds a text for the user and,
// under Qt::UserRole, the state that finished() reads. The button follows that state, so whatever
// changes a state or the current row has to set the button again.
FileList::FileList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tiFiles"));
  auto* fv = new QVBoxLayout(this);
  sgFiles = named(new QTableWidget(0, 6, this), "sgFiles");
  sgFiles->setHorizontalHeaderLabels({QStringLiteral("#"), QString(), tr("Filename"), tr("Processed"), tr("Language"), tr("Translate")});
  sgFiles->verticalHeader()->hide();
  sgFiles->horizontalHeader()->setSectionResizeMode(ColFilename, QHeaderView::Stretch);
  sgFiles->setColumnWidth(ColNumber, 40);
  sgFiles->setColumnWidth(ColCheck, 30);
  fv->addWidget(sgFiles);
  btOpenInCorrector = named(new QPushButton(tr("Open in Trelisso"), this), "btOpenInCorrector");
  btOpenInCorrector->setToolTip(
      tr("Opens the recognizer's JSON result of the selected finished recording in Trelisso "
                     "(or double-click its Processed cell)"));
  btOpenInCorrector->setEnabled(false);
  fv->addWidget(btOpenInCorrector, 0, Qt::AlignLeft);
  connect(sgFiles, &QTableWidget::currentCellChanged, this,
          [this](int row) { btOpenInCorrector->setEnabled(finished(row)); });
  // A double click is possible on any row, finished or not, so the check is left to openRow, which
  // the button uses too.
  connect(sgFiles, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (column == ColProcessed) openRow(row);
  });
  connect(btOpenInCorrector, &QPushButton::clicked, this, [this] { openRow(sgFiles->currentRow()); });
}

// Row is -1 when the table has no current cell. A cell without a stored state gives 0 from
// toInt(), which is why states are stored one higher.
bool FileList::finished(int row) const {
  const QTableWidgetItem* item = row >= 0 ? sgFiles->item(row, ColProcessed) : nullptr;
  return item && item->data(Qt::UserRole).toInt() == int(FileState::Done) + 1;
}

void FileList::openRow(int row) {
  if (finished(row)) emit openInCorrectorRequested(cellText(row, ColFilename));
}

void FileList::addFiles(const QStringList& names, const QString& language, bool translate) {
  // The whole list stays sorted regardless of case, each file once, so that row N is the
  // recording velomar-cli puts at N for the same files (the array task of a Slurm job).
  for (const QString& name : names) {
    const QString native = QDir::toNativeSeparators(name);
    int at = 0;
    bool known = false;
    // Stops at the first row that does not sort before the new name: with a.wav and C.wav listed,
    // B.wav stops at C.wav and goes in at row 1. An equal name stops there too, and the row
    // already listed keeps its tick, language and translate setting.
    for (; at < sgFiles->rowCount(); ++at) {
      const int order = cellText(at, ColFilename).compare(native, Qt::CaseInsensitive);
      known = order == 0;
      if (order >= 0) break;
    }
    if (known) continue;
    sgFiles->insertRow(at);
    auto* check = new QTableWidgetItem;
    check->setCheckState(Qt::Checked);
    sgFiles->setItem(at, ColNumber, new QTableWidgetItem);
    sgFiles->setItem(at, ColCheck, check);
    sgFiles->setItem(at, ColFilename, new QTableWidgetItem(native));
    sgFiles->setItem(at, ColProcessed, new QTableWidgetItem);
    sgFiles->setItem(at, ColLanguage, new QTableWidgetItem(language));
    sgFiles->setItem(at, ColTranslate, new QTableWidgetItem(translate ? QStringLiteral("translate") : QString()));
  }
  // An insertion shifts the rows below it, so all are numbered anew, from 1.
  for (int r = 0; r < sgFiles->rowCount(); ++r) sgFiles->item(r, ColNumber)->setText(QString::number(r + 1));
}

int FileList::count() const {
  return sgFiles->rowCount();
}

void FileList::clear() {
  sgFiles->setRowCount(0);
}

QString FileList::cellText(int row, int column) const {
  const QTableWidgetItem* item = sgFiles->item(row, column);
  return item ? item->text() : QString();
}

QList<ScriptRow> FileList::rows() const {
  QList<ScriptRow> rows;
  for (int r = 0; r < sgFiles->rowCount(); ++r) {
    const QTableWidgetItem* check = sgFiles->item(r, ColCheck);
    // Unticked rows are passed on as well, with checked false, so an index in the result is still
    // the table row.
    rows.append({cellText(r, ColFilename), cellText(r, ColLanguage), cellText(r, ColTranslate),
                 !check || check->checkState() == Qt::Checked});
  }
  return rows;
}

QString FileList::refusalToCompose(const QList<ScriptRow>& rows) {
  // Must come before the tick test, since none_of is also true for an empty list.
  if (rows.isEmpty()) return tr("No files to process: add recordings with Open");
  if (std::none_of(rows.begin(), rows.end(), [](const ScriptRow& r) { return r.checked; }))
    return tr("No file is ticked: tick the files to process on the Files tab");
  return {};
}

void FileList::clearProcessed() {
  for (int row = 0; row < sgFiles->rowCount(); ++row)
    if (QTableWidgetItem* item = sgFiles->item(row, ColProcessed)) {
      item->setText(QString());
      item->setData(Qt::UserRole, QVariant());
    }
  btOpenInCorrector->setEnabled(false);
}

void FileList::showProgress(const RunProgress& p, const QStringList& files) {
  for (int row = 0; row < sgFiles->rowCount(); ++row) {
    // An exact, case-sensitive match; a row whose name is not in files keeps the text and state it
    // had.
    const qsizetype at = files.indexOf(cellText(row, ColFilename));
    QTableWidgetItem* item = sgFiles->item(row, ColProcessed);
    if (at >= 0 && item) {
      item->setText(p.texts.value(at));
      // The state kept beside the text; 0 is no state.
      item->setData(Qt::UserRole, at < p.states.size() ? int(p.states.at(at)) + 1 : 0);
    }
  }
  // The current row may have just finished without currentCellChanged being emitted, so the button
  // is set here.
  btOpenInCorrector->setEnabled(finished(sgFiles->currentRow()));
}
