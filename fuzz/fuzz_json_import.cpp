// SPDX-License-Identifier: GPL-3.0-or-later
// Whisper-family JSON import: any bytes as "talk.json", with and without the
// recognizer's speakers and word times.
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::importeer(importWhisperJson, QStringLiteral("talk.json"), data, size, fuzz::charLengteVoor(size), false,
                  fuzz::sprekersEnWoordenVoor(size));
  return 0;
}
