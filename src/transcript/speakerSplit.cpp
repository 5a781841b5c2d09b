// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/speakerSplit.h"

#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

// Walks the text from left to right: each known mark closes the piece before it and names the
// speaker of the next, and the rest becomes the last piece, so even empty text gives one.
// shareTimes needs these finished texts, as their lengths set the shares; turnPieces runs the two
// in that order.
std::vector<TurnPiece> splitAtSpeakers(const QString& sprekerId, const QString& tekst,
                                       const QStringList& sprekerMarks) {
  std::vector<TurnPiece> tussenTurns;
  QString t = normaliseBlanks(tekst);
  QString spreker = sprekerId;
  qint32 stuk = 1;
  qsizetype zoekVanaf = 0;
  for (;;) {
    const qsizetype open = t.indexOf(QLatin1Char('['), zoekVanaf);
    if (open < 0) break;
    const qsizetype dicht = t.indexOf(QLatin1Char(']'), open);
    if (dicht < 0) break;
    const QString kandidaat = t.mid(open, dicht - open + 1);
    if (!sprekerMarks.contains(kandidaat, Qt::CaseInsensitive)) {
      // An unknown bracketed text stays in the piece; the search goes on from its closing bracket.
      zoekVanaf = dicht;
      continue;
    }
    // A mark at the very start leaves an empty first piece under the turn's own speaker.
    tussenTurns.push_back({stuk, 0, 0, spreker, trimText(t.left(open))});
    spreker = kandidaat;
    t = t.mid(dicht + 1);
    ++stuk;
    zoekVanaf = 0;
  }
  tussenTurns.push_back({stuk, 0, 0, spreker, trimText(t)});
  return tussenTurns;
}

int shareTimes(std::vector<TurnPiece>& tussenTurns, qint64 begin, qint64 eind) {
  qint64 totaal = 0;
  for (const TurnPiece& r : tussenTurns) totaal += r.Tekst.size();
  const int n = static_cast<int>(tussenTurns.size());
  if (n == 0) return 0;
  // Pieces without text (only marks) get equal shares, so times stay in order.
  const bool gelijk = totaal == 0;
  // Texts of 2 and 6 characters over 0..1000 ms give 125 ms each character: 0..250 and 250..1000.
  const double r = gelijk ? double(eind - begin) / n : double(eind - begin) / double(totaal);
  qint64 c = begin;
  for (TurnPiece& stukje : tussenTurns) {
    stukje.st = c;
    c += roundHalfEven(r * (gelijk ? 1.0 : double(stukje.Tekst.size())));
    stukje.et = c;
  }
  // Rounding can miss the end: three equal pieces over 100 ms add up to 99, so the last one is
  // stretched to 100.
  tussenTurns.back().et = eind;
  return n;
}

std::vector<TurnPiece> turnPieces(const QString& sprekerId, const QString& tekst, qint64 begin,
                                      qint64 eind, const QStringList& sprekerMarks) {
  std::vector<TurnPiece> stukken = splitAtSpeakers(sprekerId, tekst, sprekerMarks);
  shareTimes(stukken, begin, eind);
  return stukken;
}
