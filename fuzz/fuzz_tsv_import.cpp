// SPDX-License-Identifier: GPL-3.0-or-later
// Whisper TSV import: any bytes as "talk.tsv", with and without gathering segments.
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::importeer(importTsv, QStringLiteral("talk.tsv"), data, size, fuzz::charLengteVoor(size), size % 2 == 1);
  return 0;
}
