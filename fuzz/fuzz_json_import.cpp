// WhisperX JSON import: any bytes as "talk.json".
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::importeer(importWhisperxJson, QStringLiteral("talk.json"), data, size, fuzz::charLengteVoor(size),
                  false);
  return 0;
}
