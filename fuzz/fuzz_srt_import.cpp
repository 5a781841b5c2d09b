// SPDX-License-Identifier: GPL-3.0-or-later
// SRT import: any bytes as an ordinary or a word-level SRT file, with and without
// gathering cues into turns of a minimal length, with and without the speaker prefixes.
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool woordNiveau = size % 2 == 1;
  const bool verruim = size % 4 >= 2;
  fuzz::importeer(importSrt,
                  woordNiveau ? QStringLiteral("talk.word.srt") : QStringLiteral("talk.srt"), data, size,
                  fuzz::charLengteVoor(size), verruim, fuzz::sprekersEnWoordenVoor(size));
  return 0;
}
