// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of the expert menu, each a row of the export table: SRT and WebVTT
// subtitles, the text for forced alignment (shown on the Word Transcription tab, from
// which "Export Word Transcript" makes the transcript for a word processor) and DOCX.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "exports/exportFormats.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/lineFile.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"
#include "workbench/speakersPage.h"
#include "workbench/wordTranscriptTab.h"

QString CorrectorWindow::chooseExportFile(const ExportFormat& formaat, bool gewoneLijst) {
  // The save dialog's filter list and entry persist between uses, as in one dialog
  // object; an export of its own kind offers only its own files, and the usual list
  // comes back afterwards.
  const QStringList gewoon = saveFilters;
  const auto herstel = qScopeGuard([&] { saveFilters = gewoon; });
  const QString filter = QCoreApplication::translate("ExportFormats", formaat.dialogFilter);
  if (gewoneLijst && saveFilters.contains(filter)) {
    saveFilterIndex = int(saveFilters.indexOf(filter)) + 1;
  } else {
    saveFilters = {filter};
    saveFilterIndex = 1;
  }
  saveDefaultExt = QLatin1String(formaat.ending);
  return chooseFileToSave(formaat.proposedName(session_->fileName()));
}

void CorrectorWindow::exportAs(const char* sleutel, bool gewoneLijst) {
  if (!hasTranscript()) return;
  const ExportFormat& formaat = *exportFormat(QLatin1String(sleutel));
  // What is typed in the current turn belongs in the export too.
  storeTyping();
  ExportOptions opties;
  opties.showSpeakers = settingsPage_->showSpeakers();
  opties.speakerMarks = speakersPage_->marks();
  opties.wordTimes = settingsPage_->vttWordTimes();
  opties.subtitleStyle = settingsPage_->subtitleStyle();
  opties.subtitleRules = settingsPage_->subtitleRules();
  const QString pad = chooseExportFile(formaat, gewoneLijst);
  if (pad.isEmpty()) return;
  writeExport(formaat, doc(), opties, pad);
  footer_->showFileMessage(QCoreApplication::translate("ExportFormats", formaat.savedMessage) + pad);
}

void CorrectorWindow::miSubtitlesClick() {
  exportAs("subtitles", true);
}

void CorrectorWindow::miExportVTTClick() {
  exportAs("vtt", false);
}

void CorrectorWindow::miExportDOCXClick() {
  exportAs("docx-export", false);
}

void CorrectorWindow::miExportJSONClick() {
  exportAs("json-export", false);
}

void CorrectorWindow::miFAexportClick() {
  if (!hasTranscript()) return;
  const ExportFormat& formaat = *exportFormat(QStringLiteral("fa-export"));
  storeTyping();
  // The lines as the file holds them are what the Word view shows.
  const QStringList regels = faExportLines(doc(), speakersPage_->marks());
  const QString pad = chooseExportFile(formaat, false);
  if (pad.isEmpty()) return;
  writeExportBytes(lineFileBytes(regels), pad);
  wordTab_->showFaLines(regels);
  applyCommandStates();
  footer_->showFileMessage(QCoreApplication::translate("ExportFormats", formaat.savedMessage) + pad);
}

void CorrectorWindow::miExportWordClick() {
  saveFilterIndex = 3;
  const QString pad = chooseFileToSave(wordNameFor(session_->fileName()));
  if (!pad.isEmpty()) wordTab_->writeWordTranscript(pad);
}
