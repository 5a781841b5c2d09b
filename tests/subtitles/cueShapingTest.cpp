// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/errors.h"
#include "subtitles/cueShaping.h"
#include "subtitles/srtWriter.h"
#include "transcript/textHelpers.h"

namespace {
// Text of exactly n characters: four-letter words with single blanks between them.
QString woorden(int n) {
  QString t;
  for (int i = 0; t.size() < n; ++i) t += (i % 5 == 4 ? QChar(' ') : QChar('a' + i % 26));
  t.truncate(n);
  if (t.endsWith(' ')) t[n - 1] = 'z';
  return t;
}

// n characters without a blank, with blanks at the given positions (from 1).
QString metBlanks(int n, std::initializer_list<int> blanks) {
  QString t(n, 'x');
  for (int p : blanks) t[p - 1] = ' ';
  return t;
}

Cues cues(std::initializer_list<Cue> lijst) {
  return Cues(lijst);
}
}  // namespace

TEST(Shaping, RulesOfThePlainSubtitles) {
  const CueRules rules;
  EXPECT_EQ(rules.maxCueLength, 95.0f);
  EXPECT_EQ(rules.maxLineLength, 45.0f);
}

TEST(Shaping, NearestBlank) {
  struct Case {
    const char* text;
    int p;
    int expected;
  };
  const Case cases[] = {
      {"ab cd", 3, 3},     // on a blank
      {"a bc d", 3, 2},    // left is nearer
      {"a bc d", 4, 5},    // right is nearer
      {"ab c de", 4, 5},   // equal distance: the right one
      {"abcdef", 3, 0},    // no blank: no cut point, and no read outside the text
      {"", 0, 0},
      {"ab c", 10, 3},     // beyond the end
      {"a b", 0, 2},       // before the start
      {"a b", -2000000000, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearestBlankRightOnTie(c.text, c.p), c.expected) << c.text << " @" << c.p;
}

TEST(Shaping, BreaksLongLinesOnceNearTheMiddle) {
  struct Case {
    QString text;
    int bar;  // position of "|" from 1, 0 for none
  };
  const Case cases[] = {
      {metBlanks(45, {10, 23}), 0},  // 45 characters stay one line
      {metBlanks(46, {23, 30}), 23},  // 46 / 2 = 23
      {metBlanks(47, {22, 25}), 25},  // 23.5 rounds to 24; 25 is nearer than 22
      {metBlanks(49, {24, 25}), 24},  // 24.5 rounds to the even 24
      {metBlanks(60, {}), 0},         // one long word stays whole
  };
  Cues s;
  for (const Case& c : cases) {
    const QString uit = breakLine(c.text, CueRules().maxLineLength);
    EXPECT_EQ(uit.count('|'), c.bar ? 1 : 0) << c.text.size();
    if (c.bar) {
      EXPECT_EQ(uit.indexOf('|') + 1, c.bar) << c.text.size();
    }
    EXPECT_EQ(uit.size(), c.text.size());
  }
}

TEST(Shaping, SpeakersBecomeVoiceTags) {
  struct Case {
    const char* sp;
    const char* text;
    const char* tag;
    const char* result;
  };
  const Case cases[] = {
      {"SP_1 - Jan Jansen", "Goedemorgen.", "<v Jan Jansen>", "Goedemorgen."},
      {"SP_3", "", "<v SP_3>", ""},
      {"", " Ja. ", "<v >", "Ja."},
      {"A", "Ja.\r\n[SP_2 - Piet]\r\nNee.", "<v A>", "Ja.\r\n <v Piet> \r\nNee."},
      {"A", "[SP_2 - Piet] en [SP_1 - Jan]", "<v A>", "<v Piet>  en  <v Jan>"},  // shapeCues tidies blanks
      {"A", "[ SP_2 ]x", "<v A>", "[ SP_2 ]x"},                                  // must start with "[SP"
      {"A", "[lacht] ja [SP_2 - Piet]", "<v A>", "[lacht] ja [SP_2 - Piet]"},    // a "]" first stops
      {"A", "ja [SP_2", "<v A>", "ja [SP_2"},
      // Any name stays inside its tag and on its line.
      {"SP_1 - a>b <c> & \"d\"", "", "<v a&gt;b &lt;c&gt; &amp; \"d\">", ""},
      {"x\r\ny\t]", "", "<v x  y ]>", ""},
  };
  for (const Case& c : cases) {
    Cues s = cues({{1, 0, 1000, c.text, c.sp}});
    voiceTagSpeakers(s);
    EXPECT_EQ(s[0].speaker, c.tag) << c.sp;
    EXPECT_EQ(s[0].text, c.result) << c.text;
  }
}

TEST(Shaping, CleaningRemovesBracketsAndLineFeeds) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"[SP_1 - Jan] Hallo daar", "Hallo daar"},
      {"[lacht]", ""},
      {"Ja [lacht] [hoest] nee", "Ja nee"},
      {"a\r\nb\nc", "a\r b c"},  // only the line feeds become blanks
      {"  a   b  ", "a b"},
      {"a ] b [c", "a ] b [c"},  // no "]" behind the "["
      {"<v Piet> ja", "<v Piet> ja"},
  };
  for (const Case& c : cases) {
    Cues s = cues({{7, 0, 1000, c.text, ""}});
    shapeCues(s);
    ASSERT_EQ(qint32(s.size()), 1);
    EXPECT_EQ(s[0].text, c.result) << c.text;
    EXPECT_EQ(s[0].id, 1);
  }
}

