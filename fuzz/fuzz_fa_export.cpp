// SPDX-License-Identifier: GPL-3.0-or-later
// FA export: any bytes as a transcript, exported with its own speakers as the known
// marks, written, read back and turned into the Word transcript.
#include "common/errors.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "fuzzSupport.h"
#include "subtitles/lineFile.h"
#include "transcript/transcriptDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString in = fuzz::schrijf(QStringLiteral("in.xml"), data, size);
  const QString uit = fuzz::map() + QStringLiteral("/in.txt");
  TranscriptDocument cx;
  try {
    cx.load(in);
  } catch (const TrelissoError&) {
    return 0;
  }
  QStringList regels;
  try {
    regels = makeFaExport(cx, speakerMarks(cx));
  } catch (const ConversionError&) {
    return 0;  // a turn without integer times
  }
  QStringList geschreven;
  try {
    geschreven = writeFaExport(regels, uit);
    if (readLines(uit) != geschreven) fuzz::fout("the FA file holds other lines than reported");
  } catch (const TrelissoError& e) {
    fuzz::fout("the FA export cannot be written", e.message());
  }
  try {
    (void)makeWordTranscript(geschreven, fuzz::map() + QStringLiteral("/in_word.txt"));
  } catch (const ConversionError& e) {
    // The times of an FA export the program wrote itself are always whole numbers.
    fuzz::fout("the Word transcript cannot read the FA export's times", e.message());
  }
  return 0;
}
