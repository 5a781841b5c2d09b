// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/wordTiming.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "transcript/timeCode.h"

namespace {
// Times are kept within +-2^50 ms (35,000 years), so sums and products of two stay exact
// in a double and never overflow.
constexpr qint64 timeLimit = qint64(1) << 50;
qint64 bounded(qint64 ms) { return std::clamp(ms, -timeLimit, timeLimit); }

// Letters and digits only, case folded: what two spellings of a word share.
QString keyOf(QStringView word) {
  QString key(word.size(), Qt::Uninitialized);
  QChar* out = key.data();
  bool ascii = true;
  for (const QChar c : word) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) *out++ = c;
      else if (u >= 'A' && u <= 'Z') *out++ = QChar(char16_t(u + 32));
    } else if (c.isLetterOrNumber()) {
      *out++ = c;
      ascii = false;
    }
  }
  key.truncate(out - key.constData());
  // Folded in place: ASCII is folded above already.
  return ascii ? key : std::move(key).toCaseFolded();
}

bool isMark(QStringView word) {
  return word.size() >= 2 && word.front() == QLatin1Char('[') && word.back() == QLatin1Char(']');
}

struct Token {
  int begin;
  int length;
  QString key;  // empty: not spoken
};

std::vector<Token> tokensOf(const QString& text) {
  std::vector<Token> result;
  TextTokenCursor cursor(text);
  for (TextToken t; cursor.next(t);)
    result.push_back({t.begin, t.length, t.mark ? QString() : keyOf(QStringView(text).mid(t.begin, t.length))});
  return result;
}

// Edit distance of two keys; beyond this many units a key counts by its length only,
// so a pasted run of letters costs no more than a word.
constexpr int keyCut = 32;

