// Opening, importing and saving a transcript, and leaving the program.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>

#include "platform/dialogs.h"
#include "transcript/errors.h"
#include "workbench/mainTrelisso.h"

namespace {
// The order of this list is part of the code: kiesOpenBestand picks an entry by its 1-based place,
// and the commands below pass fixed numbers (1 for CTM, 2 for XML, 5 for SRT, 6 for JSON). A
// filter inserted in the middle shifts those numbers.
const QStringList openFilters = {
    QStringLiteral("CTM-file (*.ctm *.spk)"),
    QStringLiteral("XML-file (*.xml)"),
    QStringLiteral("Audio-file (*.wav *.mp3 *.m4a)"),
    QStringLiteral("Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)"),
    QStringLiteral("SRT-file (*.srt)"),
    QStringLiteral("JSON-file (*.json)"),
    QStringLiteral("Text-file (*.txt)"),
    QStringLiteral("All files (*)"),
};
}  // namespace

// entry counts from 1; a number outside the list falls back to the last filter, "All files". The
// filter only preselects what the dialog shows: the calling command reads the chosen file in its
// own format, whatever filter the user switched to. Callers take an empty result as cancelled.
QString TformTrelisso::kiesOpenBestand(int entry) {
  QString filter = openFilters.value(entry - 1, openFilters.last());
  return dialogs.openFile(this, QStringLiteral("Open"), mapDeel(fnXML), openFilters.join(QStringLiteral(";;")),
                          &filter);
}

// saveDefaultExt is appended as it stands, so it has to bring its own dot. Whatever follows the
// last dot counts as an extension: "talk.v2" already has the suffix "v2" and gets nothing added.
QString TformTrelisso::kiesBewaarBestand(const QString& voorstel) {
  QString filter = saveFilters.value(saveFilterIndex - 1, saveFilters.value(0));
  QString pad = dialogs.saveFile(this, QStringLiteral("Save"), voorstel, saveFilters.join(QStringLiteral(";;")),
                                 &filter);
  // saveFilterIndex counts from 1, hence the +1 here and the -1 above. A filter that is not in the
  // list leaves the earlier choice standing.
  if (const qsizetype gekozen = saveFilters.indexOf(filter); gekozen >= 0) saveFilterIndex = int(gekozen) + 1;
  // A name typed without extension gets the dialog's default one.
  if (!pad.isEmpty() && !saveDefaultExt.isEmpty() && QFileInfo(pad).suffix().isEmpty()) pad += saveDefaultExt;
  return pad;
}

void TformTrelisso::miOpenXMLClick() {
  // The guard runs on every way out, so the memo's tab comes to the front after a cancel or an
  // exception too.
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = kiesOpenBestand(2);
  // The file is chosen first, so cancelling the dialog neither saves nor asks anything. Unsaved
  // changes must be dealt with before the load that follows.
  if (pad.isEmpty() || !bewaarWijzigingen()) return;
  laadNieuweTranscriptie(pad);
  laXMLfile->setText(QStringLiteral("Read: ") + fnXML);
}

void TformTrelisso::miImportJSONClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = kiesOpenBestand(6);
  if (!pad.isEmpty() && bewaarWijzigingen()) importeer(pad, fnJSON, &TCXMLfile::maakCXMLfileFromJSON, true);
}

void TformTrelisso::miImportSRTClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = kiesOpenBestand(5);
  if (!pad.isEmpty() && bewaarWijzigingen()) importeer(pad, fnSRT, &TCXMLfile::maakCXMLfileFromSRT, true);
}

void TformTrelisso::miOpenCTMClick() {
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
  const QString pad = kiesOpenBestand(1);
  if (!pad.isEmpty() && bewaarWijzigingen()) importeer(pad, fnCTM, &TCXMLfile::maakCXMLfileFromCTM, false);
}

