// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/readableCues.h"

#include <algorithm>

bool hasText(const Cue& cue) {
  const QString& t = cue.text;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('<') && QStringView(t).mid(i).startsWith(QLatin1String("<v "))) {
      // A voice tag names the speaker of what follows; alone it shows nothing.
      const qsizetype close = t.indexOf(QLatin1Char('>'), i);
      if (close > 0) {
        i = close;
        continue;
      }
    }
    if (!t[i].isSpace() && t[i] != QLatin1Char('|')) return true;
  }
  return false;
}

void orderCues(Cues& cues) {
  std::erase_if(cues, [](const Cue& c) { return !hasText(c); });
  const auto byStart = [](const Cue& a, const Cue& b) { return a.start < b.start; };
  if (!std::is_sorted(cues.begin(), cues.end(), byStart)) std::stable_sort(cues.begin(), cues.end(), byStart);
}

void keepReadable(Cues& cues, qint64 shortestMs) {
  orderCues(cues);
  const size_t n = cues.size();
  for (size_t i = 0; i < n; ++i) {
    Cue& c = cues[i];
    if (i + 1 == n) {
      if (c.end <= c.start) c.end = c.start + shortestMs;
      break;
    }
    Cue& next = cues[i + 1];
    // A cue moved behind the one before it can now start after the next one.
    if (next.start < c.start) next.start = c.start;
    if (next.start > c.start) {
      c.end = std::min(c.end, next.start);
      if (c.end <= c.start) c.end = std::min(c.start + shortestMs, next.start);
    } else {
      if (c.end <= c.start) c.end = c.start + shortestMs;
      // The two would share their start; the later one in the turns' order follows.
      c.end = std::min(c.end, c.start + shortestMs);
      next.start = c.end;
    }
    if (next.end < next.start) next.end = next.start;
  }
  for (size_t i = 0; i < n; ++i) cues[i].id = qint32(i + 1);
}
