#include "transcript/spokenWords.h"

#include <algorithm>
#include <vector>

namespace {
struct Token {
  int begin;
  int length;
  QString key;
};

QString sleutel(const QString& woord) {
  int a = 0;
  int b = int(woord.size());
  while (a < b && !woord.at(a).isLetterOrNumber()) ++a;
  while (b > a && !woord.at(b - 1).isLetterOrNumber()) --b;
  return woord.mid(a, b - a).toCaseFolded();
}

QVector<Token> woordenVan(const QString& tekst) {
  QVector<Token> uit;
  int i = 0;
  const int n = int(tekst.size());
  while (i < n) {
    while (i < n && tekst.at(i).isSpace()) ++i;
    const int begin = i;
    while (i < n && !tekst.at(i).isSpace()) ++i;
    if (i > begin) uit.push_back({begin, i - begin, sleutel(tekst.mid(begin, i - begin))});
  }
  return uit;
}

// A turn holds some hundreds of words; beyond this the table would grow too large and
// nothing is lit.
constexpr qint64 maxCellen = 4'000'000;
}  // namespace

QVector<WordSpan> alignWords(const QString& text, const QVector<TimedWord>& words) {
  const QVector<Token> tokens = woordenVan(text);
  QVector<QString> gehoord;
  gehoord.reserve(words.size());
  for (const TimedWord& w : words) gehoord.push_back(sleutel(w.text));
  const qsizetype n = tokens.size();
  const qsizetype m = gehoord.size();
  if (n == 0 || m == 0 || qint64(n + 1) * (m + 1) > maxCellen) return {};
  // Longest common subsequence, filled from the end so the walk below goes forward.
  std::vector<int> lcs(size_t((n + 1) * (m + 1)), 0);
  const auto at = [&](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * (m + 1) + j)]; };
  for (qsizetype i = n - 1; i >= 0; --i)
    for (qsizetype j = m - 1; j >= 0; --j)
      at(i, j) = !tokens[i].key.isEmpty() && tokens[i].key == gehoord[j]
                     ? at(i + 1, j + 1) + 1
                     : std::max(at(i + 1, j), at(i, j + 1));
  QVector<WordSpan> uit;
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < n && j < m) {
    if (!tokens[i].key.isEmpty() && tokens[i].key == gehoord[j]) {
      uit.push_back({tokens[i].begin, tokens[i].length, words[j].startMs, words[j].endMs});
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return uit;
}

int spanAt(const QVector<WordSpan>& spans, qint64 ms) {
  for (int i = 0; i < spans.size(); ++i)
    if (ms >= spans[i].startMs && ms < spans[i].endMs) return i;
  return -1;
}
