// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/ruleCues.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "common/errors.h"
#include "common/twoCores.h"
#include "subtitles/cueMarkup.h"
#include "subtitles/cueShaping.h"
#include "subtitles/lineBreaks.h"
#include "subtitles/readableCues.h"
#include "subtitles/shownTokens.h"
#include "transcript/speakerText.h"
#include "transcript/textHelpers.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
constexpr qint64 kNever = std::numeric_limits<qint64>::max() / 4;
constexpr qint64 kPauseMs = 300;

// A word as a cue holds it: the punctuation standing beside it joined on.
struct Unit {
  QString text;
  qint64 start = 0;
  qint64 end = 0;
};

// The words of one speaker within a turn.
struct Segment {
  QString name;  // the speaker's name as a label shows it; empty: none known
  std::vector<Unit> units;
};

// The name a label shows: the part behind " - " of "SP_1 - Jan", on one line.
QString nameOf(const QString& speakerText) {
  const qsizetype dash = speakerText.indexOf(QLatin1String(" - "));
  QString name = withoutMarkup(dash >= 0 ? speakerText.mid(dash + 3) : speakerText);
  for (QChar& c : name)
    if (c.unicode() < 0x20 || c == QLatin1Char('|')) c = QLatin1Char(' ');
  return normaliseBlanks(name);
}

QStringView lastWord(QStringView text) {
  const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
  return blank < 0 ? text : text.mid(blank + 1);
}

// The times of the spoken tokens: the turn's timed words when they are its tokens, else
// the turn's time shared by length (a text that no words fit).
std::vector<std::pair<qint64, qint64>> spokenTimes(const XmlTurn& turn, const std::vector<ShownToken>& tokens) {
  const TurnWords words = transcriptionWords(turn);
  size_t spoken = 0;
  qint64 letters = 0;
  for (const ShownToken& t : tokens)
    if (t.spoken) {
      ++spoken;
      letters += t.text.size() + 1;
    }
  std::vector<std::pair<qint64, qint64>> times;
  times.reserve(spoken);
  if (size_t(words.size()) == spoken) {
    for (const TurnWord& w : words) times.emplace_back(w.startMs, std::max(w.startMs, w.endMs));
    return times;
  }
  const qint64 start = turn.startTime();
  const qint64 span = std::max<qint64>(0, turn.endTime() - start);
  qint64 done = 0;
  for (const ShownToken& t : tokens)
    if (t.spoken) {
      const qint64 a = start + span * done / std::max<qint64>(1, letters);
      done += t.text.size() + 1;
      times.emplace_back(a, start + span * done / std::max<qint64>(1, letters));
    }
  return times;
}

// The segments of a turn: split at speaker marks, other marks and markup left out,
// punctuation joined to the word before it (or, at the start, the word after it).
std::vector<Segment> segmentsOf(const XmlTurn& turn, const QString& speakerText) {
  const QString text = turn.transcription().utterance();
  const std::vector<ShownToken> tokens = shownTokens(text);
  const auto times = spokenTimes(turn, tokens);
  std::vector<Segment> segments(1);
  segments.back().name = nameOf(speakerText);
  QString pending;  // punctuation waiting for its word
  size_t w = 0;
  for (const ShownToken& t : tokens) {
    if (t.mark) {
      if (t.text.startsWith(QLatin1String("[SP"))) {
        segments.emplace_back();
        segments.back().name = nameOf(trimText(t.text.mid(1, t.text.size() - 2)));
        pending.clear();
      }
      continue;
    }
    std::pair<qint64, qint64> time{0, 0};
    if (t.spoken) time = times[w++];
    std::vector<Unit>& units = segments.back().units;
    // A typed "|" would break a line the rules did not choose.
    QString shown = t.text;
    shown.replace(QLatin1Char('|'), QLatin1Char(' '));
    shown = trimText(shown);
    if (shown.isEmpty()) continue;
    if (!t.shown()) {
      if (units.empty())
        pending += (pending.isEmpty() ? QString() : QStringLiteral(" ")) + shown;
      else
        units.back().text += QLatin1Char(' ') + shown;
      continue;
    }
    Unit u{pending.isEmpty() ? shown : pending + QLatin1Char(' ') + shown, time.first, time.second};
    pending.clear();
    units.push_back(std::move(u));
  }
  std::erase_if(segments, [](const Segment& s) { return s.units.empty(); });
  return segments;
}

