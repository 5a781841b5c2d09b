// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

// The bar above the memo for Find (Ctrl+F) and Go to a time (Ctrl+G): hidden until
// asked for; Enter finds the next place (Shift+Enter the previous) or goes to the time;
// Escape closes it and gives the memo its keys back.
class FindBar : public QWidget {
  Q_OBJECT
 public:
  explicit FindBar(QWidget* parent = nullptr);

  QString needle() const;
  void showFind();
  void showGoTo();
  // A line beside the fields: not found, a time that cannot be read.
  void say(const QString& text);

 signals:
  void findAsked(bool backward);
  void goToAsked(const QString& time);
  void closed();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  QLineEdit* find_;
  QLineEdit* goTo_;
  QLabel* status_;
};
