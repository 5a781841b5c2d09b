#pragma once
#include <QMainWindow>
#include <QStringList>

#include "generator/runResults.h"
#include "generator/scriptComposition.h"
#include "generator/settingsFile.h"
#include "platform/scriptLauncher.h"

class IDialogs;
class ICredentialStore;
class IScriptLauncher;
class RunFollower;
class SlurmFollower;
class QGroupBox;
class QProcess;
class RunLogView;
class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// Velomar's one window: recognition settings, the file list, the composed script.
// Every control carries its name as objectName. Problems go to the status lines;
// the window shows no message boxes.
class TformWishper : public QMainWindow {
  Q_OBJECT

 public:
  // settingsFolder: empty means the user's application-data folder.
  TformWishper(IDialogs& dialogs, ICredentialStore& credentials, IScriptLauncher& launcher,
               const QString& settingsFolder = {}, QWidget* parent = nullptr);

  // The columns of the file list.
  enum Column { ColNumber, ColCheck, ColFilename, ColProcessed, ColLanguage, ColTranslate };

  QString hftoken;
  QString fnExecute;
  ScriptType fnExecuteType = ScriptType::Cmd;  // the type the script at fnExecute was saved as
  bool doeDiarization = false;
  QStringList deBatch;
  QStringList deFiles;  // sorted, without duplicates regardless of case
  QString streepjes;
  DerivedValues laatste;  // what the last composition derived

  TVelomarSetting settings;

  void FormCreate();
  void pbLanguageChange();
  void cbDiarizationClick(bool checked);
  void spFontgrootteChange(int value);
  void btStartDirClick();
  void btSlaInstellingenOpClick();
  void miOpenClick();
  void miClearClick();
  void miExitClick();
  void btWriteClick();
  void miSaveClick();
  void miExecuteClick();
  void miAboutClick();
  void btShowLogClick();

  void showSettings();
  void takeSettings();
  void addFileRows(const QStringList& names);
  void saveScript();
  // The script view's text with every character as typed, lines separated by "\n".
  QString scriptViewText() const;
  // The type the "Script type" selector shows.
  ScriptType scriptType() const;
  // Whether the run Execute started still goes on.
  bool isRunning() const;
  RunFollower& follower() { return *follower_; }
  SlurmFollower& slurmFollower() { return *slurm_; }
  void btCancelRunClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  QString tokenForTakeOver(const QString& fileToken);
  QString refusalToCompose(const QList<ScriptRow>& rows) const;
  void showRunProgress();
  void clearProcessed();
  void showProgress(const RunProgress& progress, const QStringList& files);
  void showScriptTypeOptions();
  SlurmOptions slurmOptions() const;
  void submitToSlurm(const ExtraEnvironment& environment);
  void slurmSubmitted();
  void slurmEnded();
  void showEngineOptions();
  void runEnded();

  IDialogs& dialogs_;
  ICredentialStore& credentials_;
  IScriptLauncher& launcher_;
  QString openDirectory_;
  QStringList composedFiles_;  // the recordings of the script in the view, in run order
  QStringList savedFiles_;     // those of the script at fnExecute
  QString savedResultsPath_;   // the results file that script writes
  RunFollower* follower_ = nullptr;
  SlurmFollower* slurm_ = nullptr;
  QProcess* sbatch_ = nullptr;
  RunLogView* logView_ = nullptr;

  QAction* miExit = nullptr;
  QAction* miOpen = nullptr;
  QAction* miClear = nullptr;
  QAction* miSave = nullptr;
  QAction* miExecute = nullptr;
  QMenu* miHelp = nullptr;
  QAction* miAbout = nullptr;
  QComboBox* pbWhisper = nullptr;
  QComboBox* pbScriptType = nullptr;
  QComboBox* pbLanguage = nullptr;
  QLabel* laTaal = nullptr;
  QComboBox* pbModel = nullptr;
  QComboBox* pbFP = nullptr;
  QCheckBox* cbCUDA = nullptr;
  QCheckBox* cbTranslate = nullptr;
  QCheckBox* cbDiarization = nullptr;
  QSpinBox* spMinSpeakers = nullptr;
  QSpinBox* spMaxSpeakers = nullptr;
  QSpinBox* spBatchSize = nullptr;
  QComboBox* pbOutputFormat = nullptr;
  QGroupBox* gbSlurm = nullptr;
  QLineEdit* edSlurmPartition = nullptr;
  QLineEdit* edSlurmTime = nullptr;
  QLineEdit* edSlurmMemory = nullptr;
  QSpinBox* spSlurmCpus = nullptr;
  QLineEdit* edSlurmAccount = nullptr;
  QSpinBox* spSlurmParallel = nullptr;
  QPushButton* btWrite = nullptr;
  QTabWidget* tcPages = nullptr;
  QWidget* tiSettings = nullptr;
  QWidget* tiFiles = nullptr;
  QWidget* tiBatch = nullptr;
  QLabel* laTitle = nullptr;
  QLabel* laAuteur = nullptr;
  QPlainTextEdit* meDescription = nullptr;
  QPushButton* btStartDir = nullptr;
  QLabel* laLeesDirectory = nullptr;
  QLabel* laTokenCaption = nullptr;  // object name "Label12"
  QLineEdit* edHFtoken = nullptr;
  QCheckBox* cbCloseComputer = nullptr;
  QSpinBox* spFontgrootte = nullptr;
  QPushButton* btSaveSettings = nullptr;
  QLabel* laSettingFilenaam = nullptr;
  QTableWidget* sgFiles = nullptr;
  QPlainTextEdit* meWhisper = nullptr;
  QLabel* laSavedAs = nullptr;    // object name "Label5"
  QLabel* laStatus = nullptr;     // object name "Label6"
  QLabel* laExecuting = nullptr;  // object name "Label11"
  QLabel* laRunStatus = nullptr;
  QPushButton* btShowLog = nullptr;
  QPushButton* btCancelRun = nullptr;
};
