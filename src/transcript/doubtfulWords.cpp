// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/doubtfulWords.h"

QVector<DoubtfulSpan> doubtfulSpans(const QString& text, const TurnWords& words, double threshold) {
  QVector<DoubtfulSpan> spans;
  qsizetype from = 0;
  for (const TurnWord& w : words) {
    const qsizetype at = text.indexOf(w.text, from);
    // Words that do not stand in the text (it changed since they were timed) end the marks.
    if (at < 0 || w.text.isEmpty()) break;
    from = at + w.text.size();
    if (w.probability >= 0 && w.probability < threshold)
      spans.push_back({at, w.text.size(), w.probability, w.startMs});
  }
  return spans;
}
