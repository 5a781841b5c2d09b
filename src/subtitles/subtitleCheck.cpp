// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/subtitleCheck.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "common/errors.h"
#include "subtitles/cueMarkup.h"
#include "transcript/timeCode.h"

namespace {
// "01:02:03,456", "01:02:03.456" or WebVTT's "02:03.456". None when the hours are more
// than a time in milliseconds can hold.
std::optional<qint64> timeOf(const QRegularExpressionMatch& m, int first) {
  const QStringView hours = m.capturedView(first);
  // Nine digits of hours come to about 3.6e15 ms, well inside a qint64. The digits are counted
  // before conversion, so leading zeros count too.
  if (hours.size() > 9) return std::nullopt;
  // The hours group is optional in the time line pattern; when it is absent the view is empty and
  // counts as 0.
  const qint64 h = hours.isEmpty() ? 0 : hours.toLongLong();
  return ((h * 60 + m.capturedView(first + 1).toLongLong()) * 60 + m.capturedView(first + 2).toLongLong()) * 1000 +
         m.capturedView(first + 3).toLongLong();
}

// What a WebVTT player shows of a payload line: no tags, references decoded.
QString shownVtt(const QString& line) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString s = line;
  // Tags go before the references are decoded, else a "<" that was written as "&lt;" could be
  // taken for the start of a tag.
  s.remove(tag);
  // "&amp;" is decoded last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" and stays
  // so.
  s.replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&nbsp;"), QStringLiteral("\u00A0"))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
  return s;
}

// The measure is an ordinary argument, so it is computed even when the rule is kept. Callers must
// therefore index validly for the first and last cue as well.
std::optional<double> breaks(bool broken, double measure) {
  return broken ? std::optional(measure) : std::nullopt;
}

struct Rule {
  QString name;
  // The measure of a cue that breaks the rule, or none; excused: it could not do better.
  std::function<std::optional<double>(size_t, bool& excused)> measure;
  QString unit;
  // Left empty for a rule without excuses; checkCues then ignores the excused flag.
  QString excuse;
  bool decimals = false;
};
}  // namespace

std::vector<ShownCue> readShownCues(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("Cannot read '%1': %2").arg(path, f.errorString()));
  QString text = QString::fromUtf8(f.readAll());
  // The byte order mark has to go first, or the "WEBVTT" test below would fail on a file that
  // starts with one.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const bool vtt = text.startsWith(QLatin1String("WEBVTT"));
  static const QRegularExpression timeLine(QStringLiteral(
      R"(^\s*(?:(\d+):)?(\d{1,2}):(\d{1,2})[,.](\d{1,3})\s*-->\s*(?:(\d+):)?(\d{1,2}):(\d{1,2})[,.](\d{1,3}))"));
  std::vector<ShownCue> cues;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
    // Cue numbers, headers and other lines outside a cue are passed over here; only a line with an
    // arrow opens a cue.
    if (!line.contains(QLatin1String("-->"))) continue;
    // The pattern is not anchored at the end, so WebVTT cue settings after the second time are
    // accepted and ignored.
    const QRegularExpressionMatch m = timeLine.match(line);
    if (!m.hasMatch())
      throw FormatError(QStringLiteral("'%1' line %2: expected a time line \"start --> end\"").arg(path).arg(i + 1));
    const std::optional<qint64> start = timeOf(m, 1), end = timeOf(m, 5);
    if (!start || !end)
      throw FormatError(QStringLiteral("'%1' line %2: a time of more than 999,999,999 hours").arg(path).arg(i + 1));
    ShownCue cue;
    // Counted here rather than read from the file, so the number in a report can differ from the
    // one written above the cue.
    cue.number = int(cues.size()) + 1;
    cue.start = *start;
    cue.end = *end;
    // Moves the outer loop's index on: the payload is used up here, up to the first blank line. An
    // arrow inside the payload is therefore text and not a new time line.
    for (++i; i < lines.size(); ++i) {
      const QString payload = QString(lines[i]).remove(QLatin1Char('\r'));
      if (payload.trimmed().isEmpty()) break;
      const QString shown = (vtt ? shownVtt(payload) : withoutMarkup(payload)).trimmed();
      if (!shown.isEmpty()) cue.lines << shown;
    }
    cues.push_back(std::move(cue));
  }
  return cues;
}

