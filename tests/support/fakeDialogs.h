// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

#include <deque>

#include "platform/dialogs.h"

// Answers dialogs from queues the test fills; records every question and message.
class FakeDialogs : public IDialogs {
 public:
  std::deque<QString> files;        // answers of openFile / saveFile / chooseFolder ("" = cancel)
  std::deque<QStringList> fileLists;
  std::deque<bool> answers;         // answers of askYesNo; no answer queued means No
  std::deque<int> choices;          // answers of askChoice by index; none queued means the last (Cancel)
  QString filterAnswer;             // the filter the user "chose", when not empty
  QStringList asked;                // titles and texts of every dialog shown, in order
  QStringList errors;
  QStringList infos;
  QStringList documents;            // files shown in the desktop's program for them
  bool documentsOpen = true;        // false: the desktop has no program to show them

  QString openFile(QWidget*, const QString& title, const QString&, const QString&, QString* sel) override {
    asked << title;
    if (sel && !filterAnswer.isEmpty()) *sel = filterAnswer;
    return take(files);
  }
  QStringList openFiles(QWidget*, const QString& title, const QString&, const QString&) override {
    asked << title;
    if (fileLists.empty()) return {};
    QStringList l = fileLists.front();
    fileLists.pop_front();
    return l;
  }
  QString saveFile(QWidget*, const QString& title, const QString& proposed, const QString& filter,
                   QString* sel) override {
    asked << title;
    lastProposed = proposed;
    lastSaveFilters = filter.split(QStringLiteral(";;"));
    lastSaveSelected = sel ? *sel : QString();
    if (sel && !filterAnswer.isEmpty()) *sel = filterAnswer;
    return take(files);
  }
  QString chooseFolder(QWidget*, const QString& title, const QString&) override {
    asked << title;
    return take(files);
  }
  bool askYesNo(QWidget*, const QString& title, const QString& question) override {
    asked << title + QStringLiteral(": ") + question;
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  int askChoice(QWidget*, const QString& title, const QString& question,
                const QStringList& options) override {
    asked << title + QStringLiteral(": ") + question;
    offered << options;
    if (choices.empty()) return int(options.size()) - 1;
    const int c = choices.front();
    choices.pop_front();
    return c;
  }
  void showError(QWidget*, const QString&, const QString& message) override { errors << message; }
  void showInfo(QWidget*, const QString&, const QString& message) override { infos << message; }
  bool openDocument(const QString& path) override {
    documents << path;
    return documentsOpen;
  }

  QList<QStringList> offered;  // the answers of every askChoice, in order
  QString lastProposed;
  QStringList lastSaveFilters;  // the save dialog's filter list and the entry it opened on
  QString lastSaveSelected;

 private:
  static QString take(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
};
