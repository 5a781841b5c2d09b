// SPDX-License-Identifier: GPL-3.0-or-later
// CTM word list -> transcript: one turn per run of lines with the same speaker, every
// word kept with its times and confidence under the turn's recognition. A line is NIST's
// "file channel start duration word [confidence]", with a speaker as a seventh field. A
// file that holds the words of several recordings (first fields) is imported only for
// the one options.recording names.
#include <array>
#include <string>

#include "common/errors.h"
#include "common/trim.h"
#include "import/ctmWordBuffer.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace {

// The fields of one CTM line: runs of characters up to U+0020 separate them, and a
// field in double quotes may hold blanks ("" inside it is one quote). Only the first
// seven are kept; further fields are not used.
struct CtmVelden {
  static constexpr int kMax = 7;
  std::array<QByteArrayView, kMax> veld;
  std::array<QByteArray, kMax> ontdaan;  // unquoted text of quoted fields
  int aantal = 0;

  void splits(QByteArrayView r) {
    aantal = 0;
    qsizetype p = 0;
    const qsizetype n = r.size();
    while (aantal < kMax) {
      while (p < n && static_cast<unsigned char>(r[p]) <= 0x20) ++p;
      if (p >= n) break;
      if (r[p] == '"') {
        QByteArray& b = ontdaan[size_t(aantal)];
        b.clear();
        for (++p; p < n; ++p) {
          if (r[p] != '"') {
            b += r[p];
          } else if (p + 1 < n && r[p + 1] == '"') {
            b += '"';
            ++p;
          } else {
            ++p;
            break;
          }
        }
        veld[size_t(aantal)] = b;
      } else {
        const qsizetype begin = p;
        while (p < n && static_cast<unsigned char>(r[p]) > 0x20) ++p;
        veld[size_t(aantal)] = r.sliced(begin, p - begin);
      }
      ++aantal;
    }
  }
};

QString uitUtf8(QByteArrayView b) { return QString::fromUtf8(b); }

// appendWord on UTF-8: the turn's text is decoded once, when the turn is complete.
void voegToe(std::string& tekst, QByteArrayView woord) {
  const QByteArrayView w = trimmed(woord);
  if (w.isEmpty()) return;
  if (!tekst.empty()) tekst += ' ';
  tekst.append(w.data(), size_t(w.size()));
}

}  // namespace

QString importCtm(TranscriptDocument& doel, const QString& fnCTM, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnCTM) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnCTM);
  TranscriptDocument nieuw;
  importSupport::startDocument(nieuw, fnCTM, fnXML);

  std::string tekst;
  QByteArray vorigeSpreker;
  bool turnBezig = false;
  qint64 turnStart = 0;
  qint64 zonderSpreker = 0;  // lines without a speaker field so far
  qsizetype regelNr = 0;
  CtmVelden velden;
  CtmWordBuffer woorden;
  XmlTurn turn;
  CtmWordBuffer::WordTimes laatsteWoord{};
  // The recordings in order of appearance; the words of the one taken (the first, or
  // options.recording) make the transcript.
  const QByteArray gekozen = options.recording.toUtf8();
  QList<QByteArray> opnames;
  QByteArrayView laatsteOpname;
  bool genomen = false;
  const auto sluitTurn = [&] {
    importSupport::fillTurn(turn, uitUtf8(QByteArrayView(tekst.data(), qsizetype(tekst.size()))), turnStart,
                            laatsteWoord.endMs);
  };

  importSupport::forEachLine(importSupport::withoutBom(data), [&](QByteArrayView regel) {
    ++regelNr;
    velden.splits(regel);
    // Empty lines and NIST ";;" comments carry no word.
    if (velden.aantal == 0 || velden.veld[0].startsWith(";;")) return;
    if (velden.aantal < 5)
      throw FormatError(
          importSupport::placeOf(fnCTM, regelNr) +
          QStringLiteral("%1 field(s); a CTM line has at least five: file, channel, start, duration, "
                         "word (then optionally a confidence and a speaker)")
              .arg(velden.aantal));
    // A reference file's alternations and untimed words: no recognizer output.
    const QByteArrayView woord = velden.veld[4];
    if (woord == QByteArrayView("<ALT_BEGIN>") || woord == QByteArrayView("<ALT>") ||
        woord == QByteArrayView("<ALT_END>") || velden.veld[2] == QByteArrayView("*") ||
        velden.veld[3] == QByteArrayView("*"))
      throw FormatError(importSupport::placeOf(fnCTM, regelNr) +
                        QStringLiteral("'%1' at time '%2': alternations and words without a time belong to a "
                                       "reference transcript, not to recognizer output; only timed words "
                                       "can be imported")
                            .arg(uitUtf8(woord), uitUtf8(velden.veld[2])));
    const QByteArrayView opname = velden.veld[0];
    if (opname != laatsteOpname || opnames.isEmpty()) {
      if (!opnames.contains(opname)) opnames.append(opname.toByteArray());
      laatsteOpname = opnames.at(opnames.indexOf(opname));
    }
    if (gekozen.isEmpty() ? opnames.size() > 1 : opname != QByteArrayView(gekozen)) return;
    genomen = true;
    QByteArrayView spreker;
    if (velden.aantal >= 7) {
      spreker = velden.veld[6];
    } else {
      // Made-up speakers in blocks of 100 lines: "B" for the first 99, then "A", "B", ...
      ++zonderSpreker;
      spreker = (zonderSpreker / 100) % 2 == 1 ? QByteArrayView("A") : QByteArrayView("B");
    }
    const bool nieuweTurn = !turnBezig || spreker != QByteArrayView(vorigeSpreker);
    if (nieuweTurn) {
      if (turnBezig) sluitTurn();
      tekst.clear();
      turn = nieuw.addTurn();
      turn.setSpeakerId(uitUtf8(spreker));
      vorigeSpreker = spreker.toByteArray();
      turnBezig = true;
    }
    voegToe(tekst, woord);
    try {
      laatsteWoord = woorden.add(turn, woord, velden.veld[2], velden.veld[3],
                                velden.aantal >= 6 ? velden.veld[5] : QByteArrayView());
    } catch (const ConversionError& e) {
      throw ConversionError(importSupport::placeOf(fnCTM, regelNr) + e.message());
    }
    if (laatsteWoord.startMs < 0 || laatsteWoord.endMs < laatsteWoord.startMs)
      throw FormatError(importSupport::placeOf(fnCTM, regelNr) +
                        QStringLiteral("negative start or duration (%1, %2)")
                            .arg(uitUtf8(velden.veld[2]), uitUtf8(velden.veld[3])));
    if (nieuweTurn) turnStart = laatsteWoord.startMs;
  });
  const auto namen = [&] {
    QStringList n;
    for (const QByteArray& o : opnames) n << uitUtf8(o);
    return n;
  };
  if (gekozen.isEmpty() && opnames.size() > 1) throw SeveralRecordings(fnCTM, namen());
  if (!gekozen.isEmpty() && !genomen)
    throw FormatError(QStringLiteral("'%1' has no words of the recording '%2'; it holds %3")
                          .arg(fnCTM, options.recording,
                               opnames.isEmpty() ? QStringLiteral("none") : namen().join(QStringLiteral(", "))));
  if (turnBezig) sluitTurn();
  woorden.flush();

  importSupport::saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
  return gekozen.isEmpty() ? QStringLiteral("CTM") : QStringLiteral("CTM, recording ") + options.recording;
}
