// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/cueShaping.h"

#include <algorithm>

#include "common/errors.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

namespace {
const QString kStreep = QStringLiteral(" - ");

// Collapses every run of blanks to one blank; other white space stays.
QString enkeleSpaties(const QString& tekst) {
  if (!tekst.contains(QLatin1String("  "))) return tekst;
  QString uit;
  uit.reserve(tekst.size());
  bool vorigeBlank = false;
  for (const QChar c : tekst) {
    const bool blank = c == QLatin1Char(' ');
    if (!(blank && vorigeBlank)) uit += c;
    vorigeBlank = blank;
  }
  return uit;
}

// "<v " + the name behind the first " - " (or the whole text) + ">". A name is any
// text the user or the recognizer gave, so it is escaped: a ">" would end the tag, and
// a line break would end the cue.
QString stemLabel(const QString& spreker) {
  const qsizetype streep = spreker.indexOf(kStreep);
  const QString naam = streep >= 0 ? trimText(spreker.mid(streep + kStreep.size())) : spreker;
  return QStringLiteral("<v ") + voiceAnnotation(naam) + QLatin1Char('>');
}

// The pieces uit[eerste..] of one cue start where their first words start (the first at
// the cue's start) and end where the next begins; only when every piece has a word.
void stukkenOpWoorden(Cues& uit, size_t eerste, qint64 st0, qint64 et0) {
  for (size_t k = eerste; k < uit.size(); ++k)
    if (uit[k].wordStarts.empty()) return;
  const qint64 grens = std::max(st0, et0);
  qint64 vorige = st0;
  for (size_t k = eerste; k < uit.size(); ++k) {
    uit[k].start = k == eerste ? st0 : std::clamp(uit[k].wordStarts.front(), vorige, grens);
    vorige = uit[k].start;
  }
  for (size_t k = eerste; k < uit.size(); ++k) uit[k].end = k + 1 < uit.size() ? uit[k + 1].start : et0;
}
// The blank nearest position p (from 1, the right one on a tie) outside a voice tag: a
// tag cut over two lines or two cues would be shown as text. 0 when there is none.
qint32 blankOutsideTags(const QString& s, qint32 p) {
  const qint32 k = nearestBlankRightOnTie(s, p);
  if (k == 0 || !s.contains(QLatin1String("<v "))) return k;
  std::vector<bool> inTag(size_t(s.size()), false);
  for (qsizetype open = s.indexOf(QLatin1String("<v ")); open >= 0; open = s.indexOf(QLatin1String("<v "), open + 1)) {
    const qsizetype close = s.indexOf(QLatin1Char('>'), open);
    if (close < 0) break;
    for (qsizetype i = open; i <= close; ++i) inTag[size_t(i)] = true;
  }
  const qint32 n = qint32(s.size());
  for (qint32 i = 0; p + i <= n || p - i >= 1; ++i)
    for (const qint32 q : {p + i, p - i})
      if (q >= 1 && q <= n && s[q - 1] == QLatin1Char(' ') && !inTag[size_t(q - 1)]) return q;
  return 0;
}
}  // namespace

QString escapedForCue(QStringView tekst) {
  QString uit;
  uit.reserve(tekst.size());
  for (const QChar c : tekst) {
    if (c == QLatin1Char('&'))
      uit += QLatin1String("&amp;");
    else if (c == QLatin1Char('<'))
      uit += QLatin1String("&lt;");
    else if (c == QLatin1Char('>'))
      uit += QLatin1String("&gt;");
    else
      uit += c;
  }
  return uit;
}

qsizetype spokenWordCount(QStringView text) {
  qsizetype n = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text.mid(i).startsWith(QLatin1String("<v "))) {
      const qsizetype eind = text.indexOf(QLatin1Char('>'), i);
      if (eind > 0) {
        i = eind + 1;
        continue;
      }
    }
    if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('|')) {
      ++i;
      continue;
    }
    bool gesproken = false;
    while (i < text.size() && text[i] != QLatin1Char(' ') && text[i] != QLatin1Char('|')) gesproken |= text[i++].isLetterOrNumber();
    if (gesproken) ++n;
  }
  return n;
}

QString voiceAnnotation(const QString& naam) {
  QString opEenRegel = naam;
  for (QChar& c : opEenRegel)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  return escapedForCue(opEenRegel);
}

QString breakLine(const QString& s, float maxLineLength) {
  if (s.size() <= maxLineLength) return s;
  const qint32 k = blankOutsideTags(s, qint32(roundHalfEven(s.size() / 2.0)));
  if (k == 0) return s;  // one long word or a web address is not cut
  QString uit = s;
  uit[k - 1] = QLatin1Char('|');
  return uit;
}

