// SPDX-License-Identifier: GPL-3.0-or-later
// Word transcript: any bytes as the text of the Word view (read as a file, so the
// byte-order mark and line ends are fuzzed too), written and read back.
#include "common/errors.h"
#include "exports/wordTranscript.h"
#include "fuzzSupport.h"
#include "subtitles/lineFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString in = fuzz::schrijf(QStringLiteral("fa.txt"), data, size);
  const QString uit = fuzz::map() + QStringLiteral("/fa_word.txt");
  QStringList gelezen;
  try {
    gelezen = readLines(in);
  } catch (const FormatError&) {
    return 0;  // not text: refused with its place
  }
  QStringList regels;
  try {
    regels = makeWordTranscript(gelezen, uit);
  } catch (const ConversionError&) {
    return 0;  // a time line whose number is no whole number of milliseconds
  }
  try {
    writeLines(regels, uit);
    // A lone surrogate (UTF-16 input that is no text) has no UTF-8 form: it is written
    // as "?", everything else must come back as it was made.
    QStringList verwacht = regels;
    for (QString& r : verwacht) {
      for (qsizetype i = 0; i < r.size(); ++i) {
        const bool paar = i + 1 < r.size() && r.at(i).isHighSurrogate() && r.at(i + 1).isLowSurrogate();
        if (paar)
          ++i;
        else if (r.at(i).isSurrogate())
          r[i] = QLatin1Char('?');
      }
    }
    if (readLines(uit) != verwacht) fuzz::fout("the Word file holds other lines than were made");
  } catch (const TrelissoError& e) {
    fuzz::fout("the Word transcript cannot be written", e.message());
  }
  return 0;
}
