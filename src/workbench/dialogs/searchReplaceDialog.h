// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the search text and its replacement. "Ok" takes both, trimmed; Cancel,
// Escape or any other way of closing leaves both texts empty.
class SearchReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SearchReplaceDialog(QWidget* parent = nullptr);

  // Both fields hold text (a selection to search for and to edit into its replacement);
  // the replacement field takes the focus. Otherwise the search field does.
  void preset(const QString& text);
  // Ok was pressed: the texts, trimmed; after any other way of closing both are empty.
  bool accepted() const { return accepted_; }
  const QString& searchText() const { return search_; }
  const QString& replacement() const { return replacement_; }

 private:
  void btOkClick();
  bool accepted_ = false;
  QString search_;
  QString replacement_;
  QLabel* HeaderLabel = nullptr;
  QLabel* searchCaption = nullptr;  // object name "Label1"
  QLineEdit* edZoek = nullptr;
  QLabel* replaceCaption = nullptr;  // object name "Label2"
  QLineEdit* edVervang = nullptr;
  QPushButton* btOk = nullptr;
  QPushButton* btCancel = nullptr;

 public slots:
  void reject() override;
};
