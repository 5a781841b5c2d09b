// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QGroupBox>

#include "generator/scriptComposition.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class SettingsNode;
struct SettingsValues;

// The recognition settings beside the pages: engine, language, model, precision, the
// options each engine takes, the script type with the Slurm options, and "Write".
class RecognizerOptions : public QGroupBox {
  Q_OBJECT

 public:
  explicit RecognizerOptions(QWidget* parent);

  // The values the settings file holds for these controls.
  void showStored(const SettingsNode& stored);
  // As at every start: the language list on Dutch, no translation, and the diarization
  // flag following its box.
  void startOver();
  void fillValues(SettingsValues& values) const;

  // What a composition reads from here; the shutdown is not among it. Options that are
  // closed (the engine does not take them) are not given.
  ScriptSettings scriptSettings() const;
  ScriptType scriptType() const;
  // The language value and translation a new file row takes.
  QString languageValue() const;
  bool translate() const;
  // Follows the clicks on the diarization box, not its state: one click changes both.
  bool diarization() const { return diarization_; }

 signals:
  void writeRequested();
  void diarizationChanged(bool on);
  void scriptTypeChanged(ScriptType type);

 private:
  void build();
  void pbLanguageChange();
  void cbDiarizationClick(bool checked);
  void showEngineOptions();
  void showScriptTypeOptions();
  void showLanguageNote();
  SlurmOptions slurmOptions() const;

  bool diarization_ = false;

  QComboBox* pbWhisper = nullptr;
  QComboBox* pbLanguage = nullptr;
  QLabel* laLanguageCode = nullptr;  // object name "laTaal"
  QLabel* laLanguageNote = nullptr;   // what the recognizer makes of the language chosen
  QComboBox* pbModel = nullptr;
  QComboBox* pbFP = nullptr;
  QCheckBox* cbCUDA = nullptr;
  QCheckBox* cbTranslate = nullptr;
  QCheckBox* cbDiarization = nullptr;
  QSpinBox* spMinSpeakers = nullptr;
  QSpinBox* spMaxSpeakers = nullptr;
  QSpinBox* spBatchSize = nullptr;
  QComboBox* pbOutputFormat = nullptr;
  QLineEdit* edModelDir = nullptr;
  QComboBox* pbScriptType = nullptr;
  QGroupBox* gbSlurm = nullptr;
  QLineEdit* edSlurmPartition = nullptr;
  QLineEdit* edSlurmTime = nullptr;
  QLineEdit* edSlurmMemory = nullptr;
  QSpinBox* spSlurmCpus = nullptr;
  QLineEdit* edSlurmAccount = nullptr;
  QSpinBox* spSlurmParallel = nullptr;
  QLineEdit* edSlurmQos = nullptr;
  QLineEdit* edSlurmConstraint = nullptr;
  QLineEdit* edSlurmGpuType = nullptr;
  QLineEdit* edSlurmMailType = nullptr;
  QLineEdit* edSlurmMailUser = nullptr;
  QPlainTextEdit* meSlurmSetup = nullptr;
  QPushButton* btWrite = nullptr;
};
