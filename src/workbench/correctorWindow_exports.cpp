// "Export for FA" and "Export Word Transcript", with the Word Transcription tab between
// them: the Word transcript is made from whatever that tab holds; "Export DOCX" writes
// the transcript itself as a Word document.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "exports/docxExport.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/lineFile.h"
#include "workbench/correctorWindow.h"
#include "workbench/speakersPage.h"
#include "workbench/footer.h"

namespace {
QStringList regelsVan(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(QLatin1Char('\n'));
}
void toonRegels(QPlainTextEdit* memo, const QStringList& regels) {
  memo->setPlainText(regels.join(QLatin1Char('\n')));
}
}  // namespace

void CorrectorWindow::miFAexportClick() {
  if (!hasTranscript()) return;
  // This export offers text files only; the usual filter list comes back afterwards,
  // while the entry and default extension chosen here stay, as in one dialog object.
  const QStringList gewoon = saveFilters;
  const auto herstel = qScopeGuard([&] { saveFilters = gewoon; });
  saveFilters = {QStringLiteral("txt-file (*.txt)")};
  saveFilterIndex = 1;
  saveDefaultExt = QStringLiteral(".txt");
  const QString pad = chooseFileToSave(faNameFor(session_->fileName()));
  if (pad.isEmpty()) return;

  // What is typed in the current turn belongs in the export too.
  storeTyping();
  faLines_ = makeFaExport(doc(), speakersPage_->marks());
  const QStringList regels = writeFaExport(faLines_, pad);
  toonRegels(meWord, regels);
  faExportMade_ = true;
  applyCommandStates();
  faLines_.clear();
  footer_->showFileMessage(QStringLiteral("FAexport file saved as: ") + pad);
}

void CorrectorWindow::miExportWordClick() {
  wordFile_ = wordNameFor(session_->fileName());
  saveFilterIndex = 3;
  const QString pad = chooseFileToSave(wordFile_);
  if (pad.isEmpty()) return;
  wordFile_ = pad;
  makeWordView();
  writeLines(wordLines_, wordFile_);
  laWordfile->setText(QStringLiteral("Saved as: ") + wordFile_);
}

void CorrectorWindow::makeWordView() {
  QStringList uit;
  // On a time that cannot be read the view keeps what was made so far.
  const auto toon = qScopeGuard([&] {
    toonRegels(meWord, uit);
    wordLines_ = uit;
  });
  ::maakWordTranscript(regelsVan(meWord), wordFile_, uit);
}

void CorrectorWindow::miExportDOCXClick() {
  if (!hasTranscript()) return;
  // This export offers Word documents only; the usual filter list comes back afterwards.
  const QStringList gewoon = saveFilters;
  const auto herstel = qScopeGuard([&] { saveFilters = gewoon; });
  saveFilters = {QStringLiteral("docx-file (*.docx)")};
  saveFilterIndex = 1;
  saveDefaultExt = QStringLiteral(".docx");
  const QString pad = chooseFileToSave(docxNameFor(session_->fileName()));
  if (pad.isEmpty()) return;
  storeTyping();
  writeDocx(doc(), pad);
  footer_->showFileMessage(QStringLiteral("DOCX saved as: ") + pad);
}
