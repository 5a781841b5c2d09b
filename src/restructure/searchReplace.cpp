// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/searchReplace.h"

#include <QStringList>

#include <set>

#include "transcript/transcriptDocument.h"

namespace {
bool isScheiding(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('!') || c == QLatin1Char(',') || c == QLatin1Char('.') ||
         c == QLatin1Char('?');
}

// Replaces every whole-word occurrence of zoek in tekst, left to right; the search goes
// on behind each inserted replacement. Returns the number of replacements.
int vervangHeleWoorden(QString& tekst, const QString& zoek, const QString& vervang) {
  if (zoek.isEmpty()) return 0;
  // The text after the replacements is built as we go: uit holds what precedes
  // position klaar of the original, so the character before an occurrence at klaar is
  // the last one of uit.
  QString uit;
  qsizetype klaar = 0;
  qsizetype vanaf = 0;
  int aantal = 0;
  for (;;) {
    const qsizetype p = tekst.indexOf(zoek, vanaf, Qt::CaseSensitive);
    if (p < 0) break;
    const qsizetype na = p + zoek.size();
    const bool begin = p > klaar ? isScheiding(tekst.at(p - 1)) : (uit.isEmpty() || isScheiding(uit.back()));
    const bool eind = na == tekst.size() || isScheiding(tekst.at(na));
    if (begin && eind) {
      uit += QStringView(tekst).mid(klaar, p - klaar);
      uit += vervang;
      klaar = vanaf = na;
      ++aantal;
    } else {
      vanaf = p + 1;
    }
  }
  if (aantal > 0) {
    uit += QStringView(tekst).mid(klaar);
    tekst = uit;
  }
  return aantal;
}
}  // namespace

ReplaceResult searchReplace(TranscriptDocument& doc, const QString& wZoek, const QString& wVervang) {
  std::set<QString> vind;  // turn keys, sorted as text, without duplicates
  int aantal = 0;
  const int n = doc.dialogue().count();
  for (int i = 0; i < n; ++i) {
    const XmlTranscription transcriptie = doc.dialogue().turn(i).transcription();
    QString tekst = transcriptie.utterance();
    const int hier = vervangHeleWoorden(tekst, wZoek, wVervang);
    if (hier == 0) continue;
    aantal += hier;
    vind.insert(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    transcriptie.setUtterance(tekst);
  }
  QStringList nummers;
  for (const QString& sleutel : vind) {
    qsizetype nul = 0;
    while (nul < sleutel.size() - 1 && sleutel.at(nul) == QLatin1Char('0')) ++nul;
    nummers << sleutel.mid(nul);
  }
  return {aantal, nummers.join(QStringLiteral(", "))};
}
