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

  // The gender items are "Male", "Female" and "Other"; a text that is none of them
  // (letter case ignored) selects "Other".
  void kiesGender(const QString& tekst);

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
