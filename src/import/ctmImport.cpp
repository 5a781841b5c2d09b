// CTM word list -> transcript: one turn per run of lines with the same speaker, every
// word kept with its times and confidence under the turn's recognition.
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

void importCtm(TranscriptDocument& doel, const QString& fnCTM, const ImportOptions& options) {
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
  const auto sluitTurn = [&] {
    importSupport::fillTurn(turn, uitUtf8(QByteArrayView(tekst.data(), qsizetype(tekst.size()))), turnStart,
                            laatsteWoord.endMs);
  };

  importSupport::forEachLine(importSupport::withoutBom(data), [&](QByteArrayView regel) {
    ++regelNr;
    velden.splits(regel);
    // Empty lines and NIST ";;" comments carry no word.
    if (velden.aantal == 0 || velden.veld[0].startsWith(";;")) return;
    if (velden.aantal < 6)
      throw FormatError(
          importSupport::placeOf(fnCTM, regelNr) +
          QStringLiteral("%1 field(s); a CTM line has at least six: file, channel, start, duration, "
                         "word, confidence (and optionally a speaker)")
              .arg(velden.aantal));
    QByteArrayView spreker;
    if (velden.aantal >= 7) {
      spreker = velden.veld[6];
    } else {
      // Made-up speakers in blocks of 100 lines: "B" for the first 99, then "A", "B", ...
      ++zonderSpreker;
      spreker = (zonderSpreker / 100) % 2 == 1 ? QByteArrayView("A") : QByteArrayView("B");
    }
    const QByteArrayView woord = velden.veld[4];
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
      laatsteWoord = woorden.add(turn, woord, velden.veld[2], velden.veld[3], velden.veld[5]);
    } catch (const ConversionError& e) {
      throw ConversionError(importSupport::placeOf(fnCTM, regelNr) + e.message());
    }
    if (laatsteWoord.startMs < 0 || laatsteWoord.endMs < laatsteWoord.startMs)
      throw FormatError(importSupport::placeOf(fnCTM, regelNr) +
                        QStringLiteral("negative start or duration (%1, %2)")
                            .arg(uitUtf8(velden.veld[2]), uitUtf8(velden.veld[3])));
    if (nieuweTurn) turnStart = laatsteWoord.startMs;
  });
  if (turnBezig) sluitTurn();
  woorden.flush();

  importSupport::saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
}
