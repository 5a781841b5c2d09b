// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

#include <vector>

#include "subtitles/subtitleRules.h"

class IDialogs;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QSpinBox;

// The Settings tab's values in use.
struct Settings {
  int charsPerTurn = 250;
  bool minimalChars = false;
  bool autoLoadAV = true;
  bool expertMode = false;
  qint64 shiftTimeMs = 4000;
  qint32 backTimeMs = 1500;
  qint32 fontSize = 14;
  int recoverySeconds = 30;  // how often a recovery copy is written; 0: never
  int undoSteps = 100;       // steps kept for undo
  int undoMemoryMb = 1024;   // memory the undo history may keep; older steps go past it
  int doubtPercent = 50;     // words the recognizer gave less than this are shaded
};

// The Settings tab: its controls and the values in use, remembered between runs
// (QSettings) one row of a table each, and "Reset settings".
class CorrectorSettingsPage : public QWidget {
  Q_OBJECT
 public:
  CorrectorSettingsPage(IDialogs& dialogs, QWidget* parent = nullptr);

  const Settings& values() const { return values_; }
  bool showSpeakers() const;
  // Export WebVTT with a timestamp before each word.
  bool vttWordTimes() const;
  // How the subtitle exports cut cues, and the limits of the rules style.
  SubtitleStyle subtitleStyle() const;
  SubtitleRules subtitleRules() const;
  bool useSpeakers() const;
  bool keepWords() const;
  bool glueTurns() const;
  bool autoSave() const;
  // The spelling's language: "" the transcript's, "off", or a dictionary's language.
  QString spellLanguage() const;
  void setExpertMode(bool on);
  // Settings that only expert mode offers go off outside it.
  void followExpertMode(bool on);
  // The values a new window starts with, before what was remembered.
  void applyStartValues();
  // A row of another part on this tab (the pedal keys).
  void addRow(QWidget* row);
  // Reads what the last run remembered; from then on every change is remembered at once.
  void loadRemembered();

 signals:
  void expertModeChanged(bool on);
  void charsPerTurnChanged(int chars);
  void fontSizeChanged(int size);
  void recoverySecondsChanged(int seconds);
  // The undo history's bounds (steps or memory) changed.
  void undoLimitsChanged();
  void doubtPercentChanged(int percent);
  void spellLanguageChanged();
  // Every remembered setting went back to its start value; whatever else the window
  // remembers reads its start values again.
  void settingsReset();

 private:
  struct RememberedSetting {
    QString key;
    QWidget* widget;  // a check box, a spin box or a choice (its item's data)
    QVariant start;
  };
  std::vector<RememberedSetting> rememberedSettings() const;
  static void applySetting(const RememberedSetting& s, const QVariant& value);
  void build();
  void connectValues();
  void followSubtitleStyle();
  void resetClicked();

  IDialogs& dialogs_;
  Settings values_;
  QFormLayout* form_ = nullptr;
  QCheckBox* cbExpertmode = nullptr;
  QCheckBox* cbShowSpeakers = nullptr;
  QCheckBox* cbVttWordTimes = nullptr;
  QComboBox* cbSubtitleStyle = nullptr;
  QSpinBox* sbMaxChars = nullptr;
  QSpinBox* sbMaxLines = nullptr;
  QSpinBox* sbMaxCps = nullptr;
  QSpinBox* sbMinDuration = nullptr;
  QSpinBox* sbMaxDuration = nullptr;
  QSpinBox* sbMinGap = nullptr;
  QCheckBox* cbVerruim = nullptr;
  QSpinBox* spCharLengte = nullptr;
  QCheckBox* cbUseSpeakers = nullptr;
  QCheckBox* cbKeepWords = nullptr;
  QCheckBox* cbAutoLoadAV = nullptr;
  QSpinBox* sbTerugtijd = nullptr;
  QSpinBox* sbShiftTijd = nullptr;
  QSpinBox* sbFontSize = nullptr;
  QSpinBox* sbRecoveryCopy = nullptr;
  QSpinBox* sbUndoSteps = nullptr;
  QSpinBox* sbUndoMemory = nullptr;
  QSpinBox* sbDoubt = nullptr;
  QComboBox* cbSpellLanguage = nullptr;
  QCheckBox* cbGlueTurns = nullptr;
  QCheckBox* cbAutoSave = nullptr;
  QComboBox* cbLanguage = nullptr;  // read by the program at its next start
};