TEST(Shaping, LongCuesAreDividedEvenly) {
  struct Case {
    int length;
    qint64 start, end;
    std::vector<std::pair<qint64, qint64>> times;
  };
  const Case cases[] = {
      {95, 0, 1000, {{0, 1000}}},
      {96, 0, 1000, {{0, 500}, {500, 1000}}},
      {100, 0, 10000, {{0, 5000}, {5000, 10000}}},
      {190, 0, 3000, {{0, 1000}, {1000, 2000}, {2000, 3000}}},
      // 2000 / 3 rounds to 667: a 1 ms overlap stays for the writer to mend
      {200, 10000, 12000, {{10000, 10667}, {10667, 11334}, {11333, 12000}}},
  };
  for (const Case& c : cases) {
    const QString tekst = woorden(c.length);
    Cues s =
        cues({{1, 0, 0, "voor", ""}, {2, c.start, c.end, tekst, "<v Jan>"}, {3, 20000, 21000, "na", ""}});
    shapeCues(s);
    ASSERT_EQ(qint32(s.size()), int(c.times.size()) + 2) << c.length;
    QStringList stukken;
    for (size_t i = 0; i < c.times.size(); ++i) {
      const Cue& cue = s[i + 1];
      EXPECT_EQ(cue.id, int(i) + 2);
      EXPECT_EQ(std::make_pair(cue.start, cue.end), c.times[i]) << c.length << " piece " << i;
      EXPECT_EQ(cue.speaker, "<v Jan>");
      EXPECT_LE(cue.text.size(), 95);
      EXPECT_LE(std::abs(cue.text.size() - c.length / qsizetype(c.times.size())), 4) << cue.text.toStdString();
      stukken << QString(cue.text).replace('|', ' ');
    }
    EXPECT_EQ(stukken.join(' '), tekst) << "pieces lose only the blanks they were cut at";
    EXPECT_EQ(s.back().text, "na");
    EXPECT_EQ(s.back().id, qint32(s.size()));
  }
}

TEST(Shaping, DividedPiecesAreBrokenIntoTwoLines) {
  Cues s = cues({{1, 0, 10000, woorden(100), ""}});
  shapeCues(s);
  ASSERT_EQ(qint32(s.size()), 2);
  for (const Cue& c : s) {
    const QStringList lines = c.text.split('|');
    ASSERT_EQ(lines.size(), 2) << c.text.toStdString();
    EXPECT_LE(std::abs(lines[0].size() - lines[1].size()), 5);
  }
}

