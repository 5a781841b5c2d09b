// SRT import: any bytes as an ordinary or a word-level SRT file, with and without
// gathering cues into turns of a minimal length.
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool woordNiveau = size % 2 == 1;
  const bool verruim = size % 4 >= 2;
  fuzz::importeer(importSrt,
                  woordNiveau ? QStringLiteral("talk.word.srt") : QStringLiteral("talk.srt"), data, size,
                  fuzz::charLengteVoor(size), verruim);
  return 0;
}
