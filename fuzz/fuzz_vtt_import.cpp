// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT import: any bytes as "talk.vtt", with and without gathering cues and the
// speakers of voice tags and prefixes.
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::importeer(importVtt, QStringLiteral("talk.vtt"), data, size, fuzz::charLengteVoor(size), size % 2 == 1,
                  fuzz::sprekersEnWoordenVoor(size));
  return 0;
}
