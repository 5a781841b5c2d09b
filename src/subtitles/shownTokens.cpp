// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/shownTokens.h"

#include "subtitles/cueMarkup.h"
#include "transcript/wordTiming.h"

// Gives each token of a turn's text the part of it that survives markup removal. shownTokens walks
// tokens and markup ranges side by side, which relies on both being in text order. Tokens left
// empty stay in the list, so counting the spoken ones still matches the word times.
bool ShownToken::shown() const {
  for (const QChar c : text)
    if (c.isLetterOrNumber()) return true;
  return false;
}

std::vector<ShownToken> shownTokens(const QString& text) {
  const std::vector<TextToken> tokens = textTokens(text);
  std::vector<std::pair<qsizetype, qsizetype>> markup;
  if (text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('{'))) markup = markupRanges(text);
  std::vector<ShownToken> out;
  out.reserve(tokens.size());
  size_t r = 0;
  for (const TextToken& t : tokens) {
    ShownToken s;
    s.spoken = t.spoken;
    const QStringView raw = QStringView(text).mid(t.begin, t.length);
    s.mark = raw.size() >= 2 && raw.front() == QLatin1Char('[') && raw.back() == QLatin1Char(']');
    const qsizetype end = t.begin + t.length;
    while (r < markup.size() && markup[r].second <= t.begin) ++r;
    if (r == markup.size() || markup[r].first >= end) {
      s.text = raw.toString();
    } else {
      // k moves on its own from r, because a range running past this token's end must still be
      // found for the next token.
      size_t k = r;
      for (qsizetype i = t.begin; i < end; ++i) {
        while (k < markup.size() && markup[k].second <= i) ++k;
        if (k < markup.size() && markup[k].first <= i) continue;
        s.text += text[i];
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}