// Runs one of TCXMLfile's import methods, given as a member pointer, and then opens its result
// like any other transcript. bronVeld is the field that remembers the source path for that format.
// metInstellingen is false for CTM, which leaves the length and widening settings, the expert tick
// box and the "Imported" message alone.
void TformTrelisso::importeer(const QString& pad, QString& bronVeld, void (TCXMLfile::*importeur)(const QString&),
                              bool metInstellingen) {
  bronVeld = pad;
  // The import builds its document aside: one that fails half-way must not replace the
  // open transcript, which the next save would then overwrite.
  TCXMLfile apart;
  // The importer starts with the open document's list of speakers, so this has to be set before
  // the call.
  apart.lijstSprekers = cxml->lijstSprekers;
  if (metInstellingen) {
    apart.charLengte = aantalChars;
    apart.verruim = cbVerruim->isChecked();
  }
  (apart.*importeur)(pad);
  if (apart.cxmlFilenaam.isEmpty())
    throw FormatError(QStringLiteral("Nothing was imported: %1 holds no words to import.").arg(pad));
  if (metInstellingen) cbExpertmode->setChecked(false);
  // The result reaches the window through the file named in cxmlFilenaam, not through the object
  // apart, which ends with this function.
  laadNieuweTranscriptie(apart.cxmlFilenaam);
  if (metInstellingen) laXMLfile->setText(QStringLiteral("Imported: ") + pad);
}

void TformTrelisso::openBestand(const QString& pad) {
  voerUit([&] {
    const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(tiMemo); });
    // Only the part after the last dot counts, in lower case: "Talk.v2.JSON" is imported as json.
    const QString soort = QFileInfo(pad).suffix().toLower();
    if (soort == QLatin1String("json")) {
      importeer(pad, fnJSON, &TCXMLfile::maakCXMLfileFromJSON, true);
    } else if (soort == QLatin1String("srt")) {
      importeer(pad, fnSRT, &TCXMLfile::maakCXMLfileFromSRT, true);
    } else if (soort == QLatin1String("ctm") || soort == QLatin1String("spk")) {
      importeer(pad, fnCTM, &TCXMLfile::maakCXMLfileFromCTM, false);
    } else if (soort == QLatin1String("xml")) {
      laadNieuweTranscriptie(pad);
      laXMLfile->setText(QStringLiteral("Read: ") + fnXML);
    } else {
      throw FormatError(
          QStringLiteral("Cannot open %1: expected a transcript (.xml) or a recognizer result (.json, .srt, .ctm).")
              .arg(pad));
    }
  });
}

void TformTrelisso::miSaveXMLClick() {
  if (!heeftTranscriptie()) return;
  // The text of the turn being edited goes into the document first; written without it, the file
  // would lack the latest typing.
  bewaarTurnTekst();
  cxml->mooiTurns();
  cxml->schrijfCXMLfile(fnXML);
  // Reached only when the write did not throw, so after a failed save the changes still count as
  // unsaved.
  isModified = false;
  laXMLfile->setText(QStringLiteral("Saved: ") + fnXML);
}

void TformTrelisso::miSaveAsClick() {
  if (!heeftTranscriptie()) return;
  const QString pad = kiesBewaarBestand(fnXML);
  if (pad.isEmpty()) return;
  // Saving under a new name is an ordinary save with fnXML changed first, so the old name is kept
  // to go back to.
  const QString oud = fnXML;
  fnXML = pad;
  try {
    miSaveXMLClick();
  } catch (...) {
    // A name that could not be written is not where the next save should go.
    fnXML = oud;
    throw;
  }
}

void TformTrelisso::miExitClick() { close(); }

// True means the caller may go on: nothing was changed, the save worked, or the user declined it.
// False means that a save was tried and failed.
bool TformTrelisso::bewaarWijzigingen() {
  if (!isModified) return true;
  const bool bewaren =
      cbAutoSave->isChecked() ||
      dialogs.askYesNo(this, QStringLiteral("Trelisso"),
                       QStringLiteral("The content of this transcription has been changed. Do you want to save this file?"));
  if (!bewaren) return true;
  // Set only after miSaveXMLClick has returned, so an exception on the way leaves it false and the
  // caller stops.
  bool gelukt = false;
  voerUit([&] {
    miSaveXMLClick();
    gelukt = true;
  });
  return gelukt;
}

void TformTrelisso::closeEvent(QCloseEvent* event) {
  // The title bar's close button and Exit take the same road: unsaved typing is saved
  // or asked about, and a save that failed keeps the window open.
  if (bewaarWijzigingen())
    event->accept();
  else
    event->ignore();
}
