#include "subtitles/transcriptCues.h"

#include "common/errors.h"
#include "subtitles/cueShaping.h"
#include "transcript/speakerText.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

Cues transcriptCues(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const XmlDialogue dialogue = transcript.dialogue();
  const int n = dialogue.count();
  Cues cues(static_cast<size_t>(n));
  const QHash<QString, QString> names = speakerNamesById(transcript.speakers());
  for (int i = 0; i < n; ++i) {
    const XmlTurn turn = dialogue.turn(i);
    Cue& cue = cues[size_t(i)];
    cue.id = i + 1;
    cue.start = turn.startTime();
    cue.end = turn.endTime();
    cue.text = turn.transcription().utterance();
    cue.speaker = showSpeakers ? speakerTextOf(turn.speakerId(), names) : QString();
    if (wordTimes)
      for (const TurnWord& w : transcriptionWords(turn)) cue.wordStarts.push_back(w.startMs);
  }
  if (showSpeakers) voiceTagSpeakers(cues);
  shapeCues(cues);
  mendOverlaps(cues);
  return cues;
}
