#include "velomar/fileList.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "velomar/controlHelpers.h"

FileList::FileList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tiFiles"));
  auto* fv = new QVBoxLayout(this);
  sgFiles = named(new QTableWidget(0, 6, this), "sgFiles");
  sgFiles->setHorizontalHeaderLabels({"#", "", "Filename", "Processed", "Language", "Translate"});
  sgFiles->verticalHeader()->hide();
  sgFiles->horizontalHeader()->setSectionResizeMode(ColFilename, QHeaderView::Stretch);
  sgFiles->setColumnWidth(ColNumber, 40);
  sgFiles->setColumnWidth(ColCheck, 30);
  fv->addWidget(sgFiles);
}

void FileList::addFiles(const QStringList& names, const QString& language, bool translate) {
  const auto lessNoCase = [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  };
  QStringList sorted;
  for (const QString& name : names) {
    const QString native = QDir::toNativeSeparators(name);
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), native, lessNoCase);
    if (at == sorted.end() || at->compare(native, Qt::CaseInsensitive) != 0) sorted.insert(at, native);
  }
  const int r = sgFiles->rowCount();
  const int n = int(sorted.size());
  sgFiles->setRowCount(r + n);
  for (int i = 0; i < n; ++i) {
    sgFiles->setItem(r + i, ColNumber, new QTableWidgetItem(QString::number(i + 1)));
    auto* check = new QTableWidgetItem;
    check->setCheckState(Qt::Checked);
    sgFiles->setItem(r + i, ColCheck, check);
    sgFiles->setItem(r + i, ColFilename, new QTableWidgetItem(sorted.at(i)));
    sgFiles->setItem(r + i, ColProcessed, new QTableWidgetItem);
    sgFiles->setItem(r + i, ColLanguage, new QTableWidgetItem(language));
    sgFiles->setItem(r + i, ColTranslate,
                     new QTableWidgetItem(translate ? QStringLiteral("translate") : QString()));
  }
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
    rows.append({cellText(r, ColFilename), cellText(r, ColLanguage), cellText(r, ColTranslate),
                 !check || check->checkState() == Qt::Checked});
  }
  return rows;
}

QString FileList::refusalToCompose(const QList<ScriptRow>& rows) {
  if (rows.isEmpty()) return QStringLiteral("No files to process: add recordings with Open");
  if (std::none_of(rows.begin(), rows.end(), [](const ScriptRow& r) { return r.checked; }))
    return QStringLiteral("No file is ticked: tick the files to process on the Files tab");
  return {};
}

void FileList::clearProcessed() {
  for (int row = 0; row < sgFiles->rowCount(); ++row)
    if (QTableWidgetItem* item = sgFiles->item(row, ColProcessed)) item->setText(QString());
}

void FileList::showProgress(const RunProgress& p, const QStringList& files) {
  for (int row = 0; row < sgFiles->rowCount(); ++row) {
    const qsizetype at = files.indexOf(cellText(row, ColFilename));
    QTableWidgetItem* item = sgFiles->item(row, ColProcessed);
    if (at >= 0 && item) item->setText(p.texts.value(at));
  }
}
