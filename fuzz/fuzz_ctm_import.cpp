// CTM import: any bytes as "talk.ctm".
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::importeer(importCtm, QStringLiteral("talk.ctm"), data, size, 250, false);
  return 0;
}
