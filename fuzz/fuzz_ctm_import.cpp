// SPDX-License-Identifier: GPL-3.0-or-later
// CTM import: any bytes as "talk.ctm", taking the first recording or the one named "rec".
#include "importFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImportOptions o;
  if (size % 2 == 1) o.recording = QStringLiteral("rec");
  fuzz::importeer(importCtm, QStringLiteral("talk.ctm"), data, size, 250, false, o);
  return 0;
}
