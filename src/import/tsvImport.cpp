// SPDX-License-Identifier: GPL-3.0-or-later
// Whisper's TSV result -> transcript: after the header "start<TAB>end<TAB>text" one
// segment a line, its start and end in whole milliseconds and its text. One turn per
// segment, or with verruim segments gathered until a turn holds charLengte characters.
#include <charconv>
#include <limits>
#include <vector>

#include "common/errors.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace {

// Turns each non-blank line into a cue inside one line callback and hands the collected cues to
// saveCues at the end. wholeMs checks both time fields of a line. A line without a tab or with a
// rejected time throws FormatError carrying its line number, so a damaged file never reaches
// saveCues.
std::optional<qint64> wholeMs(QByteArrayView b) {
  const QByteArrayView t = trimmed(b);
  qint64 v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars stops at the first character that is no digit, so the end check is what rejects
  // "12.5" or "1200 ms"; negative values and those above 2147483647 are refused too.
  if (t.isEmpty() || error != std::errc() || end != t.data() + t.size() || v < 0 ||
      v > std::numeric_limits<qint32>::max())
    return std::nullopt;
  return v;
}

}  // namespace

QString importTsv(TranscriptDocument& doel, const QString& fnTSV, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnTSV) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnTSV);
  importSupport::CueList cues;
  qsizetype lineNr = 0;
  importSupport::forEachLine(importSupport::withoutBom(data), [&](QByteArrayView line) {
    ++lineNr;
    if (trimmed(line).isEmpty()) return;
    const qsizetype tab1 = line.indexOf('\t');
    // Only the first two tabs separate fields: "0<TAB>2500<TAB>a<TAB>b" gives start 0, end 2500
    // and a text that keeps its own tab.
    const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf('\t', tab1 + 1);
    const QByteArrayView a = tab1 < 0 ? line : line.first(tab1);
    if (lineNr == 1 && trimmed(a) == QByteArrayView("start")) return;  // the header
    if (tab1 < 0)
      throw FormatError(importSupport::placeOf(fnTSV, lineNr) +
                        QStringLiteral("no tab: a line holds start, end and text separated by tabs"));
    const QByteArrayView b = tab2 < 0 ? line.sliced(tab1 + 1) : line.sliced(tab1 + 1, tab2 - tab1 - 1);
    const std::optional<qint64> start = wholeMs(a);
    const std::optional<qint64> end = wholeMs(b);
    if (!start || !end)
      throw FormatError(importSupport::placeOf(fnTSV, lineNr) +
                        QStringLiteral("'%1' is not a time in whole milliseconds")
                            .arg(QString::fromUtf8(trimmed(start ? b : a))));
    importSupport::Cue cue{*start, *end, {}, {}};
    if (tab2 >= 0) importSupport::appendWord(cue.text, QString::fromUtf8(line.sliced(tab2 + 1)));
    cues.add(std::move(cue));
  });

  importSupport::saveCues(doel, fnTSV, fnXML, cues, options.verruim, options);
  return QStringLiteral("Whisper TSV") + importSupport::skippedCues(cues.withoutText, "segment");
}
