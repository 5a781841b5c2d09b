// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, importing and saving a transcript, and leaving the program.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>

#include "common/errors.h"
#include "import/importFormats.h"
#include "import/importers.h"
#include "platform/dialogs.h"
#include "restructure/restructure.h"
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/turnEditor.h"
#include "workbench/speakersPage.h"
#include "workbench/footer.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/dialogs/recordingChoice.h"

QString CorrectorWindow::chooseFileToOpen(const QString& kies) {
  // Transcripts, every format of the import table, recordings, text, anything.
  QStringList filters{tr("XML-file (*.xml)")};
  for (const ImportFormat& formaat : importFormats()) filters << QCoreApplication::translate("ImportFormats", formaat.dialogFilter);
  filters << tr("Audio-file (*.wav *.mp3 *.m4a)")
          << tr("Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)") << tr("Text-file (*.txt)")
          << tr("All files (*)");
  QString filter = filters.contains(kies) ? kies : filters.last();
  return dialogs.openFile(this, tr("Open"), folderPart(session_->fileName()),
                          filters.join(QStringLiteral(";;")), &filter);
}

QString CorrectorWindow::chooseFileToSave(const QString& voorstel) {
  QString filter = saveFilters.value(saveFilterIndex - 1, saveFilters.value(0));
  QString pad = dialogs.saveFile(this, tr("Save"), voorstel,
                                 saveFilters.join(QStringLiteral(";;")), &filter);
  if (const qsizetype gekozen = saveFilters.indexOf(filter); gekozen >= 0) saveFilterIndex = int(gekozen) + 1;
  // A name typed without extension gets the dialog's default one.
  if (!pad.isEmpty() && !saveDefaultExt.isEmpty() && QFileInfo(pad).suffix().isEmpty()) pad += saveDefaultExt;
  return pad;
}

void CorrectorWindow::miOpenXMLClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(memoTab_); });
  const QString pad = chooseFileToOpen(tr("XML-file (*.xml)"));
  if (pad.isEmpty() || !settleUnsavedChanges()) return;
  if (openTranscript(pad)) footer_->showFileMessage(tr("Read: %1").arg(session_->fileName()));
}

void CorrectorWindow::importFromMenu(const ImportFormat& formaat) {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(memoTab_); });
  const QString pad = chooseFileToOpen(QCoreApplication::translate("ImportFormats", formaat.dialogFilter));
  if (!pad.isEmpty() && settleUnsavedChanges()) importFile(pad, formaat);
}

void CorrectorWindow::importFile(const QString& gegeven, const ImportFormat& formaat) {
  // Relative to the folder Trelisso was started in; the transcript keeps full paths.
  const QString pad = QFileInfo(gegeven).absoluteFilePath();
  if (!mayReplaceByImport(xmlNameForImport(pad))) return;
  const bool metInstellingen = formaat.usesTurnSettings;
  importSources_[formaat.kind] = pad;
  // The import builds its document aside: one that fails half-way must not replace the
  // open transcript, which the next save would then overwrite.
  TranscriptDocument apart;
  ImportOptions opties;
  opties.whenExists = WhenTranscriptExists::KeepBackup;
  opties.useSpeakers = settingsPage_->useSpeakers();
  opties.keepWords = settingsPage_->keepWords();
  if (metInstellingen) {
    opties.charLengte = settingsPage_->values().charsPerTurn;
    opties.verruim = settingsPage_->values().minimalChars;
  }
  QString gelezen;  // what the import found the file to be
  try {
    gelezen = formaat.import(apart, pad, opties);
  } catch (const SeveralRecordings& e) {
    opties.recording = chooseRecording(dialogs, this, pad, e.recordings());
    if (opties.recording.isEmpty()) return;
    gelezen = formaat.import(apart, pad, opties);
  }
  if (apart.fileName().isEmpty())
    throw FormatError(tr("Nothing was imported: %1 holds no words to import.").arg(pad));
  // A fresh import replaced the transcript: an older recovery copy of it does not apply.
  discardRecoveryCopy(apart.fileName());
  forgetLastTurn(apart.fileName());
  openTranscript(apart.fileName());
  // The recording opened with it gave its length (an import writes none): the new file
  // holds it too.
  if (hasTranscript() && session_->fileName() == apart.fileName() && !session_->isModified() &&
      doc().audioFile().duration() > 0) {
    doc().save(session_->fileName());
    // Written by this window: no other writer changed it.
    session_->setDiskStamp(DiskStamp::of(session_->fileName()));
  }
  if (metInstellingen)
    footer_->showFileMessage(gelezen.isEmpty() ? tr("Imported: %1").arg(pad)
                                               : tr("Imported: %1 (read as %2)").arg(pad, gelezen));
}

