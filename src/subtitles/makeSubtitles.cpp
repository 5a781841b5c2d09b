#include "subtitles/makeSubtitles.h"

#include "common/errors.h"
#include "transcript/speakerText.h"
#include "transcript/transcriptDocument.h"

const QStringList& maakSubtitles(TSrtWriter& srts, const TCXMLfile& transcript, bool toonSprekers) {
  srts.deRegels.clear();
  if (transcript.deDialoog.isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const IXMLDialogue dialoog = transcript.deDialoog;
  const int n = dialoog.count();
  srts.maakRecords(n);
  const QHash<QString, QString> namen = speakerNamesById(transcript.deSprekers);
  // Local handles only: the window's current turn is not moved.
  for (int i = 0; i < n; ++i) {
    const IXMLTurn turn = dialoog.turn(i);
    TCue& cue = srts.Cues[size_t(i)];
    cue.id = i + 1;
    cue.st = turn.startTime();
    cue.et = turn.endTime();
    cue.T = turn.transcription().utterance();
    cue.sp = toonSprekers ? speakerTextOf(turn.speakerId(), namen) : QString();
  }
  if (toonSprekers) srts.herschrijfSprekers();
  srts.maakMooi();
  srts.schrijfSRTResultaat();
  return srts.deRegels;
}

QString srtNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral(".srt"));
}
