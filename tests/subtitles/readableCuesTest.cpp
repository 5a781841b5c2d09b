// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "subtitleTestDocs.h"
#include "subtitles/readableCues.h"
#include "subtitles/ruleCues.h"
#include "subtitles/transcriptCues.h"

namespace {
struct Span {
  qint64 start, end;
  bool operator==(const Span&) const = default;
};
// googletest prints the values of a failed comparison through this operator; without it a Span
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << s.start << "-" << s.end; }

Cues cuesOf(std::initializer_list<std::tuple<qint64, qint64, const char*>> spans) {
  Cues cues;
  for (const auto& [start, end, text] : spans) {
    Cue c;
    c.start = start;
    c.end = end;
    c.text = QString::fromUtf8(text);
    cues.push_back(c);
  }
  return cues;
}
std::vector<Span> spans(const Cues& cues) {
  std::vector<Span> out;
  for (const Cue& c : cues) out.push_back({c.start, c.end});
  return out;
}

// Every cue ends after it starts, starts where or after the one before ends, and shows text.
::testing::AssertionResult readable(const Cues& cues) {
  // Returns at the first fault, so the message names the earliest cue that breaks a rule.
  for (size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].end <= cues[i].start) return ::testing::AssertionFailure() << "cue " << i << " has no length";
    if (i > 0 && cues[i].start < cues[i - 1].end) return ::testing::AssertionFailure() << "cue " << i << " overlaps";
    if (!hasText(cues[i])) return ::testing::AssertionFailure() << "cue " << i << " is empty";
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(ReadableCues, OrderedClippedAndNeverWithoutLength) {
  struct Case {
    const char* name;
    Cues in;
    std::vector<Span> out;
  };
  // The shortest length is 500 ms. In the no-length case "a" would run to 500 but stops at 400,
  // where "b" starts, and "c", which ends before it starts, gets 2000 + 500. With the same start,
  // "a" keeps only 500 ms, "b" moves to 1500 and keeps its end at 2000, and "c" follows at 2000
  // with 500 ms.
  const Case cases[] = {
      {"an overlap: the earlier one gives way", cuesOf({{0, 5000, "a"}, {3000, 4000, "b"}}), {{0, 3000}, {3000, 4000}}},
      {"out of order", cuesOf({{3000, 4000, "b"}, {0, 1000, "a"}}), {{0, 1000}, {3000, 4000}}},
      {"no length: up to the shortest, as far as the next", cuesOf({{0, 0, "a"}, {400, 900, "b"}, {2000, 1500, "c"}}),
       {{0, 400}, {400, 900}, {2000, 2500}}},
      {"the same start: the later turn follows", cuesOf({{1000, 3000, "a"}, {1000, 2000, "b"}, {1000, 1000, "c"}}),
       {{1000, 1500}, {1500, 2000}, {2000, 2500}}},
      {"empty cues go", cuesOf({{0, 1000, " | "}, {1000, 2000, "<v Jan>"}, {2000, 3000, "x"}}), {{2000, 3000}}},
  };
  for (const Case& k : cases) {
    // keepReadable changes the cues in place and the cases are const, so it works on a copy.
    Cues cues = k.in;
    keepReadable(cues, 500);
    EXPECT_EQ(spans(cues), k.out) << k.name;
    EXPECT_TRUE(readable(cues)) << k.name;
  }
}

// Both styles, with and without speakers, on turns that overlap, have no length or no text.
TEST(ReadableCues, BothStylesOfAHostileTranscript) {
  TranscriptDocument c;
  subtitletest::makeHostile(c);
  for (const SubtitleStyle style : {SubtitleStyle::Classic, SubtitleStyle::Rules})
    for (const bool speakers : {false, true}) {
      SubtitleOptions o;
      o.style = style;
      o.showSpeakers = speakers;
      const Cues cues = subtitleCues(c, o);
      // No exact times are expected here, only the rules that must hold for whatever cues a style
      // makes.
      EXPECT_TRUE(readable(cues)) << int(style) << speakers;
      // Markup must be gone from the cue text itself, before a writer turns the cues into lines.
      for (const Cue& cue : cues) EXPECT_FALSE(cue.text.contains("<i>") || cue.text.contains("font")) << cue.text.toStdString();
    }
}
