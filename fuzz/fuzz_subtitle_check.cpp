// SPDX-License-Identifier: GPL-3.0-or-later
// The subtitle checker: any bytes as an SRT or a WebVTT file, read as a player shows it
// and held against the delivery rules (the defaults, or tight ones from the input's end).
#include "common/errors.h"
#include "fuzzSupport.h"
#include "subtitles/subtitleCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString pad =
      fuzz::schrijf(size % 2 ? QStringLiteral("talk.vtt") : QStringLiteral("talk.srt"), data, size);
  std::vector<ShownCue> cues;
  try {
    cues = readShownCues(pad);
  } catch (const FileError&) {
    return 0;
  } catch (const FormatError&) {
    return 0;
  }
  for (size_t i = 0; i < cues.size(); ++i)
    if (cues[i].number != int(i + 1)) fuzz::fout("cues are not numbered in file order");

  SubtitleRules rules;
  if (size > 0 && data[size - 1] % 3 == 0) {
    rules.maxChars = 1 + data[size - 1] % 7;
    rules.maxLines = 1;
    rules.maxCps = 0.5;
    rules.minDurationMs = 0;
    rules.maxDurationMs = 1;
    rules.minGapMs = 0;
  }
  const std::vector<RuleResult> results = checkCues(cues, rules);
  for (const RuleResult& r : results)
    if (r.broken < 0 || r.excused < 0 || r.excused > r.broken || (r.broken > 0 && r.worst.isEmpty()))
      fuzz::fout("a rule's count does not add up", r.rule);
  if (checkReport(results).size() < qsizetype(results.size()))
    fuzz::fout("a rule is missing from the report");
  return 0;
}
