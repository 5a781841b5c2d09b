// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

// Puts questions, file choices and messages to the user through Qt's ready-made dialogs and hands
// the answer back as a plain value, with no state kept between calls. Only askChoice builds its
// own box, since its button texts come from the caller.
QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filters,
                            QString* selectedFilter) {
  return QFileDialog::getOpenFileName(parent, title, dir, filters, selectedFilter);
}

QStringList QtDialogs::openFiles(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filters) {
  return QFileDialog::getOpenFileNames(parent, title, dir, filters);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& proposed,
                            const QString& filters, QString* selectedFilter) {
  return QFileDialog::getSaveFileName(parent, title, proposed, filters, selectedFilter);
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& dir) {
  return QFileDialog::getExistingDirectory(parent, title, dir);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& question) {
  // Escape or closing the box counts as No, so only an explicit Yes gives true.
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int QtDialogs::askChoice(QWidget* parent, const QString& title, const QString& question,
                         const QStringList& answers) {
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < answers.size(); ++i) {
    const bool last = i == answers.size() - 1;
    // Three answers get Accept, Destructive and Reject in turn; a single answer is both first and
    // last and becomes Reject, because last is tested first.
    const QMessageBox::ButtonRole role =
        last ? QMessageBox::RejectRole : (i == 0 ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole);
    buttons << box.addButton(answers.at(i), role);
  }
  if (!buttons.isEmpty()) {
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setEscapeButton(buttons.last());
  }
  box.exec();
  // Desktops may order buttons by role, so the index comes from this list, not from the place on
  // screen.
  const qsizetype chosen = buttons.indexOf(box.clickedButton());
  // With three answers an unmatched button gives 2, the last; with no answers the result is -1.
  return int(chosen >= 0 ? chosen : answers.size() - 1);
}

void QtDialogs::showError(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::critical(parent, title, message);
}

void QtDialogs::showInfo(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::information(parent, title, message);
}

bool QtDialogs::openDocument(const QString& path) {
  // fromLocalFile keeps characters such as # in a file name from being read as URL syntax.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
