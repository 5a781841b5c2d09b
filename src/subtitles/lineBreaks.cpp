// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/lineBreaks.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace {
// A word of at most 8 ASCII characters as one number (7 bits a character, the length on
// top): the lists are searched by number, without comparing strings.
constexpr quint64 packed(std::string_view w) {
  quint64 v = 0;
  for (const char c : w) v = v << 7 | quint64(static_cast<unsigned char>(c));
  return v | quint64(w.size()) << 56;
}

std::vector<quint64> sorted(std::initializer_list<std::string_view> words) {
  std::vector<quint64> out;
  for (const std::string_view w : words) out.push_back(packed(w));
  std::sort(out.begin(), out.end());
  return out;
}

const std::vector<quint64>& englishWords() {
  static const std::vector<quint64> words = sorted({
      "a",    "an",    "the",   "of",     "to",    "in",     "on",     "at",      "by",     "for",  "with",
      "from", "into",  "onto",  "about",  "over",  "under",  "after",  "before",  "between", "without",
      "and",  "or",    "but",   "nor",    "so",    "if",     "that",   "than",    "because", "while", "when",
      "as",   "though", "although", "unless", "until", "whether", "through", "against", "during", "near",
      "across", "around", "behind", "beside", "beyond", "toward", "towards", "upon", "within", "along", "among"});
  return words;
}

const std::vector<quint64>& dutchWords() {
  static const std::vector<quint64> words = sorted({
      "de",   "het",  "een",   "'t",    "van",    "in",    "op",     "aan",    "met",   "voor",  "door",
      "bij",  "naar", "om",    "uit",   "over",   "tot",   "tegen",  "onder",  "na",    "zonder", "tussen",
      "en",   "of",   "maar",  "want",  "dus",    "dat",   "als",    "omdat",  "terwijl", "wanneer", "toen",
      "noch", "hoewel", "zodat", "sinds", "totdat", "nadat", "voordat"});
  return words;
}

bool isAsciiLetterOrDigit(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool oneOf(char16_t c, std::u16string_view set) {
  for (const char16_t m : set)
    if (c == m) return true;
  return false;
}

bool endsWithOneOf(QStringView word, std::u16string_view marks) {
  // Most words end in a letter: no mark, no closing quote.
  if (word.isEmpty() || isAsciiLetterOrDigit(word.back().unicode())) return false;
  qsizetype k = word.size();
  while (k > 0 && oneOf(word[k - 1].unicode(), u"\"')]»”’")) --k;
  return k > 0 && oneOf(word[k - 1].unicode(), marks);
}
}  // namespace

bool endsSentence(QStringView w) {
  return endsWithOneOf(w, u".!?…");
}
bool endsClause(QStringView w) {
  return endsWithOneOf(w, u",;:–—");
}

QString lineBreakLanguage(QStringView language) {
  const QString l = language.trimmed().toString().toLower();
  if (l.startsWith(QLatin1String("nl")) || l == QLatin1String("dutch") || l == QLatin1String("nederlands") ||
      l.startsWith(QLatin1String("flemish")))
    return QStringLiteral("nl");
  if (l.startsWith(QLatin1String("en"))) return QStringLiteral("en");
  return {};
}

bool bindsToNext(QStringView word, QStringView language) {
  // The longest word of the lists has 8 letters, all of them ASCII.
  if (language.isEmpty() || word.isEmpty() || word.size() > 8 || !word.back().isLetter()) return false;
  quint64 lower = 0;
  for (const QChar ch : word) {
    const char16_t c = ch.unicode();
    if (c >= 0x80) return false;
    lower = lower << 7 | quint64(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  lower |= quint64(word.size()) << 56;
  const bool dutch = language.size() == 2 && language[0] == QLatin1Char('n') && language[1] == QLatin1Char('l');
  const auto& words = dutch ? dutchWords() : englishWords();
  return std::binary_search(words.begin(), words.end(), lower);
}

QStringList balancedLines(const QStringList& words, int maxChars, QStringView language) {
  const size_t n = size_t(words.size());
  if (n == 0) return {};
  std::vector<int> prefix(n + 1, 0);
  for (size_t k = 0; k < n; ++k) prefix[k + 1] = prefix[k] + int(words[qsizetype(k)].size());
  const auto lengthOf = [&](size_t from, size_t to) { return prefix[to] - prefix[from] + int(to - from) - 1; };
  const auto fits = [&](size_t from, size_t to) { return to - from == 1 || lengthOf(from, to) <= maxChars; };

  // As few lines as the words need: the greedy count.
  int lines = 1;
  for (size_t k = 0, from = 0; k < n; ++k)
    if (!fits(from, k + 1)) {
      ++lines;
      from = k;
    }
  if (lines == 1) return {words.join(QLatin1Char(' '))};

  // What ending a line after word k costs: a function word binds it to the next line,
  // punctuation is a good place.
  std::vector<double> endCost(n, 0.0);
  for (size_t k = 0; k < n; ++k) {
    const QString& w = words[qsizetype(k)];
    if (bindsToNext(w, language)) endCost[k] = 1000.0;
    else if (endsSentence(w)) endCost[k] = -400.0;
    else if (endsClause(w)) endCost[k] = -150.0;
  }
  const double target = double(lengthOf(0, n)) / lines;
  // best[l][k]: the least cost of words [0, k) on l lines; from[l][k] where the last begins.
  // One block each, row l at l * (n + 1): a cue is shaped with a few allocations.
  constexpr double none = std::numeric_limits<double>::infinity();
  const size_t row = n + 1;
  std::vector<double> best((size_t(lines) + 1) * row, none);
  std::vector<size_t> from((size_t(lines) + 1) * row, 0);
  best[0] = 0.0;
  for (size_t l = 1; l <= size_t(lines); ++l)
    for (size_t k = 1; k <= n; ++k)
      for (size_t b = k; b-- > 0;) {
        if (!fits(b, k)) break;
        const double before = best[(l - 1) * row + b];
        if (before == none) continue;
        const double d = lengthOf(b, k) - target;
        double cost = before + d * d + (k < n ? endCost[k - 1] : 0.0);
        // Two lines: the upper one longer than the lower costs twice.
        if (lines == 2 && l == 1 && k < n) {
          const int upper = lengthOf(0, k);
          const int lower = lengthOf(k, n);
          if (upper > lower) cost += 0.5 * double(upper - lower) * double(upper - lower);
        }
        if (cost < best[l * row + k]) {
          best[l * row + k] = cost;
          from[l * row + k] = b;
        }
      }
  QStringList out(lines);
  for (size_t l = size_t(lines), k = n; l > 0; --l) {
    const size_t b = from[l * row + k];
    QString& line = out[qsizetype(l - 1)];
    line.reserve(lengthOf(b, k));
    for (size_t i = b; i < k; ++i) {
      if (i > b) line += QLatin1Char(' ');
      line += words[qsizetype(i)];
    }
    k = b;
  }
  return out;
}
