// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The speaker dialog: one speaker's fields. The main window fills it, shows it and
// reads it back when it closes with OK; Cancel (or Escape) only closes it.
class SpeakerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SpeakerDialog(QWidget* parent = nullptr);

  // One speaker's fields, as the speaker table holds them.
  struct Fields {
    QString id;
    QString gender;
    QString name;
    QString role;
    QString description;
  };
  // The fields as typed, trimmed (the gender as chosen).
  Fields fields() const;
  // A gender that is none of "Male", "Female" and "Other" (letter case ignored)
  // selects "Other".
  void setFields(const Fields& fields);
  // "is the Default Speaker" was ticked; taking it unticks it for the next use.
  bool takeDefaultTick();

 private:
  QGroupBox* gbSpeaker = nullptr;
  QLineEdit* edSpkID = nullptr;
  QComboBox* cbSpkGender = nullptr;
  QLineEdit* edSpkName = nullptr;
  QLineEdit* edSpkRole = nullptr;
  QPlainTextEdit* meSpkDescription = nullptr;
  QCheckBox* cbDefaultSpeaker = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btCancel = nullptr;
};
