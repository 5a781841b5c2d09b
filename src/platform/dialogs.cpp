#include "platform/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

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
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::showError(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::critical(parent, title, message);
}

void QtDialogs::showInfo(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox::information(parent, title, message);
}
