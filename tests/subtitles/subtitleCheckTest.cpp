// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "subtitles/subtitleCheck.h"
#include "support/testFiles.h"

namespace {
// Returns the first result whose rule text starts with begin, so a prefix must be long enough to
// tell rules apart: the two duration rules differ only after "duration (at ". The reference points
// into results, which must outlive it.
const RuleResult& rule(const std::vector<RuleResult>& results, const char* begin) {
  for (const RuleResult& r : results)
    if (r.rule.startsWith(QLatin1String(begin))) return r;
  // A prefix that matches no rule ends the test with an exception instead of reading another
  // rule's counts.
  throw std::runtime_error(begin);
}
}  // namespace

TEST(SubtitleCheck, CountsTheCuesThatBreakEachRuleAndSaysWhichCouldNotDoBetter) {
  QTemporaryDir dir;
  // Cue 3 lasts 0 ms. Cue 4 starts at 3500, before cue 3 does at 4050, runs 8500 ms and has three
  // lines. Cue 5 has no text. The gaps are 10 ms before cue 2, 50 ms before cue 3 and 1000 ms
  // before cue 5.
  const QString srt = testfiles::write(dir, "t.srt",
                                       "\xEF\xBB\xBF"
                                       "1\r\n00:00:00,000 --> 00:00:03,000\r\n<i>Een regel van precies tweeënveertig tekens!</i>\r\n\r\n"
                                       "2\r\n00:00:03,010 --> 00:00:04,000\r\nDonaudampfschifffahrtsgesellschaftskapitänswitwe\r\n\r\n"
                                       "3\r\n00:00:04,050 --> 00:00:04,050\r\nnul\r\n\r\n"
                                       "4\r\n00:00:03,500 --> 00:00:12,000\r\neen\r\ntwee\r\ndrie\r\n\r\n"
                                       "5\r\n00:00:13,000 --> 00:00:13,500\r\n\r\n");
  const std::vector<ShownCue> cues = readShownCues(srt);
  // ASSERT stops the test on a wrong count, because the next line indexes into cues. The cue
  // without text counts too.
  ASSERT_EQ(cues.size(), 5u);
  // Tags must be gone before lengths are measured: with its italics tags this line would come to
  // 50 characters, not 43.
  EXPECT_EQ(cues[0].lines, QStringList({"Een regel van precies tweeënveertig tekens!"}));
  const std::vector<RuleResult> r = checkCues(cues, SubtitleRules{});
  EXPECT_EQ(rule(r, "no length").broken, 1);
  EXPECT_EQ(rule(r, "starts before").broken, 1);
  EXPECT_EQ(rule(r, "overlaps").broken, 1);
  EXPECT_EQ(rule(r, "empty").broken, 1);
  EXPECT_EQ(rule(r, "characters a line").broken, 2);   // 43 characters, and one word of 48
  EXPECT_EQ(rule(r, "characters a line").excused, 1);  // the word
  // An excused line still counts as broken and can be the worst: 48 beats the 43 of cue 1.
  EXPECT_EQ(rule(r, "characters a line").worst, "48 in cue 2 at 00:00:03,010");
  EXPECT_EQ(rule(r, "lines a cue").broken, 1);
  EXPECT_EQ(rule(r, "characters a second").broken, 1);   // 48 in 990 ms
  EXPECT_EQ(rule(r, "characters a second").excused, 1);  // 50 ms to the next
  EXPECT_EQ(rule(r, "duration (at least").broken, 1);
  EXPECT_EQ(rule(r, "duration (at most").broken, 1);
  EXPECT_EQ(rule(r, "gap").broken, 2);
  // QStringList::contains compares whole entries, so the check below pins the full wording of the
  // line.
  const QStringList report = checkReport(r);
  EXPECT_TRUE(report.contains("characters a line (at most 42): 2 cues, worst 48 in cue 2 at 00:00:03,010; 1 of them "
                              "one word alone longer than a line"))
      << report.join('\n').toStdString();

  // WebVTT: header, identifiers, tags and character references as a player reads them.
  const QString vtt = testfiles::write(dir, "t.vtt",
                                       "WEBVTT\n\nNOTE a comment --> not a cue\n\nid\n00:01.000 --> 00:02.000 align:start\n"
                                       "<v Jan>a &lt; b &amp; c</v>\n\n");
  EXPECT_THROW(readShownCues(vtt), FormatError);  // a NOTE holding "-->" is no WebVTT
  const QString good = testfiles::write(dir, "g.vtt", "WEBVTT\n\nid\n00:01.000 --> 00:02.000 align:start\n<v Jan>a &lt; b &amp; c</v>\n\n");
  const std::vector<ShownCue> v = readShownCues(good);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].start, 1000);
  EXPECT_EQ(v[0].lines, QStringList({"a < b & c"}));
  EXPECT_THROW(readShownCues(dir.filePath("missing.srt")), FileError);
  // Hours no time can hold (fuzzing found the overflow): an error, not a wrapped time.
  const QString huge = testfiles::write(dir, "h.srt", "1\n0077777777777777:08:00,520 --> 00:00:02,140\nx\n\n");
  EXPECT_THROW(readShownCues(huge), FormatError);
  const QString many = testfiles::write(dir, "m.srt", "1\n999999999:00:00,000 --> 999999999:00:01,000\nx\n\n");
  // The LL makes the product 64-bit; 999999999 times 3600 already overflows an int.
  EXPECT_EQ(readShownCues(many).at(0).start, 999999999LL * 3600 * 1000);
}
