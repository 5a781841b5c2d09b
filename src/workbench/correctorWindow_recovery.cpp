// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved corrections survive a crash: some time after a change that is not saved, a
// recovery copy is written to the user's data folder (never over the transcript), and
// opening the transcript again offers it back. Nothing runs while nothing changes.
// The window's thread takes the document's bytes in slices of turns between other events,
// most of them kept from the last copy (DocumentBytes); a change of the document in
// between starts the taking again. A thread of its own writes them (RecoveryWriter), so
// the window never waits for the disk.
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
#include <QElapsedTimer>
#include <cstdio>

#include <utility>

#include "common/errors.h"
#include "platform/dialogs.h"
#include "workbench/correctorWindow.h"
#include "workbench/recoveryWriter.h"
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
  // Never two at once: the next starts when this one is done.
  if (recoveryWriter_->isBusy() || recoverySlices_->isActive()) {
    copyWanted_ = true;
    return;
  }
  storeTyping();
  // Changes from here on are not in this copy.
  changedSinceCopy_ = false;
  recoveryBytes_.start();
  takeRecoverySlice();
}

void CorrectorWindow::takeRecoverySlice() {
  // A few ms a slice on the 100,000-turn benchmark file once its turns are kept, some
  // 20 while they are written the first time (bench/bench_recovery.cpp).
  constexpr int kTurnsPerSlice = 500;
  if (!hasTranscript() || session_->fileName().isEmpty()) return;
  if (!recoveryBytes_.takeTurns(doc().conversation(), kTurnsPerSlice)) {
    recoverySlices_->start();
    return;
  }
  recoveryWriter_->write(recoveryPathFor(session_->fileName()), recoveryBytes_.finish(doc().conversation()));
}

void CorrectorWindow::recoveryCopyWritten(const QString& pad, const QString& waarom) {
  if (!waarom.isEmpty()) {
    // Not written: the changes still want a copy, and the user should know.
    changedSinceCopy_ = true;
    copyWanted_ = false;
    runCommand([&] { throw FileError(QStringLiteral("Cannot write '%1': %2").arg(pad, waarom)); });
    return;
  }
  logExpert(QStringLiteral("Recovery copy written: ") + pad);
  if (std::exchange(copyWanted_, false)) writeRecoveryCopy();
}

void CorrectorWindow::stopRecoveryCopy() {
  recoverySlices_->stop();
  recoveryBytes_.start();
  copyWanted_ = false;
}

void CorrectorWindow::discardRecoveryCopy(const QString& transcript) {
  // A copy on its way would come back after the removal.
  stopRecoveryCopy();
  recoveryWriter_->wait();
  if (!transcript.isEmpty()) QFile::remove(recoveryPathFor(transcript));
}

CorrectorWindow::RecoveryAnswer CorrectorWindow::offerRecovery(const QString& transcript) {
  recoveryWriter_->wait();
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
