// SPDX-License-Identifier: GPL-3.0-or-later
// Other writers of the same transcript: another window or program that has it open (a
// lock file beside it says so), or that changed its file on disk since it was read
// here (Save asks before writing over it; coming to the front offers to read it again).
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStandardPaths>

#include "common/errors.h"
#include "platform/dialogs.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"

namespace {
bool samePath(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
}  // namespace

CorrectorWindow::LockAnswer CorrectorWindow::settleLock(const QString& pad) {
  const std::optional<TranscriptLock::Holder> holder = lock_.otherHolder(pad);
  if (!holder) return LockAnswer::Open;
  const QString who = holder->user.isEmpty() ? tr("Someone") : holder->user;
  const QString since = QLocale().toString(holder->since, QLocale::ShortFormat);
  const QString where =
      holder->otherComputer
          ? tr("%1 has it open in Trelisso on %2 since %3; this computer cannot tell whether it still is.")
                .arg(who, holder->host, since)
          : tr("%1 has it open in another Trelisso window (process %2) since %3.")
                .arg(who)
                .arg(holder->pid)
                .arg(since);
  switch (dialogs.askChoice(this, QStringLiteral("Trelisso"),
                            tr("%1 is open elsewhere. %2 Two windows on one transcript save over each "
                                           "other's corrections.")
                                .arg(QFileInfo(pad).fileName(), where),
                            {tr("Open read-only"), tr("Open anyway"), tr("Cancel")})) {
    case 0:
      return LockAnswer::ReadOnly;
    case 1:
      return LockAnswer::Open;
    default:
      return LockAnswer::Cancel;
  }
}

void CorrectorWindow::holdTranscript(const QString& pad, bool readOnly) {
  session_->setReadOnly(readOnly);
  session_->setDiskStamp(DiskStamp::of(pad));
  declinedDisk_.reset();
  // A folder that takes no lock file takes no transcript either: saving will say so.
  if (readOnly)
    lock_.release();
  else
    lock_.take(pad);
  showTitle();
}

QString CorrectorWindow::pathToSave(const QString& pad) {
  if (!samePath(pad, session_->fileName())) return pad;
  const QString naam = QFileInfo(pad).fileName();
  if (session_->isReadOnly()) {
    const int keuze = dialogs.askChoice(
        this, QStringLiteral("Trelisso"),
        tr("%1 was opened read-only because it is open elsewhere: saving here would write over the "
                       "corrections made there. Save yours under another name?")
            .arg(naam),
        {tr("Save As…"), tr("Cancel")});
    if (keuze != 0) return QString();
    const QString ander = chooseFileToSave(pad);
    if (samePath(ander, pad))
      throw FileError(tr("%1 is open elsewhere; choose another name to save your corrections.").arg(naam));
    return ander;
  }
  const DiskStamp& stamp = session_->diskStamp();
  // Gone or no file any more: the write says what it can.
  if (!stamp.exists || !QFileInfo(pad).isFile() || stamp.matches(pad)) return pad;
  const int keuze = dialogs.askChoice(
      this, QStringLiteral("Trelisso"),
      tr("%1 was changed on disk by another program since it was read here. Write your version over it, "
                     "save yours under another name, or cancel?")
          .arg(naam),
      {tr("Overwrite"), tr("Save As…"), tr("Cancel")});
  if (keuze == 0) return pad;
  if (keuze == 1) return chooseFileToSave(pad);
  return QString();
}

QString CorrectorWindow::keepUnsavedCorrections() {
  const QFileInfo transcript(session_->fileName());
  const QString naam = tr("%1 (unsaved corrections %2).xml")
                           .arg(transcript.completeBaseName(),
                                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
  try {
    const QString pad = transcript.absoluteDir().filePath(naam);
    saveConversation(doc().conversation(), pad);
    return pad;
  } catch (const FileError&) {
    // A folder that takes no file: the user's own data folder does.
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    data.mkpath(QStringLiteral("."));
    const QString pad = data.filePath(naam);
    saveConversation(doc().conversation(), pad);
    return pad;
  }
}

void CorrectorWindow::checkTranscriptOnDisk() {
  if (checkingDisk_ || !hasTranscript() || session_->fileName().isEmpty()) return;
  const QString pad = session_->fileName();
  const DiskStamp& stamp = session_->diskStamp();
  if (!stamp.exists || stamp.matches(pad)) return;
  // A change already declined is told by its size and time, without reading the file again.
  if (declinedDisk_ && declinedDisk_->matches(pad)) return;
  const DiskStamp now = DiskStamp::of(pad);
  checkingDisk_ = true;
  const auto klaar = qScopeGuard([this] { checkingDisk_ = false; });
  declinedDisk_ = now;
  const QString naam = QFileInfo(pad).fileName();
  if (!now.exists) {
    dialogs.showInfo(this, QStringLiteral("Trelisso"),
                     tr("%1 was removed or moved on disk by another program. Your corrections are only "
                                    "in this window: save them to keep them.")
                         .arg(naam));
    return;
  }
  storeTyping();
  const bool onopgeslagen = session_->isModified();
  const QString vraag =
      (onopgeslagen ? tr("%1 was changed on disk by another program. Read it again? Your unsaved corrections "
                         "are first kept in a copy beside it.")
                    : tr("%1 was changed on disk by another program. Read it again?"))
          .arg(naam);
  if (dialogs.askChoice(this, QStringLiteral("Trelisso"), vraag,
                        {tr("Read again"), tr("Keep mine")}) != 0)
    return;
  runCommand([&] {
    const QString bewaard = onopgeslagen ? keepUnsavedCorrections() : QString();
    const int turn = session_->currentTurn();
    readDocument(pad);
    holdTranscript(pad, session_->isReadOnly());
    startUndoHistory();
    // The corrections the recovery copy held are in the kept copy now.
    if (onopgeslagen) discardRecoveryCopy(pad);
    fillViews();
    showTurn(turnInside(doc(), turn));
    footer_->showFileMessage(bewaard.isEmpty()
                                 ? tr("Read again: %1").arg(pad)
                                 : tr("Read again: %1; your unsaved corrections are in %2").arg(pad, bewaard));
  });
}

void CorrectorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Asked once the window is in front, not while it is being activated.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QMetaObject::invokeMethod(this, &CorrectorWindow::checkTranscriptOnDisk, Qt::QueuedConnection);
}