TEST(Shaping, TextWithoutBlanksIsNeverCut) {
  const QString url = "https://example.org/" + QString(200, 'p');
  const QString tail = "Zie " + QString(250, 'q');
  Cues s = cues({{1, 0, 3000, url, ""}, {2, 3000, 6000, tail, ""}});
  shapeCues(s);
  ASSERT_EQ(qint32(s.size()), 3);
  EXPECT_EQ(s[0].text, url);
  EXPECT_EQ(std::make_pair(s[0].start, s[0].end), std::make_pair(qint64(0), qint64(3000)));
  // The one blank is used, then the rest stays whole and takes the remaining time.
  EXPECT_EQ(s[1].text, "Zie");
  EXPECT_EQ(s[2].text, QString(250, 'q'));
  EXPECT_EQ(s[1].start, 3000);
  EXPECT_EQ(s[1].end, s[2].start);
  EXPECT_EQ(s[2].end, 6000);
}

TEST(Shaping, ShortOrReversedCuesNeverEndBeforeTheyStart) {
  // 600 characters give 7 pieces; 4 ms / 7 rounds to 1 ms, more than the cue holds.
  Cues s = cues({{1, 0, 4, woorden(600), ""},
                       {2, 10, 11, woorden(300), ""},
                       {3, 5000, 4000, woorden(200), ""},
                       {4, 9000, 8000, "omgekeerd", ""},
                       {5, 9500, 9600, "binnen", ""}});
  shapeCues(s);
  mendOverlaps(s);
  ASSERT_GT(qint32(s.size()), 10);
  for (int i = 0; i < qint32(s.size()); ++i) {
    const Cue& c = s[size_t(i)];
    EXPECT_LE(c.start, c.end) << "cue " << i + 1;
    if (i + 1 < qint32(s.size()) && s[size_t(i + 1)].start >= c.start) {
      EXPECT_LE(c.end, s[size_t(i + 1)].start) << "cue " << i + 1;
    }
  }
  for (int i = 0; i < 7; ++i) {
    EXPECT_GE(s[size_t(i)].start, 0);
    EXPECT_LE(s[size_t(i)].end, 4);
  }
}

TEST(Shaping, OverlapsMeetAtTheMidpoint) {
  struct Case {
    std::vector<std::pair<qint64, qint64>> before, after;
  };
  const Case cases[] = {
      {{{0, 5200}, {5000, 6000}}, {{0, 5100}, {5100, 6000}}},
      {{{0, 5201}, {5000, 6000}}, {{0, 5100}, {5100, 6000}}},  // 5100.5 to the even 5100
      {{{0, 1000}, {1000, 2000}}, {{0, 1000}, {1000, 2000}}},  // touching is no overlap
      // each pair works with what the pair before it left
      {{{0, 3000}, {1000, 2000}, {1800, 4000}}, {{0, 2000}, {2000, 2000}, {2000, 4000}}},
      // a cue inside its predecessor keeps its end instead of turning around
      {{{0, 10000}, {5000, 5100}, {20000, 21000}}, {{0, 5100}, {5100, 5100}, {20000, 21000}}},
      {{{3000, 2000}}, {{3000, 3000}}},
      // out of time order: no common point, left as they are
      {{{5000, 6000}, {1000, 2000}}, {{5000, 6000}, {1000, 2000}}},
  };
  for (const Case& c : cases) {
    Cues s;
    for (auto [st, et] : c.before) s.push_back({0, st, et, "", ""});
    mendOverlaps(s);
    std::vector<std::pair<qint64, qint64>> after;
    for (const Cue& cue : s) after.emplace_back(cue.start, cue.end);
    EXPECT_EQ(after, c.after);
  }
}
