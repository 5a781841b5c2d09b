// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "restructure/searchReplace.h"
#include "turnTable.h"

// Checks the replacement of whole words in the transcription text, and the report of how often and
// in which turns it happened. One test runs single texts through a table of word boundaries; the
// other uses a thousand turns to fix the order of the turn list and to show that a second run
// starts its report afresh.
TEST(searchReplace, ReplacesWholeWordsOnly) {
  const struct {
    const char* tekst;
    const char* zoek;
    const char* vervang;
    const char* na;
    int aantal;
  } gevallen[] = {
      {"uh ja uhm uh.", "uh", "", " ja uhm .", 2},
      {"Jan jan Jan's Jannes", "Jan", "Piet", "Piet jan Jan's Jannes", 1},
      {"cat and cat", "cat", "the cat", "the cat and the cat", 2},
      {"ja ja", "ja", "ja ja", "ja ja ja ja", 2},
      {"Jan zegt Jan", "Jan", "Piet", "Piet zegt Piet", 2},
      {"ja!ja,ja.ja?ja", "ja", "nee", "nee!nee,nee.nee?nee", 5},
      {"(ja) \"ja\" ja-ja ja\nja 'ja ja;", "ja", "nee", "(ja) \"ja\" ja-ja ja\nja 'ja ja;", 0},
      {"de kat de", "de kat", "het dier", "het dier de", 1},
      {"uh uh", "uh", "", " ", 2},
      {"ja", "", "x", "ja", 0},
      {"café cafés", "café", "bar", "bar cafés", 1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    TranscriptDocument cx;
    bouw(cx, {{0, 1, "A", QString::fromUtf8(g.tekst)}});
    const ReplaceResult r = searchReplace(cx, QString::fromUtf8(g.zoek), QString::fromUtf8(g.vervang));
    EXPECT_EQ(r.replacements, g.aantal);
    EXPECT_EQ(cx.dialogue().turn(0).transcription().utterance(), QString::fromUtf8(g.na));
    // Only the transcription is searched.
    EXPECT_EQ(cx.dialogue().turn(0).recognition().utterance(), QString::fromUtf8(g.tekst));
    EXPECT_EQ(r.turnNumbers, g.aantal > 0 ? "1" : "");
  }
}

TEST(searchReplace, ListsTheTurnsSortedAsText) {
  // A thousand turns are needed to have a number of four digits in the list.
  std::vector<Rij> rijen(1000, Rij{0, 1, "A", "niets"});
  rijen[2].tekst = "ja";         // turn 3
  rijen[11].tekst = "ja en ja";  // turn 12, twice
  rijen[998].tekst = "ja";       // turn 999
  rijen[999].tekst = "ja";       // turn 1000
  TranscriptDocument cx;
  bouw(cx, rijen);
  const ReplaceResult eerste = searchReplace(cx, "ja", "nee");
  EXPECT_EQ(eerste.replacements, 5);
  // This is the order of the numbers compared as text at a width of at least three: 003, 012,
  // 1000, 999. Turn 12 is listed once though it counts for two of the five replacements.
  EXPECT_EQ(eerste.turnNumbers, "3, 12, 1000, 999");
  EXPECT_EQ(cx.dialogue().turn(11).transcription().utterance(), "nee en nee");
  // A run that finds nothing lists no turns, whatever the run before found.
  const ReplaceResult tweede = searchReplace(cx, "ja", "nee");
  EXPECT_EQ(tweede.replacements, 0);
  EXPECT_EQ(tweede.turnNumbers, "");
}
