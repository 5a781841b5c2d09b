// SPDX-License-Identifier: GPL-3.0-or-later
// Cue shaping: cues with any texts, speakers and 32-bit times (what a transcript can
// hold), shaped and rendered as the make-subtitles command does.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzzSupport.h"
#include "subtitles/cueShaping.h"
#include "subtitles/srtWriter.h"
#include "transcript/textHelpers.h"

// Builds rules and up to 40 cues from the input, and checks nearestBlankRightOnTie on a separate
// text and position. The cues then pass through optional voice tags, shaping, overlap mending and
// SRT rendering, with ids, times and line count checked on the way. A broken check ends the
// process through fout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  CueRules rules;
  const bool sprekers = fdp.ConsumeBool();
  if (fdp.ConsumeBool()) {
    rules.maxCueLength = float(fdp.ConsumeIntegralInRange(1, 200));
    rules.maxLineLength = float(fdp.ConsumeIntegralInRange(1, 100));
  }
  Cues cues(size_t(fdp.ConsumeIntegralInRange(0, 40)));
  for (Cue& cue : cues) {
    cue.start = fdp.ConsumeIntegral<qint32>();
    cue.end = fdp.ConsumeBool() ? cue.start + fdp.ConsumeIntegralInRange(-5000, 20000) : fdp.ConsumeIntegral<qint32>();
    cue.text = QString::fromUtf8(fdp.ConsumeRandomLengthString(1000));
    cue.speaker = QString::fromUtf8(fdp.ConsumeRandomLengthString(40));
  }
  const QString los = QString::fromUtf8(fdp.ConsumeRandomLengthString(200));
  const qint32 p = fdp.ConsumeIntegral<qint32>();
  const qint32 k = nearestBlankRightOnTie(los, p);
  // 0 passes as no blank found; otherwise k counts from 1, so in "ab cd" the blank at index 2 is k
  // = 3.
  if (k != 0 && (k < 1 || k > los.size() || los.at(k - 1) != QLatin1Char(' ')))
    fuzz::fout("nearestBlankRightOnTie gave a position without a blank", QString::number(k));

  if (sprekers) voiceTagSpeakers(cues);
  shapeCues(cues, rules);
  for (size_t i = 0; i < cues.size(); ++i)
    if (cues[i].id != qint32(i + 1)) fuzz::fout("cues are not numbered in order");
  mendOverlaps(cues);
  // Input cues may end before they start (offsets go down to -5000), so this is checked only after
  // mending.
  for (const Cue& cue : cues)
    if (cue.end < cue.start) fuzz::fout("a written cue ends before it starts");
  // Two cues, for example, need at least 6 lines.
  if (srtLines(cues).size() < qsizetype(cues.size()) * 3) fuzz::fout("a cue has no lines");
  return 0;
}
