// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Every file dialog and Yes/No question of the windows goes through this interface, so
// tests answer them without a modal dialog.
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // filters: Qt filter list such as "Transcript (*.xml);;All files (*)".
  // An empty result (or list) means the user cancelled.
  virtual QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filters,
                           QString* selectedFilter = nullptr) = 0;
  virtual QStringList openFiles(QWidget* parent, const QString& title, const QString& dir,
                                const QString& filters) = 0;
  virtual QString saveFile(QWidget* parent, const QString& title, const QString& proposed,
                           const QString& filters, QString* selectedFilter = nullptr) = 0;
  virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) = 0;
  virtual bool askYesNo(QWidget* parent, const QString& title, const QString& question) = 0;
  // A question with its answers as buttons, the last one the way back ("Cancel"), which
  // Escape and closing the question also choose. Returns the index of the answer.
  virtual int askChoice(QWidget* parent, const QString& title, const QString& question,
                        const QStringList& answers) = 0;
  virtual void showError(QWidget* parent, const QString& title, const QString& message) = 0;
  virtual void showInfo(QWidget* parent, const QString& title, const QString& message) = 0;
  // Shows a local file (the user guide) in the desktop's program for it; false when none
  // could be started.
  virtual bool openDocument(const QString& path) = 0;
};

// The real dialogs of the desktop.
class QtDialogs : public IDialogs {
 public:
  QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filters,
                   QString* selectedFilter) override;
  QStringList openFiles(QWidget* parent, const QString& title, const QString& dir, const QString& filters) override;
  QString saveFile(QWidget* parent, const QString& title, const QString& proposed, const QString& filters,
                   QString* selectedFilter) override;
  QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) override;
  bool askYesNo(QWidget* parent, const QString& title, const QString& question) override;
  int askChoice(QWidget* parent, const QString& title, const QString& question,
                const QStringList& answers) override;
  void showError(QWidget* parent, const QString& title, const QString& message) override;
  void showInfo(QWidget* parent, const QString& title, const QString& message) override;
  bool openDocument(const QString& path) override;
};
