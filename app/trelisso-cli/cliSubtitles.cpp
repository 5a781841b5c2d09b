// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliSubtitles.h"

#include "exports/exportFormats.h"
#include "subtitles/subtitleCheck.h"

namespace {
// A number option within [low, high]; absent: fallback.
double number(CliArgs& a, const char* name, double fallback, double low, double high, bool whole) {
  const QString key = QLatin1String(name);
  const QString text = a.option(key);
  // Empty stands for an absent option as well as for "--max-chars=". The fallback is returned
  // without a range check.
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const double value = whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
  // Both bounds are allowed: for --max-chars 10 and 200 pass, 9 and 201 do not.
  if (!ok || value < low || value > high)
    throw TrelissoError(QStringLiteral("%1 takes a %2 from %3 to %4, not '%5'")
                            .arg(key, whole ? QStringLiteral("whole number") : QStringLiteral("number"))
                            .arg(low)
                            .arg(high)
                            .arg(text));
  return value;
}
}  // namespace

// Each member of the default rules serves as the fallback for its own option, so what is not given
// keeps its default. All six limits are out of a afterwards.
SubtitleRules readSubtitleRules(CliArgs& a) {
  SubtitleRules r;
  r.maxChars = int(number(a, "--max-chars", r.maxChars, 10, 200, true));
  r.maxLines = int(number(a, "--max-lines", r.maxLines, 1, 10, true));
  r.maxCps = number(a, "--max-cps", r.maxCps, 1, 100, false);
  r.minDurationMs = qint64(number(a, "--min-duration", double(r.minDurationMs), 1, 60000, true));
  r.maxDurationMs = qint64(number(a, "--max-duration", double(r.maxDurationMs), 100, 600000, true));
  r.minGapMs = qint64(number(a, "--min-gap", double(r.minGapMs), 0, 10000, true));
  // Compares the values in force, not just those typed: with a default maximum of 7000 ms,
  // "--min-duration 8000" alone is refused.
  if (r.minDurationMs > r.maxDurationMs)
    throw TrelissoError(QStringLiteral("--min-duration (%1 ms) is longer than --max-duration (%2 ms)")
                            .arg(r.minDurationMs)
                            .arg(r.maxDurationMs));
  return r;
}

void readSubtitleOptions(CliArgs& a, ExportOptions& options) {
  const QString style = a.option(QStringLiteral("--style"), QStringLiteral("classic"));
  if (style == QLatin1String("rules"))
    options.subtitleStyle = SubtitleStyle::Rules;
  else if (style != QLatin1String("classic"))
    throw TrelissoError(QStringLiteral("--style is classic or rules, not '%1'").arg(style));
  // Must come before readSubtitleRules, which takes the limits out and leaves no trace of whether
  // they were given.
  const bool limits = a.has(QStringLiteral("--max-chars")) || a.has(QStringLiteral("--max-lines")) ||
                      a.has(QStringLiteral("--max-cps")) || a.has(QStringLiteral("--min-duration")) ||
                      a.has(QStringLiteral("--max-duration")) || a.has(QStringLiteral("--min-gap"));
  // Without this the limits would be accepted for the classic style and have no effect.
  if (limits && options.subtitleStyle != SubtitleStyle::Rules)
    throw TrelissoError(QStringLiteral("The limits (--max-chars ...) belong to --style rules"));
  // Under classic no limit is present at this point, so this yields the defaults.
  options.subtitleRules = readSubtitleRules(a);
}

int checkSubtitleFile(CliArgs& a, QTextStream& out) {
  const QString file = a.option(QStringLiteral("--check"));
  const SubtitleRules rules = readSubtitleRules(a);
  // Called for its check alone: a stray word, or an export option such as --output, throws here
  // before the file is read.
  a.positional(0, 0);
  const std::vector<ShownCue> cues = readShownCues(file);
  const std::vector<RuleResult> results = checkCues(cues, rules);
  out << file << ": " << cues.size() << (cues.size() == 1 ? " cue" : " cues") << "\n";
  for (const QString& line : checkReport(results)) out << "  " << line << "\n";
  // The full report is already in out; the exit code says whether any rule was broken.
  for (const RuleResult& r : results)
    if (r.broken > 0) return 1;
  return 0;
}