void voiceTagSpeakers(Cues& cues) {
  for (Cue& cue : cues) {
    cue.speaker = stemLabel(cue.speaker);
    QString& t = cue.text;
    for (;;) {
      const qsizetype open = t.indexOf(QLatin1String("[SP"));
      if (open < 0) break;
      // A "]" before the first mark ends the rewriting of this text.
      const qsizetype dicht = t.indexOf(QLatin1Char(']'));
      if (dicht < open) break;
      const QString binnen = trimText(t.mid(open + 1, dicht - open - 1));
      t = trimText(t.left(open) + QLatin1Char(' ') + stemLabel(binnen) + QLatin1Char(' ') +
                    t.mid(dicht + 1));
    }
    t = trimText(t);
  }
}

void shapeCues(Cues& cues, const CueRules& rules) {
  const qsizetype n = qsizetype(cues.size());
  const float maxCueLength = rules.maxCueLength;
  const auto breakLine = [&rules](const QString& s) { return ::breakLine(s, rules.maxLineLength); };

  for (Cue& cue : cues) {
    QString& t = cue.text;
    for (;;) {
      const qsizetype open = t.indexOf(QLatin1Char('['));
      if (open < 0) break;
      const qsizetype dicht = t.indexOf(QLatin1Char(']'));
      if (dicht < open) break;
      t = trimText(t.left(open) + QLatin1Char(' ') + t.mid(dicht + 1));
    }
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t = trimText(enkeleSpaties(t));
  }

  // The pieces go into a new array: inserting into the old one would make a
  // transcript with many long turns quadratic.
  Cues uit;
  uit.reserve(size_t(n) + size_t(n) / 4);
  for (qsizetype a = 0; a < n; ++a) {
    Cue& cue = cues[size_t(a)];
    const qsizetype lengte = cue.text.size();
    if (lengte <= maxCueLength) {
      cue.text = breakLine(cue.text);
      uit.push_back(std::move(cue));
      continue;
    }
    const size_t eersteStuk = uit.size();
    std::vector<qint64> starts = std::move(cue.wordStarts);
    const bool opWoorden = !starts.empty() && qsizetype(starts.size()) == spokenWordCount(cue.text);
    size_t woord = 0;
    const auto neemWoorden = [&](Cue& stuk) {
      if (!opWoorden) return;
      const size_t tot = std::min(starts.size(), woord + size_t(spokenWordCount(stuk.text)));
      stuk.wordStarts.assign(starts.begin() + qsizetype(woord), starts.begin() + qsizetype(tot));
      woord = tot;
    };
    const qint64 c = qint64(double(lengte) / double(maxCueLength)) + 1;
    const qint64 st0 = cue.start;
    const qint64 et0 = cue.end;
    // A reversed span gives pieces of no length rather than pieces that end before
    // they start; piece ends stay within the cue.
    const qint64 d = std::max<qint64>(0, roundHalfEven(double(et0 - st0) / double(c)));
    const qint64 grens = std::max(st0, et0);
    QString rest = cue.text;
    qint64 laatsteStart = et0 - d;
    for (qint64 k = 1; k < c; ++k) {
      const qint32 e = qint32(roundHalfEven(double(rest.size()) / double(c - k + 1)));
      const qint32 f = blankOutsideTags(rest, e);
      if (f == 0) {
        // No blank left to cut at: the rest stays whole and fills the remaining time.
        laatsteStart = std::min(st0 + (k - 1) * d, grens);
        break;
      }
      Cue stuk;
      stuk.id = -1;
      stuk.start = std::min(st0 + (k - 1) * d, grens);
      stuk.end = std::min(st0 + k * d, grens);
      stuk.text = breakLine(rest.left(f - 1));
      stuk.speaker = cue.speaker;
      neemWoorden(stuk);
      uit.push_back(std::move(stuk));
      rest = rest.mid(f);
    }
    cue.start = laatsteStart;
    cue.text = breakLine(rest);
    neemWoorden(cue);
    uit.push_back(std::move(cue));
    if (opWoorden) stukkenOpWoorden(uit, eersteStuk, st0, et0);
  }
  cues = std::move(uit);

  for (size_t i = 0; i < cues.size(); ++i) cues[i].id = qint32(i + 1);
}

void mendOverlaps(Cues& cues) {
  const qsizetype n = qsizetype(cues.size());
  for (Cue& cue : cues)
    if (cue.end < cue.start) cue.end = cue.start;
  for (qsizetype i = 0; i + 1 < n; ++i) {
    Cue& a = cues[size_t(i)];
    Cue& b = cues[size_t(i + 1)];
    if (a.end <= b.start) continue;
    // cues out of time order have no common point; moving them would invert one.
    if (a.start > b.end) continue;
    // The midpoint, kept where neither cue ends before it starts (a cue lying
    // inside its predecessor would otherwise be turned around).
    const qint64 m = std::clamp(roundHalfEven((double(a.end) + double(b.start)) / 2.0), a.start, b.end);
    a.end = m;
    b.start = m;
  }
}
