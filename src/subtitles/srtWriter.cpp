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
  const QString naam = streep >= 0 ? trimTekst(spreker.mid(streep + kStreep.size())) : spreker;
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
qsizetype geldigeCues(const TSrtWriter& s) {
  return std::min<qsizetype>(s.aantalCues, qsizetype(s.Cues.size()));
}
}  // namespace

void TSrtWriter::maakRecords(qint32 n) {
  if (n < 0) throw IndexError(QStringLiteral("A cue list cannot hold %1 cues").arg(n));
  Cues.resize(size_t(n));
  aantalCues = n;
}

QString TSrtWriter::breekRegel(const QString& s) const {
  if (s.size() <= maxRGlengte) return s;
  const qint32 k = nearestBlankRightOnTie(s, qint32(rondAf(s.size() / 2.0)));
  if (k == 0) return s;  // one long word or a web address is not cut
  QString uit = s;
  uit[k - 1] = QLatin1Char('|');
  return uit;
}

void TSrtWriter::herschrijfSprekers() {
  const qsizetype n = geldigeCues(*this);
  for (qsizetype i = 0; i < n; ++i) {
    TCue& cue = Cues[size_t(i)];
    cue.sp = stemLabel(cue.sp);
    QString& t = cue.T;
    for (;;) {
      const qsizetype open = t.indexOf(QLatin1String("[SP"));
      if (open < 0) break;
      // A "]" before the first mark ends the rewriting of this text.
      const qsizetype dicht = t.indexOf(QLatin1Char(']'));
      if (dicht < open) break;
      const QString binnen = trimTekst(t.mid(open + 1, dicht - open - 1));
      t = trimTekst(t.left(open) + QLatin1Char(' ') + stemLabel(binnen) + QLatin1Char(' ') +
                    t.mid(dicht + 1));
    }
    t = trimTekst(t);
  }
}

void TSrtWriter::maakMooi() {
  const qsizetype n = geldigeCues(*this);

  for (qsizetype i = 0; i < n; ++i) {
    QString& t = Cues[size_t(i)].T;
    for (;;) {
      const qsizetype open = t.indexOf(QLatin1Char('['));
      if (open < 0) break;
      const qsizetype dicht = t.indexOf(QLatin1Char(']'));
      if (dicht < open) break;
      t = trimTekst(t.left(open) + QLatin1Char(' ') + t.mid(dicht + 1));
    }
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t = trimTekst(enkeleSpaties(t));
  }

  // The pieces go into a new array: inserting into the old one would make a
  // transcript with many long turns quadratic.
  std::vector<TCue> uit;
  uit.reserve(size_t(n) + size_t(n) / 4);
  for (qsizetype a = 0; a < n; ++a) {
    TCue& cue = Cues[size_t(a)];
    const qsizetype lengte = cue.T.size();
    if (lengte <= maxSTlengte) {
      cue.T = breekRegel(cue.T);
      uit.push_back(std::move(cue));
      continue;
    }
    const qint64 c = qint64(double(lengte) / double(maxSTlengte)) + 1;
    const qint64 st0 = cue.st;
    const qint64 et0 = cue.et;
    // A reversed span gives pieces of no length rather than pieces that end before
    // they start; piece ends stay within the cue.
    const qint64 d = std::max<qint64>(0, rondAf(double(et0 - st0) / double(c)));
    const qint64 grens = std::max(st0, et0);
    QString rest = cue.T;
    qint64 laatsteStart = et0 - d;
    for (qint64 k = 1; k < c; ++k) {
      const qint32 e = qint32(rondAf(double(rest.size()) / double(c - k + 1)));
      const qint32 f = nearestBlankRightOnTie(rest, e);
      if (f == 0) {
        // No blank left to cut at: the rest stays whole and fills the remaining time.
        laatsteStart = std::min(st0 + (k - 1) * d, grens);
        break;
      }
      TCue stuk;
      stuk.id = -1;
      stuk.st = std::min(st0 + (k - 1) * d, grens);
      stuk.et = std::min(st0 + k * d, grens);
      stuk.T = breekRegel(rest.left(f - 1));
      stuk.sp = cue.sp;
      uit.push_back(std::move(stuk));
      rest = rest.mid(f);
    }
    cue.st = laatsteStart;
    cue.T = breekRegel(rest);
    uit.push_back(std::move(cue));
  }
  Cues = std::move(uit);
  aantalCues = qint32(Cues.size());

  for (size_t i = 0; i < Cues.size(); ++i) Cues[i].id = qint32(i + 1);
}

void TSrtWriter::herstelOverlap() {
  const qsizetype n = geldigeCues(*this);
  for (qsizetype i = 0; i < n; ++i) {
    TCue& cue = Cues[size_t(i)];
    if (cue.et < cue.st) cue.et = cue.st;
  }
  for (qsizetype i = 0; i + 1 < n; ++i) {
    TCue& a = Cues[size_t(i)];
    TCue& b = Cues[size_t(i + 1)];
    if (a.et <= b.st) continue;
    // Cues out of time order have no common point; moving them would invert one.
    if (a.st > b.et) continue;
    // The midpoint, kept where neither cue ends before it starts (a cue lying
    // inside its predecessor would otherwise be turned around).
    const qint64 m = std::clamp(rondAf((double(a.et) + double(b.st)) / 2.0), a.st, b.et);
    a.et = m;
    b.st = m;
  }
}

void TSrtWriter::schrijfSRTResultaat() {
  herstelOverlap();
  deRegels.clear();
  const qsizetype n = geldigeCues(*this);
  deRegels.reserve(n * 5);
  for (qsizetype i = 0; i < n; ++i) {
    const TCue& cue = Cues[size_t(i)];
    deRegels.append(QString::number(i + 1));
    deRegels.append(msNaarTijdcode(cue.st) + QStringLiteral(" --> ") + msNaarTijdcode(cue.et));
    const QString tekst = cue.sp.isEmpty() ? cue.T : trimTekst(cue.sp + QLatin1Char('|') + cue.T);
    deRegels.append(tekst.split(QLatin1Char('|')));
    deRegels.append(QString());
  }
}