std::vector<RuleResult> checkCues(const std::vector<ShownCue>& cues, const SubtitleRules& rules) {
  const size_t n = cues.size();
  // Stands for the gap after the last cue, which has no next cue to limit it. It is far above any
  // gap limit, so only the maximum duration can leave that cue without room.
  constexpr qint64 kFar = std::numeric_limits<qint64>::max() / 4;
  const auto length = [&](size_t i) { return cues[i].end - cues[i].start; };
  const auto reading = [&](size_t i) {
    qsizetype chars = 0;
    for (const QString& l : cues[i].lines) chars += l.size();
    return chars;
  };
  // No room to be longer: the next cue follows within the gap, or it is as long as a cue
  // may be.
  const auto noRoom = [&](size_t i) {
    const qint64 after = i + 1 < n ? cues[i + 1].start - cues[i].end : kFar;
    return length(i) >= rules.maxDurationMs || after <= rules.minGapMs;
  };
  // The measures capture the locals above and the parameters by reference, so the list must not
  // outlive this call.
  const std::vector<Rule> list = {
      {QStringLiteral("no length (ends where or before it starts)"),
       [&](size_t i, bool&) { return breaks(length(i) <= 0, double(length(i))); }, QStringLiteral(" ms"), {}},
      {QStringLiteral("starts before the cue before it"),
       [&](size_t i, bool&) {
         // For i = 0 the index becomes 0 instead of wrapping below it; the measure is then 0 and
         // unused, as the condition is false.
         return breaks(i > 0 && cues[i].start < cues[i - 1].start, double(cues[i - 1 + (i == 0)].start - cues[i].start));
       },
       QStringLiteral(" ms earlier"), {}},
      {QStringLiteral("overlaps the next cue"),
       [&](size_t i, bool&) {
         // The index is held at n - 1 because the measure is computed for the last cue too, where
         // the condition is already false.
         return breaks(i + 1 < n && cues[i].end > cues[std::min(i + 1, n - 1)].start,
                       double(cues[i].end - cues[std::min(i + 1, n - 1)].start));
       },
       QStringLiteral(" ms"), {}},
      {QStringLiteral("empty"), [&](size_t i, bool&) { return breaks(cues[i].lines.isEmpty(), 0.0); }, {}, {}},
      {QStringLiteral("characters a line (at most %1)").arg(rules.maxChars),
       [&](size_t i, bool& excused) {
         qsizetype worst = 0;
         bool oneWord = true;
         for (const QString& l : cues[i].lines)
           if (l.size() > rules.maxChars) {
             worst = std::max(worst, l.size());
             oneWord = oneWord && !l.contains(QLatin1Char(' '));
           }
         // Excused only if each line that is too long has no space to break at; one such line with
         // a space is enough to lose the excuse. Without long lines the flag stays true, but it is
         // read only for broken cues.
         excused = oneWord;
         return breaks(worst > 0, double(worst));
       },
       {}, QStringLiteral("one word alone longer than a line")},
      {QStringLiteral("lines a cue (at most %1)").arg(rules.maxLines),
       [&](size_t i, bool&) { return breaks(cues[i].lines.size() > rules.maxLines, double(cues[i].lines.size())); },
       {}, {}},
      {QStringLiteral("characters a second (at most %1)").arg(rules.maxCps),
       [&](size_t i, bool& excused) {
         // A cue without length gets 0 here, which avoids dividing by zero and leaves it to the
         // first rule. Example: 40 characters in 2000 ms give 20.0, over the default limit of 17.
         const double cps = length(i) > 0 ? double(reading(i)) * 1000.0 / double(length(i)) : 0.0;
         excused = noRoom(i);
         // The small margin keeps rounding from failing a cue that is exactly at the limit, such
         // as 34 characters in 2000 ms at 17.
         return breaks(cps > rules.maxCps + 1e-9, cps);
       },
       {}, QStringLiteral("too fast even stretched to the next cue"), true},
      {QStringLiteral("duration (at least %1 ms)").arg(rules.minDurationMs),
       [&](size_t i, bool& excused) {
         excused = noRoom(i);
         // Lengths of zero or less are left to the first rule, so such a cue is not reported
         // twice.
         return breaks(length(i) > 0 && length(i) < rules.minDurationMs, double(length(i)));
       },
       QStringLiteral(" ms"), QStringLiteral("no room before the next cue")},
      {QStringLiteral("duration (at most %1 ms)").arg(rules.maxDurationMs),
       [&](size_t i, bool&) { return breaks(length(i) > rules.maxDurationMs, double(length(i))); }, QStringLiteral(" ms"),
       {}},
      {QStringLiteral("gap to the next cue (at least %1 ms)").arg(rules.minGapMs),
       [&](size_t i, bool& excused) {
         const size_t k = std::min(i + 1, n - 1);
         const qint64 gap = cues[k].start - cues[i].end;
         // With a gap of 83 ms and starts at 1000 and 1083, this cue would have to end at its own
         // start to keep the rule.
         excused = cues[k].start - cues[i].start <= rules.minGapMs;
         // A negative gap is an overlap, which has its own rule.
         return breaks(i + 1 < n && gap >= 0 && gap < rules.minGapMs, double(gap));
       },
       QStringLiteral(" ms"), QStringLiteral("the next cue starts within the gap after this one starts")},
  };
  std::vector<RuleResult> results;
  for (const Rule& rule : list) {
    RuleResult r;
    r.rule = rule.name;
    r.excuse = rule.excuse;
    double worst = 0;
    size_t worstCue = 0;
    // The worst is the largest measure, or for the lower limits the smallest.
    const bool lowIsWorse = rule.name.contains(QLatin1String("at least"));
    for (size_t i = 0; i < n; ++i) {
      bool excused = false;
      const std::optional<double> broken = rule.measure(i, excused);
      if (!broken) continue;
      const double m = *broken;
      if (!rule.excuse.isEmpty() && excused) ++r.excused;
      // The first broken cue is taken whatever its measure, which is why the count goes up only
      // afterwards. On a tie the earlier cue stays.
      if (r.broken == 0 || (lowIsWorse ? m < worst : m > worst)) {
        worst = m;
        worstCue = i;
      }
      ++r.broken;
    }
    if (r.broken > 0)
      r.worst = QStringLiteral("%1%2 in cue %3 at %4")
                    .arg(rule.decimals ? QString::number(worst, 'f', 1) : QString::number(qint64(worst)), rule.unit)
                    .arg(cues[worstCue].number)
                    .arg(msToTimeCode(cues[worstCue].start));
    results.push_back(std::move(r));
  }
  return results;
}

QStringList checkReport(const std::vector<RuleResult>& results) {
  QStringList lines;
  for (const RuleResult& r : results) {
    if (r.broken == 0) {
      lines << QStringLiteral("%1: none").arg(r.rule);
      continue;
    }
    // Gives for example "characters a line (at most 42): 3 cues, worst 51 in cue 17 at
    // 00:01:02,000".
    QString line = QStringLiteral("%1: %2 %3, worst %4").arg(r.rule).arg(r.broken).arg(r.broken == 1 ? "cue" : "cues", r.worst);
    if (r.excused > 0) line += QStringLiteral("; %1 of them %2").arg(r.excused).arg(r.excuse);
    lines << line;
  }
  return lines;
}
