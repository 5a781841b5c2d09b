// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/faExport.h"

#include <QSet>

#include "common/errors.h"
#include "subtitles/lineFile.h"
#include "transcript/speakerText.h"
#include "transcript/textHelpers.h"
#include "transcript/transcriptDocument.h"

namespace {
// Folded once per export; markeer folds each bracketed part the same way before looking it up, so
// both sides must keep the same folding. Marks that differ only in case become one entry.
QSet<QString> gevouwen(const QStringList& lijst) {
  QSet<QString> set;
  set.reserve(lijst.size());
  for (const QString& m : lijst) set.insert(m.toCaseFolded());
  return set;
}

// Pairs each '[' with the first ']' after it and looks up the whole part, brackets included, so a
// mark must match from end to end. With the mark "[SP_1 - Piet]", "[sp_1 - piet] ja" becomes
// "[Speaker: sp_1 - piet] ja": only the lookup is folded, the text keeps its case.
QString markeer(const QString& s, const QSet<QString>& marks) {
  static const QString kLabel = QStringLiteral("Speaker: ");
  QString uit;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = s.indexOf(QLatin1Char('['), pos);
    if (open < 0) break;
    const qsizetype dicht = s.indexOf(QLatin1Char(']'), open + 1);
    if (dicht < 0) break;
    uit += QStringView(s).mid(pos, open + 1 - pos);
    if (marks.contains(s.mid(open, dicht - open + 1).toCaseFolded())) uit += kLabel;
    uit += QStringView(s).mid(open + 1, dicht - open);
    pos = dicht + 1;
  }
  uit += QStringView(s).mid(pos);
  return trimText(uit);
}

// Searching first spares replace() its matcher set-up on the many entries without a match.
void vervang(QString& s, const QString& wat, const QString& door) {
  if (s.contains(wat)) s.replace(wat, door);
}

// The tidying every FA entry gets, in this order; each step replaces all occurrences.
QString netjes(QString s) {
  static const QString ellips(QChar(0x2026));
  static const QString ellipsBlank = ellips + QLatin1Char(' ');
  static const QString ellipsPunt = ellips + QLatin1String(" .");
  static const QString twee = QStringLiteral("  ");
  static const QString een = QStringLiteral(" ");
  vervang(s, QStringLiteral("\n "), QStringLiteral("\n"));
  vervang(s, ellips, ellipsBlank);
  vervang(s, twee, een);
  // Must come before the " ." step below, which would turn "… ." into "…. ", and after the blanks
  // are collapsed, since the pattern holds just one blank.
  vervang(s, ellipsPunt, ellipsBlank);
  // replace() does not rescan what it put in, so five m's become three here and two in the next
  // step.
  vervang(s, QStringLiteral("mmmm"), QStringLiteral("mm"));
  vervang(s, QStringLiteral("mmm"), QStringLiteral("mm"));
  // Moves the blank behind the comma: "ja , nee" then has two blanks after it, which the loop
  // below reduces to one.
  vervang(s, QStringLiteral(" ,"), QStringLiteral(", "));
  vervang(s, QStringLiteral(" ."), QStringLiteral(". "));
  while (s.contains(twee)) s.replace(twee, een);
  return trimText(s);
}
}  // namespace

QString labelSpeakerMarks(const QString& s, const QStringList& knownMarks) {
  return markeer(s, gevouwen(knownMarks));
}

QStringList makeFaExport(const TranscriptDocument& transcript, const QStringList& sprekerMarks) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const QSet<QString> marks = gevouwen(sprekerMarks);
  const QHash<QString, QString> namen = speakerNamesById(transcript.speakers());
  const XmlDialogue dialoog = transcript.dialogue();
  const int n = dialoog.count();
  QStringList deFAexport;
  deFAexport.reserve(qsizetype(n) * 4);
  for (int i = 0; i < n; ++i) {
    const XmlTurn turn = dialoog.turn(i);
    const QString deUiting = trimText(turn.transcription().utterance());
    if (deUiting.isEmpty()) continue;
    deFAexport.append(netjes(QStringLiteral("[StartTime: %1ms]").arg(turn.startTime())));
    deFAexport.append(
        netjes(QStringLiteral("[Speaker: ") + speakerTextOf(turn.speakerId(), namen) + QLatin1Char(']')));
    // Labelled before tidying: collapsing blanks or shortening m's first could change a mark so
    // that it no longer equals the known one.
    deFAexport.append(netjes(markeer(deUiting, marks)));
    deFAexport.append(netjes(QStringLiteral("[EndTime: %1ms]").arg(turn.endTime())));
  }
  return deFAexport;
}

QStringList faFileLines(const QStringList& entries) {
  QStringList lines;
  lines.reserve(entries.size());
  for (const QString& entry : entries) {
    // As a reader of the file would cut it: a break at the entry's end leaves an empty
    // line behind it, since the file puts one more break after every entry.
    qsizetype begin = 0;
    const qsizetype n = entry.size();
    for (qsizetype i = 0; i < n; ++i) {
      const QChar c = entry.at(i);
      if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
      lines.append(trimText(entry.mid(begin, i - begin)));
      // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty line between them.
      if (c == QLatin1Char('\r') && i + 1 < n && entry.at(i + 1) == QLatin1Char('\n')) ++i;
      begin = i + 1;
    }
    // Runs for an entry without breaks too, so each entry, even an empty one, gives at least one
    // line.
    lines.append(trimText(entry.mid(begin)));
  }
  return lines;
}

QStringList faExportLines(const TranscriptDocument& transcript, const QStringList& sprekerMarks) {
  return faFileLines(makeFaExport(transcript, sprekerMarks));
}

QStringList writeFaExport(const QStringList& regels, const QString& pad) {
  const QStringList lines = faFileLines(regels);
  writeLines(lines, pad);
  return lines;
}

QStringList speakerMarks(const TranscriptDocument& transcript) {
  QStringList marks;
  if (transcript.speakers().isNull()) return marks;
  const int n = transcript.speakers().count();
  for (int i = 0; i < n; ++i) {
    const XmlSpeaker s = transcript.speakers().speaker(i);
    // This spelling must equal the marks in the transcription text apart from letter case, since
    // markeer compares the whole part. An empty name still gives "[SP_1 - ]".
    marks.append(QLatin1Char('[') + s.id() + QStringLiteral(" - ") + s.name() + QLatin1Char(']'));
  }
  return marks;
}

QString faNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral(".txt"));
}
