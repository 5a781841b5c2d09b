#include "transcript/speakerSplit.h"

#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

std::vector<TTurnRec> splitsOpSprekers(const QString& sprekerId, const QString& tekst,
                                       const QStringList& sprekerMarks) {
  std::vector<TTurnRec> tussenTurns;
  QString t = normaliseerSpaties(tekst);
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
      zoekVanaf = dicht;
      continue;
    }
    tussenTurns.push_back({stuk, 0, 0, spreker, trimTekst(t.left(open))});
    spreker = kandidaat;
    t = t.mid(dicht + 1);
    ++stuk;
    zoekVanaf = 0;
  }
  tussenTurns.push_back({stuk, 0, 0, spreker, trimTekst(t)});
  return tussenTurns;
}

int verdeelTijden(std::vector<TTurnRec>& tussenTurns, qint64 begin, qint64 eind) {
  qint64 totaal = 0;
  for (const TTurnRec& r : tussenTurns) totaal += r.Tekst.size();
  const int n = static_cast<int>(tussenTurns.size());
  if (n == 0) return 0;
  // Pieces without text (only marks) get equal shares, so times stay in order.
  const bool gelijk = totaal == 0;
  const double r = gelijk ? double(eind - begin) / n : double(eind - begin) / double(totaal);
  qint64 c = begin;
  for (TTurnRec& stukje : tussenTurns) {
    stukje.st = c;
    c += rondAf(r * (gelijk ? 1.0 : double(stukje.Tekst.size())));
    stukje.et = c;
  }
  tussenTurns.back().et = eind;
  return n;
}

std::vector<TTurnRec> maakTussenTurns(const QString& sprekerId, const QString& tekst, qint64 begin,
                                      qint64 eind, const QStringList& sprekerMarks) {
  std::vector<TTurnRec> stukken = splitsOpSprekers(sprekerId, tekst, sprekerMarks);
  verdeelTijden(stukken, begin, eind);
  return stukken;
}