void CorrectorWindow::openAtStart(const QString& gegeven, TranscriptReadAhead* vooruit) {
  runCommand([&] {
    const QString pad = gegeven.isEmpty() ? gegeven : QFileInfo(gegeven).absoluteFilePath();
    const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(memoTab_); });
    const QString soort = QFileInfo(pad).suffix().toLower();
    if (const ImportFormat* formaat = importFormatFor(pad)) {
      importFile(pad, *formaat);
    } else if (soort == QLatin1String("xml")) {
      if (openTranscript(pad, vooruit)) footer_->showFileMessage(tr("Read: %1").arg(session_->fileName()));
    } else {
      throw FormatError(
          tr("Cannot open %1: expected a transcript (.xml) or a recognizer result (%2).")
              .arg(pad, usualImportEndings()));
    }
  });
}

void CorrectorWindow::miSaveXMLClick() {
  if (!hasTranscript()) return;
  saveTo(session_->fileName());
}

void CorrectorWindow::miSaveAsClick() {
  if (!hasTranscript()) return;
  const QString pad = chooseFileToSave(session_->fileName());
  if (!pad.isEmpty()) saveTo(pad);
}

bool CorrectorWindow::saveTo(const QString& gevraagd) {
  const QString pad = pathToSave(gevraagd);
  if (pad.isEmpty()) return false;
  turnEditor_->storeBeforeTidying();
  tidyTurns(doc(), speakersPage_->marks());
  // The document takes the new name only when it was written: a name that could not be
  // written is not where the next save should go.
  const QString vorige = session_->fileName();
  doc().save(pad);
  holdTranscript(pad, false);
  // Saved: the recovery copy of the name it had holds nothing the file lacks.
  discardRecoveryCopy(vorige);
  session_->markSaved();
  showTitle();
  footer_->showFileMessage(tr("Saved: %1").arg(pad));
  return true;
}

void CorrectorWindow::miExitClick() {
  close();
}

bool CorrectorWindow::settleUnsavedChanges() {
  if (!session_->isModified()) return true;
  if (session_->isReadOnly()) {
    // Open elsewhere too: the corrections made here go under another name or nowhere.
    const int keuze = dialogs.askChoice(
        this, QStringLiteral("Trelisso"),
        tr("This transcript is open elsewhere and was opened read-only here. Save your corrections "
                       "under another name?"),
        {tr("Save As…"), tr("Discard"), tr("Cancel")});
    if (keuze == 1) return true;
    if (keuze != 0) return false;
    bool gelukt = false;
    runCommand([&] {
      const QString pad = chooseFileToSave(session_->fileName());
      gelukt = !pad.isEmpty() && saveTo(pad);
    });
    return gelukt;
  }
  if (!settingsPage_->autoSave()) {
    const int keuze = dialogs.askChoice(
        this, QStringLiteral("Trelisso"),
        tr("The content of this transcription has been changed. Do you want to save this file?"),
        {tr("Yes"), tr("No"), tr("Cancel")});
    if (keuze == 2) return false;  // back to the window, nothing changed
    if (keuze == 1) {
      // Declined on purpose: no recovery copy should offer them again.
      discardRecoveryCopy(session_->fileName());
      return true;
    }
  }
  bool gelukt = false;
  runCommand([&] { gelukt = hasTranscript() && saveTo(session_->fileName()); });
  return gelukt;
}

void CorrectorWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close button and Exit take the same road: unsaved typing is saved
  // or asked about, and a save that failed keeps the window open.
  if (settleUnsavedChanges()) {
    saveWindowLayout();
    lock_.release();
    event->accept();
  } else {
    event->ignore();
  }
}
