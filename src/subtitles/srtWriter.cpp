#include "subtitles/srtWriter.h"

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

QString voiceAnnotation(const QString& naam) {
  QString opEenRegel = naam;
  for (QChar& c : opEenRegel)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  return escapedForCue(opEenRegel);
}

namespace {
qsizetype geldigeCues(const SubtitleWriter& s) {
  return std::min<qsizetype>(s.cueCount, qsizetype(s.cues.size()));
}
}  // namespace

void SubtitleWriter::setCueCount(qint32 n) {
  if (n < 0) throw IndexError(QStringLiteral("A cue list cannot hold %1 cues").arg(n));
  cues.resize(size_t(n));
  cueCount = n;
}

QString SubtitleWriter::breakLine(const QString& s) const {
  if (s.size() <= maxLineLength) return s;
  const qint32 k = nearestBlankRightOnTie(s, qint32(roundHalfEven(s.size() / 2.0)));
  if (k == 0) return s;  // one long word or a web address is not cut
  QString uit = s;
  uit[k - 1] = QLatin1Char('|');
  return uit;
}

void SubtitleWriter::voiceTagSpeakers() {
  const qsizetype n = geldigeCues(*this);
  for (qsizetype i = 0; i < n; ++i) {
    Cue& cue = cues[size_t(i)];
    cue.sp = stemLabel(cue.sp);
    QString& t = cue.T;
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

void SubtitleWriter::shapeCues() {
  const qsizetype n = geldigeCues(*this);

  for (qsizetype i = 0; i < n; ++i) {
    QString& t = cues[size_t(i)].T;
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
  std::vector<Cue> uit;
  uit.reserve(size_t(n) + size_t(n) / 4);
  for (qsizetype a = 0; a < n; ++a) {
    Cue& cue = cues[size_t(a)];
    const qsizetype lengte = cue.T.size();
    if (lengte <= maxCueLength) {
      cue.T = breakLine(cue.T);
      uit.push_back(std::move(cue));
      continue;
    }
    const qint64 c = qint64(double(lengte) / double(maxCueLength)) + 1;
    const qint64 st0 = cue.st;
    const qint64 et0 = cue.et;
    // A reversed span gives pieces of no length rather than pieces that end before
    // they start; piece ends stay within the cue.
    const qint64 d = std::max<qint64>(0, roundHalfEven(double(et0 - st0) / double(c)));
    const qint64 grens = std::max(st0, et0);
    QString rest = cue.T;
    qint64 laatsteStart = et0 - d;
    for (qint64 k = 1; k < c; ++k) {
      const qint32 e = qint32(roundHalfEven(double(rest.size()) / double(c - k + 1)));
      const qint32 f = nearestBlankRightOnTie(rest, e);
      if (f == 0) {
        // No blank left to cut at: the rest stays whole and fills the remaining time.
        laatsteStart = std::min(st0 + (k - 1) * d, grens);
        break;
      }
      Cue stuk;
      stuk.id = -1;
      stuk.st = std::min(st0 + (k - 1) * d, grens);
      stuk.et = std::min(st0 + k * d, grens);
      stuk.T = breakLine(rest.left(f - 1));
      stuk.sp = cue.sp;
      uit.push_back(std::move(stuk));
      rest = rest.mid(f);
    }
    cue.st = laatsteStart;
    cue.T = breakLine(rest);
    uit.push_back(std::move(cue));
  }
  cues = std::move(uit);
  cueCount = qint32(cues.size());

  for (size_t i = 0; i < cues.size(); ++i) cues[i].id = qint32(i + 1);
}

void SubtitleWriter::mendOverlaps() {
  const qsizetype n = geldigeCues(*this);
  for (qsizetype i = 0; i < n; ++i) {
    Cue& cue = cues[size_t(i)];
    if (cue.et < cue.st) cue.et = cue.st;
  }
  for (qsizetype i = 0; i + 1 < n; ++i) {
    Cue& a = cues[size_t(i)];
    Cue& b = cues[size_t(i + 1)];
    if (a.et <= b.st) continue;
    // cues out of time order have no common point; moving them would invert one.
    if (a.st > b.et) continue;
    // The midpoint, kept where neither cue ends before it starts (a cue lying
    // inside its predecessor would otherwise be turned around).
    const qint64 m = std::clamp(roundHalfEven((double(a.et) + double(b.st)) / 2.0), a.st, b.et);
    a.et = m;
    b.st = m;
  }
}

void SubtitleWriter::renderSrt() {
  mendOverlaps();
  lines.clear();
  const qsizetype n = geldigeCues(*this);
  lines.reserve(n * 5);
  for (qsizetype i = 0; i < n; ++i) {
    const Cue& cue = cues[size_t(i)];
    lines.append(QString::number(i + 1));
    lines.append(msToTimeCode(cue.st) + QStringLiteral(" --> ") + msToTimeCode(cue.et));
    const QString tekst = cue.sp.isEmpty() ? cue.T : trimText(cue.sp + QLatin1Char('|') + cue.T);
    lines.append(tekst.split(QLatin1Char('|')));
    lines.append(QString());
  }
}