// Where a segment is cut into cues: the least cost over all ways that keep every cue
// within the rules (one word alone always goes). nextStart: when the speech after the
// segment starts.
std::vector<size_t> cutPoints(const std::vector<Unit>& u, qint64 nextStart, const SubtitleRules& rules,
                              QStringView language) {
  const size_t n = u.size();
  std::vector<double> best(n + 1, std::numeric_limits<double>::infinity());
  std::vector<size_t> from(n + 1, 0);
  best[0] = 0.0;
  const double capacity = double(rules.maxChars) * rules.maxLines;
  std::vector<char> sentence(n);
  for (size_t k = 0; k < n; ++k) sentence[k] = endsSentence(u[k].text);
  for (size_t j = 1; j <= n; ++j) {
    double cut = 0.0;
    if (j < n) {
      const QStringView last = u[j - 1].text;
      if (sentence[j - 1]) cut = 0.0;
      else if (endsClause(last)) cut = 1.0;
      else if (u[j].start - u[j - 1].end >= kPauseMs) cut = 1.5;
      else cut = 3.0;
      if (bindsToNext(lastWord(last), language)) cut += 2.0;
    }
    const qint64 after = j < n ? u[j].start : std::max(nextStart, u[n - 1].end);
    const bool closesSentence = j == n || sentence[j - 1];
    int lines = 1;
    int lineLength = 0;
    qint64 chars = 0;
    bool sentenceInside = false;
    int firstSentence = 0;  // characters up to the first sentence end inside the cue
    for (size_t i = j; i-- > 0;) {
      const int len = int(u[i].text.size());
      // Lines filled from the end: as few as filling from the start gives.
      if (i + 1 == j) {
        lineLength = len;
      } else if (lineLength + 1 + len <= rules.maxChars) {
        lineLength += 1 + len;
      } else {
        ++lines;
        lineLength = len;
      }
      chars += len + (i + 1 == j ? 0 : 1);
      const qint64 span = u[j - 1].end - u[i].start;
      if (i + 1 < j && (lines > rules.maxLines || span > rules.maxDurationMs)) break;
      if (i + 1 < j && sentence[i]) {
        sentenceInside = true;
        firstSentence = len;
      } else if (firstSentence > 0) {
        firstSentence += 1 + len;
      }
      if (best[i] == std::numeric_limits<double>::infinity()) continue;
      const double fill = double(chars) / capacity;
      double cost = best[i] + cut + 1.0 + 3.0 * fill * fill;
      // The time it can have: up to the next speech, less the gap.
      const qint64 room = std::min(std::max({after - rules.minGapMs - u[i].start, span, qint64(1)}),
                                   std::max(span, rules.maxDurationMs));
      if (room < rules.minDurationMs) cost += 1.5 * double(rules.minDurationMs - room) / double(rules.minDurationMs);
      const double cps = double(chars) * 1000.0 / double(room);
      if (cps > rules.maxCps) cost += 2.0 + 6.0 * (cps / rules.maxCps - 1.0);
      // A cue is best one sentence, or sentences that end at its line breaks.
      if (sentenceInside && !closesSentence) cost += 1.5;
      if (firstSentence > rules.maxChars) cost += 1.5;
      if (cost < best[j]) {
        best[j] = cost;
        from[j] = i;
      }
    }
  }
  std::vector<size_t> starts;
  for (size_t j = n; j > 0; j = from[j]) starts.push_back(from[j]);
  std::reverse(starts.begin(), starts.end());
  return starts;
}

