// "Make subtitles": the open transcript as an SRT file, one cue per turn, shaped.
#include <QCheckBox>
#include <QLabel>

#include "subtitles/makeSubtitles.h"
#include "subtitles/srtWriter.h"
#include "workbench/mainTrelisso.h"

void TformTrelisso::miSubtitlesClick() {
  if (!hasTranscript()) return;
  maakSubtitles();
  bewaarSubtitles();
}

void TformTrelisso::maakSubtitles() {
  // What is typed in the current turn belongs in the subtitles too.
  bewaarTurnTekst();
  ::maakSubtitles(*srt, *cxml, cbShowSpeakers->isChecked());
}

void TformTrelisso::bewaarSubtitles() {
  saveFilterIndex = 2;
  saveDefaultExt = QStringLiteral(".srt");
  const QString pad = chooseFileToSave(srtNameFor(cxml->cxmlFilenaam));
  if (pad.isEmpty()) return;
  srt->fileNaam = pad;
  srt->schrijfBestand();
  laXMLfile->setText(QStringLiteral("Subtitles saved as: ") + pad);
}