int editDistance(const QChar* a, int la, const QChar* b, int lb) {
  int row[2 * keyCut + 1];
  for (int j = 0; j <= lb; ++j) row[j] = j;
  for (int i = 1; i <= la; ++i) {
    int diagonal = row[0];
    row[0] = i;
    for (int j = 1; j <= lb; ++j) {
      const int above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[lb];
}

// 0 (the same) .. 1 (nothing alike): the edit distance over the longer length. Either side
// may be two keys joined.
float difference(QStringView a1, QStringView a2, QStringView b1, QStringView b2) {
  const qsizetype la = a1.size() + a2.size();
  const qsizetype lb = b1.size() + b2.size();
  if (la == 0 && lb == 0) return 0;
  QChar a[2 * keyCut];
  QChar b[2 * keyCut];
  const auto fill = [](QChar* into, QStringView x, QStringView y) {
    const int nx = int(std::min<qsizetype>(x.size(), keyCut));
    const int ny = int(std::min<qsizetype>(y.size(), keyCut));
    std::copy_n(x.data(), nx, into);
    std::copy_n(y.data(), ny, into + nx);
    return nx + ny;
  };
  const int na = fill(a, a1, a2);
  const int nb = fill(b, b1, b2);
  const qint64 rest = std::abs(qint64(la - na) - qint64(lb - nb));
  const double d = double(editDistance(a, na, b, nb) + rest) / double(std::max(la, lb));
  return float(std::min(1.0, d));
}

// The alignment: a table of costs over (corrected words i, heard words j), filled only in
// a band of columns per row, so a turn of thousands of words costs its length times the
// band's width.
enum Step : std::uint8_t { none, pair, added, dropped, split, joined };

struct Grid {
  int n = 0;
  int m = 0;
  std::vector<int> lo, hi;  // per row 0..n: the columns filled
  std::vector<size_t> offset;
  std::vector<float> cost;
  std::vector<Step> step;

  void shape() {
    offset.assign(size_t(n) + 1, 0);
    size_t total = 0;
    for (int i = 0; i <= n; ++i) {
      offset[size_t(i)] = total;
      total += size_t(hi[size_t(i)] - lo[size_t(i)] + 1);
    }
    cost.assign(total, std::numeric_limits<float>::infinity());
    step.assign(total, none);
  }
  bool inside(int i, int j) const { return i >= 0 && i <= n && j >= lo[size_t(i)] && j <= hi[size_t(i)]; }
  size_t cell(int i, int j) const { return offset[size_t(i)] + size_t(j - lo[size_t(i)]); }
  float at(int i, int j) const {
    return inside(i, j) ? cost[cell(i, j)] : std::numeric_limits<float>::infinity();
  }
};

// Pairing two words nothing alike costs a little less than adding one and removing the
// other (2), so a changed word takes the place of the word it replaces; a word like the
// one heard next to it ("well" beside "hello") still does not pull the pairs askew.
constexpr float pairScale = 1.8f;
// Joining or splitting a word costs a little more than pairing it, so it is chosen only
// where the letters show it; below this difference two words count as one.
constexpr float joinCost = 0.2f;
constexpr float joinLimit = 0.5f;
// How much nearer than either part alone the two together must come.
constexpr float joinMargin = 0.25f;

struct Aligner {
  const std::vector<QString>& said;   // keys of the corrected words
  const std::vector<QString>& heard;  // keys of the heard words
  const std::vector<int>& saidId;     // equal keys, equal ids
  const std::vector<int>& heardId;
  bool similarity;  // false: any two different words cost 1 (the first, rough pass)

  float pairCost(int i, int j) const {
    if (saidId[size_t(i)] == heardId[size_t(j)]) return 0;
    return similarity ? pairScale * difference(said[size_t(i)], {}, heard[size_t(j)], {}) : 1.0f;
  }
  // Two words (a1 a2) against one (b). Only where the two together are much nearer to it
  // than either alone: "a messenger" is an added word and "messenger", not a split.
  static float joinedCost(QStringView a1, QStringView a2, QStringView b) {
    constexpr float never = std::numeric_limits<float>::infinity();
    const qsizetype la = a1.size() + a2.size();
    if (2 * std::abs(la - b.size()) >= std::max(la, b.size())) return never;
    const float d = difference(a1, a2, b, {});
    if (d >= joinLimit) return never;
    if (std::min(difference(a1, {}, b, {}), difference(a2, {}, b, {})) < d + joinMargin) return never;
    return d + joinCost;
  }

  void fill(Grid& g) const {
    for (int i = 0; i <= g.n; ++i)
      for (int j = g.lo[size_t(i)]; j <= g.hi[size_t(i)]; ++j) {
        float best = i == 0 && j == 0 ? 0.0f : std::numeric_limits<float>::infinity();
        Step how = none;
        const auto consider = [&](float c, Step s) {
          if (c < best) {
            best = c;
            how = s;
          }
        };
        if (j > 0) consider(g.at(i, j - 1) + 1.0f, dropped);
        if (i > 0) consider(g.at(i - 1, j) + 1.0f, added);
        // Pairing wins a tie; its cost is reckoned only where it can win.
        if (i > 0 && j > 0 && g.at(i - 1, j - 1) <= best) {
          const float c = g.at(i - 1, j - 1) + pairCost(i - 1, j - 1);
          if (c <= best) {
            best = c;
            how = pair;
          }
        }
        if (similarity && i > 1 && j > 0 && g.at(i - 2, j - 1) < best)
          consider(g.at(i - 2, j - 1) + joinedCost(said[size_t(i - 2)], said[size_t(i - 1)], heard[size_t(j - 1)]),
                   split);
        if (similarity && i > 0 && j > 1 && g.at(i - 1, j - 2) < best)
          consider(g.at(i - 1, j - 2) + joinedCost(heard[size_t(j - 2)], heard[size_t(j - 1)], said[size_t(i - 1)]),
                   joined);
        const size_t c = g.cell(i, j);
        g.cost[c] = best;
        g.step[c] = how;
      }
  }
};

// The steps from (0, 0) to (n, m), in order.
std::vector<Step> pathOf(const Grid& g) {
  std::vector<Step> path;
  int i = g.n;
  int j = g.m;
  while (i > 0 || j > 0) {
    const Step s = g.step[g.cell(i, j)];
    path.push_back(s);
    switch (s) {
      case pair: --i, --j; break;
      case added: --i; break;
      case dropped: --j; break;
      case split: i -= 2, --j; break;
      case joined: --i, j -= 2; break;
      case none: return {};  // unreachable: every band reaches (n, m)
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Cells of the rough pass at most; a 1,000-word turn is filled whole.
constexpr qint64 roughCells = 1 << 20;
// Columns either side of the rough path that the fine pass looks at.
constexpr int fineWidth = 4;

std::vector<Step> align(const Aligner& rough, const Aligner& fine, int n, int m) {
  // Rough pass: word equality only, in a band along the diagonal wide enough for the
  // whole table when it is small.
  Grid g;
  g.n = n;
  g.m = m;
  const qint64 width = std::max<qint64>(16, roughCells / (2 * (qint64(n) + m + 1)));
  g.lo.resize(size_t(n) + 1);
  g.hi.resize(size_t(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const qint64 from = qint64(i) * m / n;
    const qint64 to = i == n ? m : (qint64(i + 1) * m + n - 1) / n;
    g.lo[size_t(i)] = int(std::max<qint64>(0, from - width));
    g.hi[size_t(i)] = int(std::min<qint64>(m, to + width));
  }
  g.shape();
  rough.fill(g);
  const std::vector<Step> roughPath = pathOf(g);

  // Fine pass: character similarity, joins and splits, near the rough path.
  Grid f;
  f.n = n;
  f.m = m;
  f.lo.assign(size_t(n) + 1, m);
  f.hi.assign(size_t(n) + 1, 0);
  int i = 0;
  int j = 0;
  const auto mark = [&] {
    f.lo[size_t(i)] = std::min(f.lo[size_t(i)], j);
    f.hi[size_t(i)] = std::max(f.hi[size_t(i)], j);
  };
  mark();
  for (const Step s : roughPath) {
    if (s == pair || s == added) ++i;
    if (s == pair || s == dropped) ++j;
    mark();
  }
  for (int r = 0; r <= n; ++r) {
    f.lo[size_t(r)] = std::max(0, f.lo[size_t(r)] - fineWidth);
    f.hi[size_t(r)] = std::min(m, f.hi[size_t(r)] + fineWidth);
  }
  f.shape();
  fine.fill(f);
  return pathOf(f);
}

// What a corrected word got from the alignment.
enum class Origin { added, changed, heard };

struct Placed {
  qint64 start = 0;
  qint64 end = 0;
  Origin origin = Origin::added;
  double probability = -1;
};

// Shares from .. to over words by their lengths; boundary k (0 .. count) of the result.
std::vector<qint64> shareByLength(qint64 from, qint64 to, const std::vector<qsizetype>& lengths) {
  qsizetype total = 0;
  for (const qsizetype l : lengths) total += std::max<qsizetype>(1, l);
  std::vector<qint64> bounds{from};
  qsizetype sum = 0;
  for (const qsizetype l : lengths) {
    sum += std::max<qsizetype>(1, l);
    bounds.push_back(from + roundHalfEven(double(to - from) * double(sum) / double(total)));
  }
  bounds.back() = to;
  return bounds;
}

// How far a boundary of an added word may move to a quiet frame.
constexpr qint64 quietReach = 150;

// The middle of the quietest frame within reach of estimate and inside low .. high, the
// nearest of equals; estimate itself when no frame there is quieter than its own.
qint64 quietestNear(const EnergyEnvelope& e, qint64 estimate, qint64 low, qint64 high) {
  const qint64 from = std::max(low, estimate - quietReach);
  const qint64 to = std::min(high, estimate + quietReach);
  if (from > to || e.frames.empty()) return estimate;
  const qint64 start = bounded(e.startMs);
  // Frames whose middle (start + 10 k + 5) lies in from .. to: at most 31 of them.
  const auto floorDiv = [](qint64 a, qint64 b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); };
  const qint64 kFrom = std::max<qint64>(0, -floorDiv(start + 5 - from, 10));
  const qint64 kTo = std::min<qint64>(qint64(e.frames.size()) - 1, floorDiv(to - start - 5, 10));
  // A boundary moves only to a frame quieter than its own.
  const qint64 own = floorDiv(estimate - start, 10);
  qint64 best = estimate;
  float quietest = own >= 0 && own < qint64(e.frames.size()) && !std::isnan(e.frames[size_t(own)])
                       ? e.frames[size_t(own)]
                       : std::numeric_limits<float>::infinity();
  qint64 nearest = 0;
  for (qint64 k = kFrom; k <= kTo; ++k) {
    const qint64 middle = start + 10 * k + 5;
    if (middle < from || middle > to) continue;
    const float v = e.frames[size_t(k)];
    if (std::isnan(v)) continue;
    const qint64 distance = std::abs(middle - estimate);
    if (v < quietest || (v == quietest && best != estimate && distance < nearest)) {
      quietest = v;
      best = middle;
      nearest = distance;
    }
  }
  return best;
}
}  // namespace

QStringList spokenTokens(const QString& text) {
  QStringList result;
  TextTokenCursor cursor(text);
  for (TextToken t; cursor.next(t);)
    if (t.spoken) result << text.mid(t.begin, t.length);
  return result;
}

std::vector<TextToken> textTokens(const QString& text) {
  std::vector<TextToken> result;
  TextTokenCursor cursor(text);
  for (TextToken t; cursor.next(t);) result.push_back(t);
  return result;
}

QVector<TimedWordSpan> timeWords(const QString& text, const QVector<TimedWord>& heardWords, const TurnTiming& turn) {
  const std::optional<qint64> turnStart = turn.startMs ? std::optional(bounded(*turn.startMs)) : std::nullopt;
  std::optional<qint64> turnEnd = turn.endMs ? std::optional(bounded(*turn.endMs)) : std::nullopt;
  if (turnStart && turnEnd && *turnEnd < *turnStart) turnEnd = turnStart;
  // Where time starts when nothing else says.
  const qint64 firstMs = turnStart ? *turnStart : std::min<qint64>(0, turnEnd.value_or(0));
  const auto inTurn = [&](qint64 ms) {
    if (turnStart) ms = std::max(ms, *turnStart);
    if (turnEnd) ms = std::min(ms, *turnEnd);
    return ms;
  };

  // A text that is the heard words as they were written, token for token (a turn nobody
  // corrected): each keeps its heard times, cut as below, with nothing to align.
  if (const std::vector<TextToken> tokens = textTokens(text); qsizetype(tokens.size()) == heardWords.size()) {
    QVector<TimedWordSpan> result;
    result.reserve(heardWords.size());
    qint64 lastStart = std::numeric_limits<qint64>::min();
    for (size_t k = 0; k < tokens.size(); ++k) {
      const TimedWord& w = heardWords[qsizetype(k)];
      if (!tokens[k].spoken || QStringView(text).mid(tokens[k].begin, tokens[k].length) != w.text) break;
      TimedWordSpan s;
      s.begin = tokens[k].begin;
      s.length = tokens[k].length;
      s.startMs = inTurn(std::max(bounded(w.startMs), lastStart));
      s.endMs = inTurn(std::max(bounded(w.endMs), s.startMs));
      lastStart = s.startMs;
      s.spoken = s.heard = true;
      s.probability = w.probability;
      result.push_back(s);
    }
    if (result.size() == heardWords.size()) return result;
  }

  // The heard words that are spoken, in order of time: none starts before the one before
  // it starts, none ends before it starts, all inside the turn. Two may overlap as the
  // recognizer gave them: a word left as heard keeps its times to the ms.
  std::vector<TimedWord> heard;
  std::vector<QString> heardKey;
  heard.reserve(size_t(heardWords.size()));
  qint64 lastStart = std::numeric_limits<qint64>::min();
  for (const TimedWord& w : heardWords) {
    if (isMark(w.text)) continue;
    QString key = keyOf(w.text);
    if (key.isEmpty()) continue;
    TimedWord t = w;
    t.startMs = inTurn(std::max(bounded(w.startMs), lastStart));
    t.endMs = inTurn(std::max(bounded(w.endMs), t.startMs));
    lastStart = t.startMs;
    heard.push_back(std::move(t));
    heardKey.push_back(std::move(key));
  }

  const std::vector<Token> tokens = tokensOf(text);
  std::vector<int> spokenToken;  // index in tokens of each spoken word
  std::vector<QString> saidKey;
  for (size_t t = 0; t < tokens.size(); ++t)
    if (!tokens[t].key.isEmpty()) {
      spokenToken.push_back(int(t));
      saidKey.push_back(tokens[t].key);
    }
  const int n = int(saidKey.size());
  const int m = int(heard.size());

  std::vector<Step> path;
  if (n > 0 && saidKey == heardKey) {
    // Every word as heard (most turns of a transcript): nothing aligns better than the diagonal.
    path.assign(size_t(n), pair);
  } else if (n > 0 && m > 0) {
    QHash<QString, int> ids;
    const auto idsOf = [&](const std::vector<QString>& keys) {
      std::vector<int> result;
      result.reserve(keys.size());
      for (const QString& k : keys) {
        auto it = ids.constFind(k);
        if (it == ids.constEnd()) it = ids.insert(k, int(ids.size()));
        result.push_back(*it);
      }
      return result;
    };
    const std::vector<int> saidId = idsOf(saidKey);
    const std::vector<int> heardId = idsOf(heardKey);
    path = align({saidKey, heardKey, saidId, heardId, false}, {saidKey, heardKey, saidId, heardId, true}, n, m);
  } else {
    path.assign(size_t(n), added);
    path.insert(path.end(), size_t(m), dropped);
  }

  // Words paired, split or joined take the heard times; the rest is settled below.
  std::vector<Placed> placed(static_cast<size_t>(n));
  std::vector<std::pair<qint64, qint64>> droppedBefore(size_t(n) + 1, {timeLimit, -timeLimit});
  {
    int i = 0;
    int j = 0;
    for (const Step s : path) {
      switch (s) {
        case pair: {
          const TimedWord& h = heard[size_t(j)];
          const bool same = saidKey[size_t(i)] == heardKey[size_t(j)];
          placed[size_t(i)] = {h.startMs, h.endMs, same ? Origin::heard : Origin::changed, same ? h.probability : -1};
          ++i, ++j;
          break;
        }
        case split: {
          const TimedWord& h = heard[size_t(j)];
          const std::vector<qint64> b = shareByLength(h.startMs, h.endMs, {saidKey[size_t(i)].size(), saidKey[size_t(i + 1)].size()});
          placed[size_t(i)] = {b[0], b[1], Origin::changed, -1};
          placed[size_t(i + 1)] = {b[1], b[2], Origin::changed, -1};
          i += 2, ++j;
          break;
        }
        case joined:
          placed[size_t(i)] = {heard[size_t(j)].startMs, heard[size_t(j + 1)].endMs, Origin::changed, -1};
          ++i, j += 2;
          break;
        case added:
          placed[size_t(i)].origin = Origin::added;
          ++i;
          break;
        case dropped: {
          auto& d = droppedBefore[size_t(i)];
          d.first = std::min(d.first, heard[size_t(j)].startMs);
          d.second = std::max(d.second, heard[size_t(j)].endMs);
          ++j;
          break;
        }
        case none: break;
      }
    }
  }

  // Between two placed words (or a turn's edge): added words share the pause, which holds
  // any removed heard words; without added words the removed time goes to changed words.
  int i = 0;
  while (i <= n) {
    const int left = i - 1;  // the placed word before, or -1
    int right = i;
    std::pair<qint64, qint64> gone = droppedBefore[size_t(i)];
    while (right < n && placed[size_t(right)].origin == Origin::added) {
      ++right;
      gone.first = std::min(gone.first, droppedBefore[size_t(right)].first);
      gone.second = std::max(gone.second, droppedBefore[size_t(right)].second);
    }
    // right: the placed word after, or n
    Placed* before = left >= 0 ? &placed[size_t(left)] : nullptr;
    Placed* after = right < n ? &placed[size_t(right)] : nullptr;
    const bool anyGone = gone.first <= gone.second;
    if (right > i) {
      qint64 from = before ? before->end : turnStart ? *turnStart : anyGone ? gone.first : after ? after->start : firstMs;
      qint64 to = after ? after->start : turnEnd ? *turnEnd : anyGone ? gone.second : from;
      if (after) from = std::min(from, to);
      to = std::max(from, to);
      std::vector<qsizetype> lengths;
      for (int k = i; k < right; ++k) lengths.push_back(saidKey[size_t(k)].size());
      std::vector<qint64> b = shareByLength(from, to, lengths);
      if (turn.envelope) {
        std::vector<qint64> moved = b;
        for (size_t k = 0; k < b.size(); ++k) {
          const qint64 low = k == 0 ? from : moved[k - 1];
          const qint64 high = k + 1 < b.size() ? std::max(low, b[k + 1]) : to;
          moved[k] = std::clamp(quietestNear(*turn.envelope, b[k], low, high), low, high);
        }
        b = moved;
      }
      for (int k = i; k < right; ++k) {
        placed[size_t(k)].start = b[size_t(k - i)];
        placed[size_t(k)].end = b[size_t(k - i + 1)];
      }
    } else if (anyGone) {
      const bool moveBefore = before && before->origin == Origin::changed;
      const bool moveAfter = after && after->origin == Origin::changed;
      if (moveBefore && moveAfter) {
        const qint64 middle = gone.first + (gone.second - gone.first) / 2;
        before->end = std::max(before->end, std::min(middle, after->start));
        after->start = std::min(after->start, std::max(middle, before->end));
      } else if (moveBefore) {
        before->end = std::max(before->end, after ? std::min(gone.second, after->start) : gone.second);
      } else if (moveAfter) {
        after->start = std::min(after->start, before ? std::max(gone.first, before->end) : gone.first);
      }
    }
    i = right + 1;
  }

  // A word split from a heard word can end up starting after the next heard word where the
  // two overlap: starts never go back all the same.
  for (int k = 1; k < n; ++k) {
    Placed& p = placed[size_t(k)];
    p.start = std::max(p.start, placed[size_t(k - 1)].start);
    p.end = std::max(p.end, p.start);
  }

  // Every token in text order; a token that is not spoken takes no time: it stands where
  // the pause it is in starts.
  QVector<TimedWordSpan> result;
  result.reserve(qsizetype(tokens.size()));
  int next = 0;  // the spoken word at or after the token
  for (size_t t = 0; t < tokens.size(); ++t) {
    TimedWordSpan s;
    s.begin = tokens[t].begin;
    s.length = tokens[t].length;
    if (next < n && spokenToken[size_t(next)] == int(t)) {
      const Placed& p = placed[size_t(next)];
      s.startMs = p.start;
      s.endMs = p.end;
      s.spoken = true;
      s.heard = p.origin == Origin::heard;
      s.probability = p.probability;
      ++next;
    } else {
      s.startMs = next > 0 ? placed[size_t(next - 1)].end : turnStart ? *turnStart : next < n ? placed[size_t(next)].start : firstMs;
      // Between two heard words that overlap there is no pause: it stands where the next starts.
      if (next > 0 && next < n) s.startMs = std::min(s.startMs, placed[size_t(next)].start);
      s.endMs = s.startMs;
    }
    result.push_back(s);
  }
  return result;
}
