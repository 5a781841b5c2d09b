// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

#include "generator/runResults.h"
#include "generator/scriptComposition.h"

class QPushButton;
class QTableWidget;

// The Files page: the recordings to recognize, each with its tick, language value,
// translation and what the run made of it.
class FileList : public QWidget {
  Q_OBJECT

 public:
  // The columns of the list.
  enum Column { ColNumber, ColCheck, ColFilename, ColProcessed, ColLanguage, ColTranslate };

  explicit FileList(QWidget* parent = nullptr);

  // Adds the names as rows, ticked, with the language value and translation given; the
  // list stays sorted and without duplicates regardless of case, numbered from 1.
  void addFiles(const QStringList& names, const QString& language, bool translate);
  int count() const;
  void clear();
  QList<ScriptRow> rows() const;
  // Why the rows cannot be composed, or empty when they can.
  static QString refusalToCompose(const QList<ScriptRow>& rows);

 public slots:
  void clearProcessed();
  // The "Processed" column of the run of `files`; rows are found by name, since the
  // list may have changed since the script was composed.
  void showProgress(const RunProgress& progress, const QStringList& files);

 signals:
  // A recording the run finished is to be opened in the corrector.
  void openInCorrectorRequested(const QString& recording);

 private:
  QString cellText(int row, int column) const;
  bool finished(int row) const;
  void openRow(int row);

  QTableWidget* sgFiles = nullptr;
  QPushButton* btOpenInCorrector = nullptr;
};