// Each cue as long as its reading needs (the minimum duration at least), into the gap
// before the next but never over it; the gap kept and the maximum duration.
void timeForReading(Cues& cues, const SubtitleRules& rules) {
  orderCues(cues);
  const size_t n = cues.size();
  for (size_t i = 0; i < n; ++i) {
    Cue& c = cues[i];
    const qint64 next = i + 1 < n ? cues[i + 1].start : kNever;
    const qint64 latest = next - c.start > rules.minGapMs ? next - rules.minGapMs : next;
    c.end = std::min(c.end, latest);
    const qint64 reading = qint64(std::ceil(double(readingLength(c.text)) * 1000.0 / rules.maxCps));
    const qint64 need = std::min(std::max(rules.minDurationMs, reading), rules.maxDurationMs);
    if (c.end - c.start < need) c.end = std::max(c.end, std::min(c.start + need, latest));
    c.end = std::min(c.end, c.start + rules.maxDurationMs);
  }
}
}  // namespace

qsizetype readingLength(const QString& text) {
  return text.size() - text.count(QLatin1Char('|'));
}

Cues ruleCues(const TranscriptDocument& transcript, const SubtitleOptions& options) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const SubtitleRules& rules = options.rules;
  const XmlDialogue dialogue = transcript.dialogue();
  const QString language = lineBreakLanguage(dialogue.language());
  const QHash<QString, QString> names = speakerNamesById(transcript.speakers());
  const size_t n = size_t(dialogue.count());
  // The turns are taken here; what each turn reads after that builds no index of the
  // document, so two cores can read turns at once.
  std::vector<XmlTurn> turns;
  std::vector<qint64> starts(n + 1, kNever);
  turns.reserve(n);
  for (size_t t = 0; t < n; ++t) {
    turns.push_back(dialogue.turn(int(t)));
    starts[t] = turns.back().startTime();
  }
  std::vector<std::vector<Segment>> segments(n);
  onTwoCores(n, [&](size_t t) { segments[t] = segmentsOf(turns[t], speakerTextOf(turns[t].speakerId(), names)); });

  // The name shows where the speaker changes, in the order of the turns.
  std::vector<std::vector<bool>> named(n);
  QString lastName = QStringLiteral("\n");  // no speaker named yet
  for (size_t t = 0; t < n; ++t)
    for (Segment& seg : segments[t]) {
      const bool labelled = options.showSpeakers && !seg.name.isEmpty();
      named[t].push_back(labelled && seg.name != lastName);
      if (named[t].back()) seg.units.front().text.prepend(seg.name + QStringLiteral(": "));
      lastName = options.showSpeakers ? seg.name : QString();
    }

  std::vector<Cues> perTurn(n);
  onTwoCores(n, [&](size_t t) {
    for (size_t s = 0; s < segments[t].size(); ++s) {
      const Segment& seg = segments[t][s];
      const bool labelled = options.showSpeakers && !seg.name.isEmpty();
      const QString tag = labelled ? QStringLiteral("<v ") + voiceAnnotation(seg.name) + QLatin1Char('>') : QString();
      const qint64 after = s + 1 < segments[t].size() ? segments[t][s + 1].units.front().start : starts[t + 1];
      const std::vector<size_t> cuts = cutPoints(seg.units, after, rules, language);
      for (size_t k = 0; k < cuts.size(); ++k) {
        const size_t a = cuts[k];
        const size_t b = k + 1 < cuts.size() ? cuts[k + 1] : seg.units.size();
        Cue cue;
        cue.start = seg.units[a].start;
        cue.end = seg.units[b - 1].end;
        QStringList words;
        words.reserve(qsizetype(b - a));
        for (size_t i = a; i < b; ++i) {
          words << seg.units[i].text;
          if (options.wordTimes) {
            // The label's words come before the first word: they take the cue's start.
            if (i == 0 && named[t][s])
              cue.wordStarts.insert(cue.wordStarts.end(), size_t(spokenWordCount(seg.name)), cue.start);
            cue.wordStarts.push_back(seg.units[i].start);
          }
        }
        cue.text = balancedLines(words, rules.maxChars, language).join(QLatin1Char('|'));
        cue.speaker = tag;
        cue.speakerInline = true;
        perTurn[t].push_back(std::move(cue));
      }
    }
  });
  Cues cues;
  size_t total = 0;
  for (const Cues& c : perTurn) total += c.size();
  cues.reserve(total);
  for (Cues& c : perTurn) std::move(c.begin(), c.end(), std::back_inserter(cues));
  timeForReading(cues, rules);
  keepReadable(cues, std::max<qint64>(1, rules.minDurationMs));
  return cues;
}
