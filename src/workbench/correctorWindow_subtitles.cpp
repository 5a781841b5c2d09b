// "Make subtitles": the open transcript as an SRT file, one cue per turn, shaped; and
// the same cues as WebVTT.
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>

#include "subtitles/lineFile.h"
#include "subtitles/makeSubtitles.h"
#include "subtitles/srtWriter.h"
#include "subtitles/vttWriter.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"
#include "workbench/correctorSettingsPage.h"

void CorrectorWindow::miSubtitlesClick() {
  if (!hasTranscript()) return;
  makeSubtitleLines();
  saveSubtitles();
}

void CorrectorWindow::makeSubtitleLines() {
  // What is typed in the current turn belongs in the subtitles too.
  storeTyping();
  ::maakSubtitles(*srt, doc(), settingsPage_->showSpeakers());
}

void CorrectorWindow::saveSubtitles() {
  saveFilterIndex = 2;
  saveDefaultExt = QStringLiteral(".srt");
  const QString pad = chooseFileToSave(srtNameFor(session_->fileName()));
  if (pad.isEmpty()) return;
  srt->fileNaam = pad;
  srt->schrijfBestand();
  footer_->showFileMessage(QStringLiteral("Subtitles saved as: ") + pad);
}

void CorrectorWindow::miExportVTTClick() {
  if (!hasTranscript()) return;
  storeTyping();
  const QStringList regels = maakVtt(*srt, doc(), settingsPage_->showSpeakers());
  // This export offers WebVTT files only; the usual filter list comes back afterwards.
  const QStringList gewoon = saveFilters;
  const auto herstel = qScopeGuard([&] { saveFilters = gewoon; });
  saveFilters = {QStringLiteral("vtt-file (*.vtt)")};
  saveFilterIndex = 1;
  saveDefaultExt = QStringLiteral(".vtt");
  const QString pad = chooseFileToSave(vttNameFor(session_->fileName()));
  if (pad.isEmpty()) return;
  writeLines(regels, pad);
  footer_->showFileMessage(QStringLiteral("WebVTT saved as: ") + pad);
}
