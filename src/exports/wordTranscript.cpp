// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/wordTranscript.h"

#include "common/errors.h"
#include "subtitles/lineFile.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace {
bool isTijdRegel(const QString& r) { return r.startsWith(QLatin1String("[StartTime:")); }
bool isEindRegel(const QString& r) { return r.startsWith(QLatin1String("[EndTime:")); }
// The FA export's speaker line, whatever the label's form: the speaker table's codes
// ("SP_1 - Jan"), the recognizer's ("SPEAKER_00") or placeholders ("A").
bool isSprekerRegel(const QString& r) {
  return r.startsWith(QLatin1String("[Speaker: ")) && r.endsWith(QLatin1Char(']'));
}

// An FA text written before marks lost their brackets in the export holds
// "[Speaker: [SP_2 - Piet]]"; it reads as "[Speaker: SP_2 - Piet]".
QString zonderMarkHaken(const QString& r) {
  static const QLatin1String kMarkRegel("[Speaker: [");
  if (!r.startsWith(kMarkRegel) || !r.endsWith(QLatin1String("]]"))) return r;
  return QStringLiteral("[Speaker: ") + r.mid(kMarkRegel.size(), r.size() - kMarkRegel.size() - 1);
}
bool isTekstZonderHaak(const QString& r) { return !r.startsWith(QLatin1Char('[')); }

// Every step builds a new list in one pass, so the whole stays linear.
QStringList blokken(const QStringList& regels) {
  QStringList zonderEind;
  zonderEind.reserve(regels.size());
  for (const QString& r : regels)
    if (!isEindRegel(r)) zonderEind.append(zonderMarkHaken(r));

  // A speaker mark at the start of a turn's text replaces the turn's own speaker.
  QStringList sprekers;
  sprekers.reserve(zonderEind.size());
  for (qsizetype i = 0; i < zonderEind.size(); ++i)
    if (!(isSprekerRegel(zonderEind[i]) && i + 1 < zonderEind.size() && isSprekerRegel(zonderEind[i + 1])))
      sprekers.append(zonderEind[i]);

  // The same speaker again continues the block: its speaker line goes, and so does the
  // time line right before it.
  QStringList uit;
  uit.reserve(sprekers.size());
  QString laatsteSpreker;
  bool heeftSpreker = false;
  for (const QString& r : sprekers) {
    if (isSprekerRegel(r)) {
      if (heeftSpreker && r == laatsteSpreker) {
        if (!uit.isEmpty() && isTijdRegel(uit.last())) uit.removeLast();
        continue;
      }
      laatsteSpreker = r;
      heeftSpreker = true;
    }
    uit.append(r);
  }

  // The texts of a block become one paragraph.
  QStringList alinea;
  alinea.reserve(uit.size());
  for (const QString& r : uit) {
    if (r.isEmpty()) continue;
    if (!alinea.isEmpty() && isTekstZonderHaak(r) && isTekstZonderHaak(alinea.last()))
      alinea.last() += QLatin1Char(' ') + r;
    else
      alinea.append(r);
  }
  return alinea;
}

QString tijdRegel(const QString& r) {
  const QString na = trimText(r.mid(r.indexOf(QLatin1Char(':')) + 1));
  const QString getal = trimText(na.left(std::max<qsizetype>(0, na.size() - 3)));  // without "ms]"
  bool ok = false;
  const qint64 ms = getal.toLongLong(&ok, 10);
  if (!ok) throw ConversionError(QStringLiteral("'%1' is not a time in whole milliseconds").arg(r));
  return QLatin1Char('\t') + msToTimeCode(ms).left(8);
}

// The speaker's name, or its label when it has none: "[Speaker: SP_1 - Jan]" gives
// "Jan", "[Speaker: SPEAKER_01]" gives "SPEAKER_01".
QString sprekerNaam(const QString& r) {
  static const QLatin1String kBegin("[Speaker: ");
  const QString label = r.mid(kBegin.size(), r.size() - kBegin.size() - 1);
  const qsizetype streep = label.indexOf(QLatin1String(" - "));
  if (streep < 0) return trimText(label);
  const QString naam = trimText(label.mid(streep + 3));
  return naam.isEmpty() ? trimText(label.left(streep)) : naam;
}
}  // namespace

void makeWordTranscript(const QStringList& regels, const QString& fnWord, QStringList& uit) {
  const QStringList deWord = blokken(regels);
  // The title names the interview, not the file it is written to ("talk_word.txt").
  QString interview = fileNamePart(fnWord);
  if (const qsizetype punt = interview.lastIndexOf(QLatin1Char('.')); punt > 0) interview.truncate(punt);
  if (interview.endsWith(QLatin1String("_word"), Qt::CaseInsensitive)) interview.chop(5);
  uit = {QStringLiteral("Interview ") + interview,
         QString(),
         QStringLiteral("Metadata"),
         QStringLiteral("[Please add here relevant Metadata]"),
         QString(),
         QStringLiteral("Transcript"),
         QString()};
  uit.reserve(uit.size() + deWord.size());
  QString naam;
  for (const QString& r : deWord) {
    if (isTijdRegel(r)) {
      uit.append(tijdRegel(r));
    } else if (isSprekerRegel(r)) {
      naam = sprekerNaam(r);
    } else {
      uit.append(naam + QLatin1Char('\t') + r);
      naam.clear();
    }
  }
}

QStringList makeWordTranscript(const QStringList& regels, const QString& fnWord) {
  QStringList uit;
  makeWordTranscript(regels, fnWord, uit);
  return uit;
}

QString wordNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral("_word.txt"));
}
