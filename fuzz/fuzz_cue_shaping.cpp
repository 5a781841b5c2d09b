// Cue shaping: cues with any texts, speakers and 32-bit times (what a transcript can
// hold), shaped and rendered as the make-subtitles command does.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzzSupport.h"
#include "subtitles/srtWriter.h"
#include "transcript/textHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  SubtitleWriter srts;
  const bool sprekers = fdp.ConsumeBool();
  if (fdp.ConsumeBool()) {
    srts.maxCueLength = float(fdp.ConsumeIntegralInRange(1, 200));
    srts.maxLineLength = float(fdp.ConsumeIntegralInRange(1, 100));
  }
  srts.setCueCount(fdp.ConsumeIntegralInRange(0, 40));
  for (Cue& cue : srts.cues) {
    cue.st = fdp.ConsumeIntegral<qint32>();
    cue.et = fdp.ConsumeBool() ? cue.st + fdp.ConsumeIntegralInRange(-5000, 20000) : fdp.ConsumeIntegral<qint32>();
    cue.T = QString::fromUtf8(fdp.ConsumeRandomLengthString(1000));
    cue.sp = QString::fromUtf8(fdp.ConsumeRandomLengthString(40));
  }
  const QString los = QString::fromUtf8(fdp.ConsumeRandomLengthString(200));
  const qint32 p = fdp.ConsumeIntegral<qint32>();
  const qint32 k = nearestBlankRightOnTie(los, p);
  if (k != 0 && (k < 1 || k > los.size() || los.at(k - 1) != QLatin1Char(' ')))
    fuzz::fout("nearestBlankRightOnTie gave a position without a blank", QString::number(k));

  if (sprekers) srts.voiceTagSpeakers();
  srts.shapeCues();
  if (srts.cueCount != qint32(srts.cues.size())) fuzz::fout("the cue count does not match the cues");
  for (qint32 i = 0; i < srts.cueCount; ++i)
    if (srts.cues[size_t(i)].id != i + 1) fuzz::fout("cues are not numbered in order");
  srts.renderSrt();
  for (const Cue& cue : srts.cues)
    if (cue.et < cue.st) fuzz::fout("a written cue ends before it starts");
  return 0;
}
