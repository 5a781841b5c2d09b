#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the search text and its replacement. "Ok" takes both, trimmed; Cancel,
// Escape or any other way of closing leaves doen false and both texts empty.
class SearchReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SearchReplaceDialog(QWidget* parent = nullptr);

  bool doen = false;
  QString sZoek;
  QString sVervang;

  QLabel* HeaderLabel = nullptr;
  QLabel* searchCaption = nullptr;  // object name "Label1"
  QLineEdit* edZoek = nullptr;
  QLabel* replaceCaption = nullptr;  // object name "Label2"
  QLineEdit* edVervang = nullptr;
  QPushButton* btOk = nullptr;
  QPushButton* btCancel = nullptr;

  void btOkClick();
  void btCancelClick();

 public slots:
  void reject() override;
};
