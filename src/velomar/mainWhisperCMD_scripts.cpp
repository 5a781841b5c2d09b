// The commands of the script: compose, save, execute.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>

#include "common/errors.h"
#include "generator/scriptFile.h"
#include "platform/dialogs.h"
#include "platform/scriptLauncher.h"
#include "velomar/mainWhisperCMD.h"

namespace {
QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}
}  // namespace

void TformWishper::btWriteClick() {
  ScriptSettings s;
  s.type = scriptType();
  s.engine = pbWhisper->currentText();
  s.model = pbModel->currentText();
  s.cuda = cbCUDA->isChecked();
  s.diarization = doeDiarization;
  s.token = edHFtoken->text();
  s.shutdown = cbCloseComputer->isChecked();
  QList<ScriptRow> rows;
  for (int r = 0; r < sgFiles->rowCount(); ++r)
    rows.append({cellText(sgFiles, r, 2), cellText(sgFiles, r, 4), cellText(sgFiles, r, 5)});

  const ComposedScript c = composeScript(s, rows);
  laatste = c.derived;
  meWhisper->setPlainText(c.lines.join(QLatin1Char('\n')));
  meWhisper->moveCursor(QTextCursor::Start);
  laStatus->setText(c.status);
  tcPages->setCurrentWidget(tiBatch);
  miSave->setEnabled(true);
}

void TformWishper::miSaveClick() {
  saveScript();
  miExecute->setEnabled(true);
}

QString TformWishper::scriptViewText() const {
  // toPlainText() would turn a no-break space in a file name into a blank; the raw text
  // keeps every character and separates the lines with U+2029.
  QString text = meWhisper->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

void TformWishper::saveScript() {
  // The text in the view is of the type it was composed for, whatever the selector shows now.
  const ScriptType type = laatste.type;
  const bool sh = type == ScriptType::Sh;
  const QString folder = fnExecute.isEmpty() ? openDirectory_ : QFileInfo(fnExecute).absolutePath();
  QString filter = sh ? QStringLiteral("bash-files (*.sh)") : QStringLiteral("batch-file (*.bat)");
  const QString chosen =
      dialogs_.saveFile(this, QStringLiteral("Save"), QDir(folder).filePath(proposedScriptName(type)),
                        QStringLiteral("bash-files (*.sh);;batch-file (*.bat);;All files (*)"), &filter);
  if (chosen.isEmpty()) return;
  const QString path = QDir::toNativeSeparators(chosen);
  try {
    const QString viewText = scriptViewText();
    const SavedScript saved = saveScriptText(viewText, path, type);
    fnExecute = path;
    fnExecuteType = type;
    deBatch = saved.text.split(QLatin1Char('\n'));
    if (saved.text != viewText) meWhisper->setPlainText(saved.text);
    laSavedAs->setText(
        (sh ? QStringLiteral("Saved as (Linux/macOS): ") : QStringLiteral("Saved as (Windows): ")) +
        fnExecute);
    // A text saved before names its results file already; say which one it is.
    laStatus->setText(saved.quotedResultsPath.isEmpty()
                          ? QStringLiteral("Results stored in: no results file named in the script")
                          : QStringLiteral("Results stored in: ") + saved.quotedResultsPath);
  } catch (const TrelissoError& e) {
    laSavedAs->setText(e.message());
  }
}

void TformWishper::miExecuteClick() {
  if (fnExecute.isEmpty() || !QFileInfo::exists(fnExecute)) return;
  const QString shown = QLatin1Char('"') + fnExecute + QLatin1Char('"');
  const LaunchResult r = launcher_.launch(fnExecute, fnExecuteType);
  switch (r.status) {
    case LaunchResult::Started:
      laExecuting->setText(QStringLiteral("Executing file: ") + shown);
      break;
    case LaunchResult::Failed:
      laExecuting->setText(QStringLiteral("Error: Return Value = ") + QString::number(r.code));
      break;
    case LaunchResult::Unsupported:
      laExecuting->setText(
          fnExecuteType == ScriptType::Sh
              ? QStringLiteral("Cannot run the Linux/macOS script here, this system has no /bin/sh: ") + shown
              : QStringLiteral("Cannot run the Windows script here, this system has no cmd.exe: ") + shown);
      break;
  }
}
