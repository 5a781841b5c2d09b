// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "generator/settingsFile.h"

class ICredentialStore;
class IDialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The Settings page: the settings file and what it shows of it, the start directory, the
// Hugging Face token, the shutdown choice and the script's font size. The token lives
// here only: in the credential store, the masked field, and for this run when no store
// could keep it.
class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // folder: where the settings file lives; empty means the user's application-data folder.
  SettingsPage(IDialogs& dialogs, ICredentialStore& credentials, const QString& folder, QWidget* parent = nullptr);

  // Reads (or creates) the settings file and shows it; the token comes from the file or
  // else from the credential store.
  void openAtStart();
  // What the settings file holds, for the other parts to show.
  SettingsNode stored() const { return settings_.root(); }
  // Where Open and Save start: the start directory of the settings last read or stored.
  QString openFolder() const { return openFolder_; }
  bool shutdown() const;
  // The token a run gets: the field's, or else the one this run knows.
  QString tokenForRun() const;
  // The token this run knows besides the field: from the store or the file, or typed
  // when no store could keep it.
  QString knownToken() const { return knownToken_; }

 public slots:
  void enableToken(bool on);
  void allowShutdown(bool allowed);

 signals:
  void fontSizeChanged(int points);
  // Save settings asks the other parts for their values.
  void collectValues(SettingsValues& values);

 private:
  void build();
  void showSettings();
  void takeSettings();
  QString tokenForTakeOver(const QString& fileToken) const;
  void btStartDirClick();
  void btSaveSettingsClick();

  IDialogs& dialogs_;
  ICredentialStore& credentials_;
  SettingsFile settings_;
  QString openFolder_;
  QString knownToken_;

  QLabel* laTitle = nullptr;
  QLabel* laAuthor = nullptr;  // object name "laAuteur"
  QPlainTextEdit* meDescription = nullptr;
  QPushButton* btStartDir = nullptr;
  QLabel* laStartDirectory = nullptr;  // object name "laLeesDirectory"
  QLabel* laTokenCaption = nullptr;    // object name "Label12"
  QLineEdit* edHFtoken = nullptr;
  QCheckBox* cbCloseComputer = nullptr;
  QSpinBox* spFontSize = nullptr;  // object name "spFontgrootte"
  QPushButton* btSaveSettings = nullptr;
  QLabel* laSettingsStatus = nullptr;  // object name "laSettingFilenaam"
};
