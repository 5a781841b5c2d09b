// Unsaved corrections survive a crash: some time after a change that is not saved, a
// recovery copy is written to the user's data folder (never over the transcript), and
// opening the transcript again offers it back. Nothing runs while nothing changes.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include "platform/dialogs.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"
#include "workbench/correctorSettingsPage.h"

void CorrectorWindow::followModified(bool modified) {
  setWindowModified(modified);
  if (!modified) {
    recoveryTimer->stop();
  } else if (changedSinceCopy_ && !recoveryTimer->isActive() && settingsPage_->values().recoverySeconds > 0) {
    recoveryTimer->start(settingsPage_->values().recoverySeconds * 1000);
  }
}

QString CorrectorWindow::recoveryPathFor(const QString& transcript) {
  // One copy per transcript: its name for the reader, a hash of its full path so two
  // transcripts of the same name do not share one.
  const QString full = QFileInfo(transcript).absoluteFilePath();
  const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
  return folder + QLatin1Char('/') + QFileInfo(transcript).completeBaseName() + QLatin1Char('-') +
         QString::fromLatin1(hash) + QStringLiteral(".xml");
}

void CorrectorWindow::writeRecoveryCopy() {
  // A read-only window leaves the copy to the window that has the transcript open.
  if (!session_->isModified() || !changedSinceCopy_ || !hasTranscript() || session_->fileName().isEmpty() ||
      session_->isReadOnly())
    return;
  storeTyping();
  const QString pad = recoveryPathFor(session_->fileName());
  QDir().mkpath(QFileInfo(pad).absolutePath());
  // The same safe write as a save: a full disk leaves the previous copy whole.
  saveConversation(doc().conversation(), pad);
  changedSinceCopy_ = false;
  logExpert(QStringLiteral("Recovery copy written: ") + pad);
}

void CorrectorWindow::discardRecoveryCopy(const QString& transcript) {
  if (!transcript.isEmpty()) QFile::remove(recoveryPathFor(transcript));
}

CorrectorWindow::RecoveryAnswer CorrectorWindow::offerRecovery(const QString& transcript) {
  const QFileInfo copy(recoveryPathFor(transcript));
  if (!copy.exists()) return RecoveryAnswer::None;
  if (copy.lastModified() <= QFileInfo(transcript).lastModified()) {
    // Saved since: the copy holds nothing the transcript lacks.
    QFile::remove(copy.absoluteFilePath());
    return RecoveryAnswer::None;
  }
  const QString when = QLocale().toString(copy.lastModified(), QLocale::ShortFormat);
  switch (dialogs.askChoice(
      this, QStringLiteral("Trelisso"), tr("Restore the unsaved corrections from %1?").arg(when),
      {tr("Restore"), tr("Discard"), tr("Cancel")})) {
    case 0:
      return RecoveryAnswer::Restore;
    case 1:
      QFile::remove(copy.absoluteFilePath());
      return RecoveryAnswer::None;
    default:
      return RecoveryAnswer::Cancel;
  }
}

bool CorrectorWindow::mayReplaceByImport(const QString& target) {
  if (!QFileInfo::exists(target)) return true;
  const int keuze = dialogs.askChoice(
      this, QStringLiteral("Trelisso"),
      tr("%1 already exists and may hold your corrections. Replace it with a new import?")
          .arg(target),
      {tr("Replace it"), tr("Open the existing transcript"),
       tr("Cancel")});
  if (keuze == 0) return true;  // the import keeps the old file as .bak before it writes
  if (keuze == 1 && openTranscript(target)) footer_->showFileMessage(tr("Read: %1").arg(session_->fileName()));
  return false;
}
