// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/spokenWords.h"

// Narrows the result of timeWords to spoken words, in the order it gives them, for spanAt to
// search by time.
QVector<WordSpan> alignWords(const QString& text, const QVector<TimedWord>& words, const TurnTiming& turn) {
  QVector<WordSpan> result;
  for (const TimedWordSpan& w : timeWords(text, words, turn))
    if (w.spoken) result.push_back({w.begin, w.length, w.startMs, w.endMs});
  return result;
}

int spanAt(const QVector<WordSpan>& spans, qint64 ms) {
  // The end is exclusive: at 200 ms, 200..400 matches and 0..200 does not.
  for (int i = 0; i < spans.size(); ++i)
    if (ms >= spans[i].startMs && ms < spans[i].endMs) return i;
  return -1;
}
