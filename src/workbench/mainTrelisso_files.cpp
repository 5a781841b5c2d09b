// Opening, importing and saving a transcript, and leaving the program.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QUndoStack>

#include "common/errors.h"
#include "import/importFormats.h"
#include "import/importers.h"
#include "platform/dialogs.h"
#include "restructure/restructure.h"
#include "workbench/mainTrelisso.h"

namespace {
// Entries 1, 5 and 6 are the import formats' own.
const QStringList openFilters = {
    QLatin1String(importFormat(ImportFormat::Kind::Ctm).dialogFilter),
    QStringLiteral("XML-file (*.xml)"),
    QStringLiteral("Audio-file (*.wav *.mp3 *.m4a)"),
    QStringLiteral("Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)"),
    QLatin1String(importFormat(ImportFormat::Kind::Srt).dialogFilter),
    QLatin1String(importFormat(ImportFormat::Kind::Json).dialogFilter),
    QStringLiteral("Text-file (*.txt)"),
    QStringLiteral("All files (*)"),
};
}  // namespace

QString TformTrelisso::chooseFileToOpen(int entry) {
  QString filter = openFilters.value(entry - 1, openFilters.last());
  return dialogs.openFile(this, QStringLiteral("Open"), folderPart(cxml->cxmlFilenaam),
                          openFilters.join(QStringLiteral(";;")), &filter);
}

QString TformTrelisso::chooseFileToSave(const QString& voorstel) {
  QString filter = saveFilters.value(saveFilterIndex - 1, saveFilters.value(0));
  QString pad = dialogs.saveFile(this, QStringLiteral("Save"), voorstel,
                                 saveFilters.join(QStringLiteral(";;")), &filter);
  if (const qsizetype gekozen = saveFilters.indexOf(filter); gekozen >= 0) saveFilterIndex = int(gekozen) + 1;
  // A name typed without extension gets the dialog's default one.
  if (!pad.isEmpty() && !saveDefaultExt.isEmpty() && QFileInfo(pad).suffix().isEmpty()) pad += saveDefaultExt;
  return pad;
}

void TformTrelisso::miOpenXMLClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = chooseFileToOpen(2);
  if (pad.isEmpty() || !settleUnsavedChanges()) return;
  if (openTranscript(pad)) laXMLfile->setText(QStringLiteral("Read: ") + cxml->cxmlFilenaam);
}

void TformTrelisso::miImportJSONClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = chooseFileToOpen(6);
  if (!pad.isEmpty() && settleUnsavedChanges()) importFile(pad, importFormat(ImportFormat::Kind::Json));
}

void TformTrelisso::miImportSRTClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = chooseFileToOpen(5);
  if (!pad.isEmpty() && settleUnsavedChanges()) importFile(pad, importFormat(ImportFormat::Kind::Srt));
}

void TformTrelisso::miOpenCTMClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = chooseFileToOpen(1);
  if (!pad.isEmpty() && settleUnsavedChanges()) importFile(pad, importFormat(ImportFormat::Kind::Ctm));
}

void TformTrelisso::importFile(const QString& pad, const ImportFormat& formaat) {
  if (!mayReplaceByImport(xmlNameForImport(pad))) return;
  const bool metInstellingen = formaat.usesTurnSettings;
  importSources_.at(size_t(formaat.kind)) = pad;
  // The import builds its document aside: one that fails half-way must not replace the
  // open transcript, which the next save would then overwrite.
  TCXMLfile apart;
  ImportOptions opties;
  opties.whenExists = WhenTranscriptExists::KeepBackup;
  opties.useSpeakers = cbUseSpeakers->isChecked();
  opties.keepWords = cbKeepWords->isChecked();
  if (metInstellingen) {
    opties.charLengte = settings_.aantalChars;
    opties.verruim = cbVerruim->isChecked();
  }
  formaat.import(apart, pad, opties);
  if (apart.cxmlFilenaam.isEmpty())
    throw FormatError(QStringLiteral("Nothing was imported: %1 holds no words to import.").arg(pad));
  if (metInstellingen) cbExpertmode->setChecked(false);
  // A fresh import replaced the transcript: an older recovery copy of it does not apply.
  discardRecoveryCopy(apart.cxmlFilenaam);
  openTranscript(apart.cxmlFilenaam);
  if (metInstellingen) laXMLfile->setText(QStringLiteral("Imported: ") + pad);
}

void TformTrelisso::openBestand(const QString& pad, TranscriptReadAhead* vooruit) {
  runCommand([&] {
    const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
    const QString soort = QFileInfo(pad).suffix().toLower();
    if (const ImportFormat* formaat = importFormatFor(pad)) {
      importFile(pad, *formaat);
    } else if (soort == QLatin1String("xml")) {
      if (openTranscript(pad, vooruit)) laXMLfile->setText(QStringLiteral("Read: ") + cxml->cxmlFilenaam);
    } else {
      throw FormatError(
          QStringLiteral("Cannot open %1: expected a transcript (.xml) or a recognizer result (%2).")
              .arg(pad, usualImportEndings()));
    }
  });
}

void TformTrelisso::miSaveXMLClick() {
  if (!hasTranscript()) return;
  saveTo(cxml->cxmlFilenaam);
}

void TformTrelisso::miSaveAsClick() {
  if (!hasTranscript()) return;
  const QString pad = chooseFileToSave(cxml->cxmlFilenaam);
  if (!pad.isEmpty()) saveTo(pad);
}

void TformTrelisso::saveTo(const QString& pad) {
  bewaarTurnTekst();
  memoShown_ = memoAsTurnText();
  mooiTurns(*cxml, lijstSprekers);
  turnTidied_ = !currentTurnHandle().isNull() && currentTurnHandle().transcription().utterance() != memoShown_;
  // The document takes the new name only when it was written: a name that could not be
  // written is not where the next save should go.
  const QString vorige = cxml->cxmlFilenaam;
  cxml->schrijfCXMLfile(pad);
  // Saved: the recovery copy of the name it had holds nothing the file lacks.
  discardRecoveryCopy(vorige);
  undoStack_->setClean();
  setModified(false);
  showTitle();
  laXMLfile->setText(QStringLiteral("Saved: ") + pad);
}

void TformTrelisso::miExitClick() {
  close();
}

bool TformTrelisso::settleUnsavedChanges() {
  if (!isModified_) return true;
  if (!cbAutoSave->isChecked()) {
    const int keuze = dialogs.askChoice(
        this, QStringLiteral("Trelisso"),
        QStringLiteral("The content of this transcription has been changed. Do you want to save this file?"),
        {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")});
    if (keuze == 2) return false;  // back to the window, nothing changed
    if (keuze == 1) {
      // Declined on purpose: no recovery copy should offer them again.
      discardRecoveryCopy(cxml->cxmlFilenaam);
      return true;
    }
  }
  bool gelukt = false;
  runCommand([&] {
    miSaveXMLClick();
    gelukt = true;
  });
  return gelukt;
}

void TformTrelisso::closeEvent(QCloseEvent* event) {
  // The title bar's close button and Exit take the same road: unsaved typing is saved
  // or asked about, and a save that failed keeps the window open.
  if (settleUnsavedChanges()) {
    saveWindowLayout();
    event->accept();
  } else {
    event->ignore();
  }
}
