// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/transcriptCues.h"

#include "common/errors.h"
#include "subtitles/cueMarkup.h"
#include "subtitles/cueShaping.h"
#include "subtitles/readableCues.h"
#include "subtitles/ruleCues.h"
#include "subtitles/shownTokens.h"
#include "transcript/speakerText.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
// How long a cue of a turn without length stays up, as far as the next cue allows.
constexpr qint64 kShortestClassicMs = 1000;

// The word starts of the tokens that still show once the markup is out.
std::vector<qint64> shownStarts(const QString& text, const std::vector<qint64>& starts) {
  std::vector<qint64> kept;
  size_t w = 0;
  for (const ShownToken& t : shownTokens(text)) {
    if (!t.spoken) continue;
    // w counts every spoken token, shown or not, to stay in step with starts. If markup takes the
    // first two of three starts 0, 100 and 200, only 200 is kept.
    if (w < starts.size() && t.shown()) kept.push_back(starts[w]);
    ++w;
  }
  return kept;
}
}  // namespace

Cues transcriptCues(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const XmlDialogue dialogue = transcript.dialogue();
  const int n = dialogue.count();
  // One cue per turn at the turn's own index; the steps after the loop work on the whole list.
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
    // Taking markup out shortens the text, so an equal size means there was none and both text and
    // word starts can stay.
    if (const QString shown = withoutMarkup(cue.text); shown.size() != cue.text.size()) {
      // Must come before the text is replaced: the starts belong to the tokens of the text with
      // its markup still in.
      if (wordTimes) cue.wordStarts = shownStarts(cue.text, cue.wordStarts);
      cue.text = shown;
    }
  }
  // Runs before the shaping, while each cue still holds the whole text of its turn.
  if (showSpeakers) voiceTagSpeakers(cues);
  shapeCues(cues);
  orderCues(cues);
  mendOverlaps(cues);
  // Comes last, so that the minimum time is applied to the cues as they finally stand after
  // shaping, ordering and mending.
  keepReadable(cues, kShortestClassicMs);
  return cues;
}

Cues subtitleCues(const TranscriptDocument& transcript, const SubtitleOptions& options) {
  if (options.style == SubtitleStyle::Rules) return ruleCues(transcript, options);
  // The classic style takes only these two options; the limits in options.rules have no effect on
  // it.
  return transcriptCues(transcript, options.showSpeakers, options.wordTimes);
}
