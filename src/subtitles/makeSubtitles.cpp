/*
 * Fills the caller's writer with one cue per turn, then has it tag the speakers, shape the cues
 * and render them, in that order. The returned reference is the writer's own list, so it lasts no
 * longer than the writer.
 */
#include "subtitles/makeSubtitles.h"

#include "common/errors.h"
#include "transcript/speakerText.h"
#include "transcript/transcriptDocument.h"

const QStringList& makeSubtitles(SubtitleWriter& srts, const TranscriptDocument& transcript, bool showSpeakers) {
  // Cleared before the check, so a call that throws leaves no lines of an earlier run.
  srts.lines.clear();
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const XmlDialogue dialoog = transcript.dialogue();
  const int n = dialoog.count();
  srts.setCueCount(n);
  const QHash<QString, QString> namen = speakerNamesById(transcript.speakers());
  // Local handles only: the window's current turn is not moved.
  for (int i = 0; i < n; ++i) {
    const XmlTurn turn = dialoog.turn(i);
    Cue& cue = srts.cues[size_t(i)];
    cue.id = i + 1;
    cue.st = turn.startTime();
    cue.et = turn.endTime();
    cue.T = turn.transcription().utterance();
    cue.sp = showSpeakers ? speakerTextOf(turn.speakerId(), namen) : QString();
  }
  if (showSpeakers) srts.voiceTagSpeakers();
  srts.shapeCues();
  srts.renderSrt();
  return srts.lines;
}

QString srtNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral(".srt"));
}
