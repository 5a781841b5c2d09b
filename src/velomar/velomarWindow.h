// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>

class FileList;
class ICredentialStore;
class IDialogs;
class IScriptLauncher;
class QAction;
class QTabWidget;
class RecognizerOptions;
class RunPanel;
class ScriptView;
class SettingsPage;

// Velomar's one window: the recognition options beside the pages (settings, files, the
// composed script) and the run's status lines below. The window keeps the parts and the
// menus; the parts keep their controls and state. Every control carries its name as
// objectName. Problems go to the status lines; the window shows no message boxes.
class VelomarWindow : public QMainWindow {
  Q_OBJECT

 public:
  // settingsFolder: empty means the user's application-data folder.
  VelomarWindow(IDialogs& dialogs, ICredentialStore& credentials, IScriptLauncher& launcher,
                const QString& settingsFolder = {}, QWidget* parent = nullptr);

  // Also called while the menu entry is off, as a second Execute during a run is refused.
  void miExecuteClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(IScriptLauncher& launcher);
  void connectParts();
  void startOver();
  void btWriteClick();
  void miOpenClick();
  void miClearClick();
  void miSaveClick();
  void miAboutClick();
  void miUserGuideClick();

  IDialogs& dialogs_;
  RecognizerOptions* options_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  FileList* files_ = nullptr;
  ScriptView* scriptView_ = nullptr;
  RunPanel* run_ = nullptr;
  QTabWidget* tcPages = nullptr;
  QAction* miSave = nullptr;
  QAction* miExecute = nullptr;
};
