// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/errors.h"
#include "restructure/glue.h"
#include "restructure/restructure.h"
#include "transcript/turnWords.h"
#include "turnTable.h"

namespace {
// Builds small transcripts in memory, glues two neighbouring turns and checks the turn that
// remains, along with its heard and corrected words. The bouw call lays out the turns, and
// voegWoordenToe then gives chosen turns recognized words whose times and texts follow from the
// start value, so a word can be traced to its turn after gluing. Other tests check that a refused
// glue leaves the turns alone and that gluing undoes a split.
void voegWoordenToe(const XmlTurn& t, int aantal, qint32 start) {
  const XmlWordList woorden = t.recognition().word();
  for (int i = 1; i <= aantal; ++i) {
    // With start 2000 the second word is "w2002", from 2200 to 2250 ms with prob 82.
    const XmlWord w = woorden.add();
    w.setNr(i);
    w.setStartMs(start + 100 * i);
    w.setEndMs(start + 100 * i + 50);
    w.setProb(80 + i);
    w.setText(QStringLiteral("w%1").arg(start + i));
  }
}

// Turns 0..6; turn 5 (1000-2000, "a", two words) and turn 6 (2000-3500, "b", three words).
void bouwPaar(TranscriptDocument& cx) {
  bouw(cx, {{0, 100, "A", "0"},
            {100, 200, "A", "1"},
            {200, 300, "A", "2"},
            {300, 400, "A", "3"},
            {400, 1000, "A", "4"},
            {1000, 2000, "A", "a"},
            {2000, 3500, "B", "b"}});
  voegWoordenToe(cx.dialogue().turn(5), 2, 1000);
  voegWoordenToe(cx.dialogue().turn(6), 3, 2000);
  // Only this word, w2002, gets a prefix, postfix and non-verbal mark, so the test can see that
  // gluing copies them too.
  const XmlWord w = cx.dialogue().turn(6).recognition().word().item(1);
  w.setPrefix("(");
  w.setPostfix(")");
  w.setNonVerbal("laugh");
}
}  // namespace

TEST(Glue, PrevAndNextMergeTheLaterTurnIntoTheEarlier) {
  for (const bool metVorige : {true, false}) {
    SCOPED_TRACE(metVorige ? "GlueWithPrev" : "GlueWithNext");
    TranscriptDocument cx;
    bouwPaar(cx);
    // Both calls name the same pair, 5 and 6, so every check below holds for either one.
    const int turn = metVorige ? glueWithPrevious(cx, 6) : glueWithNext(cx, 5);

    // The result is the index of the glued turn: one lower than the argument for glueWithPrevious,
    // the same for glueWithNext.
    EXPECT_EQ(turn, 5);
    EXPECT_EQ(cx.turnCount(), 6);
    ASSERT_EQ(cx.dialogue().count(), 6);
    const XmlTurn t = cx.dialogue().turn(5);
    // Start and speaker come from the earlier turn and the end from the later one; speaker B is
    // dropped and the texts are joined by a blank.
    EXPECT_EQ((Rij{t.startTime(), t.endTime(), t.speakerId(), t.transcription().utterance()}),
              (Rij{1000, 3500, "A", "a b"}));
    EXPECT_EQ(t.id(), "0006");
    EXPECT_EQ(t.recognition().utterance(), "a b");
    const XmlWordList woorden = t.recognition().word();
    ASSERT_EQ(woorden.count(), 5);
    // The earlier turn's words keep 1 and 2. The three added ones are numbered afresh from 0,
    // neither continuing the count nor keeping their old 1 to 3.
    const int nrs[] = {1, 2, 0, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(woorden.item(i).nr(), nrs[i]) << i;
    // Two words of the earlier turn come first, so index 3 is the later turn's second word, w2002.
    const XmlWord gekopieerd = woorden.item(3);
    EXPECT_EQ(gekopieerd.startMs(), 2200);
    EXPECT_EQ(gekopieerd.endMs(), 2250);
    EXPECT_EQ(gekopieerd.prob(), 82);
    EXPECT_EQ(gekopieerd.prefix(), "(");
    EXPECT_EQ(gekopieerd.postfix(), ")");
    EXPECT_EQ(gekopieerd.nonVerbal(), "laugh");
    EXPECT_EQ(gekopieerd.text(), "w2002");
    const XmlWord laatste = woorden.item(4);
    EXPECT_EQ(laatste.startMs(), 2300);
    EXPECT_EQ(laatste.text(), "w2003");
    // The later turn is the one that went.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(cx.dialogue().turn(i).id(), QStringLiteral("%1").arg(i + 1, 4, 10, QChar('0')));
  }
}

TEST(Glue, EdgesAndBadWordsChangeNothing) {
  const struct {
    const char* naam;
    bool metVorige;
    int turnNum;
  } gevallen[] = {{"prev of first", true, 0},    {"next of last", false, 6},
                  {"no current turn", true, -1}, {"no current turn", false, -1},
                  {"beyond the list", true, 9},  {"beyond the list", false, 9}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TranscriptDocument cx;
    bouwPaar(cx);
    // When there is nothing to glue the argument comes back unchanged, even when it is -1 or 9 and
    // names no turn.
    EXPECT_EQ(g.metVorige ? glueWithPrevious(cx, g.turnNum) : glueWithNext(cx, g.turnNum), g.turnNum);
    EXPECT_EQ(cx.dialogue().count(), 7);
  }
  TranscriptDocument cx;
  bouwPaar(cx);
  // The last of the three words loses its start time, so two good words come before the bad one.
  // The checks below would show a glue that had copied those before it failed.
  cx.dialogue().turn(6).recognition().word().item(2).node().remove_attribute("startMs");
  EXPECT_THROW(glueWithPrevious(cx, 6), ConversionError);
  EXPECT_EQ(cx.dialogue().count(), 7);
  EXPECT_EQ(cx.dialogue().turn(5).endTime(), 2000);
  EXPECT_EQ(cx.dialogue().turn(5).recognition().word().count(), 2);
  EXPECT_EQ(cx.dialogue().turn(5).transcription().word().count(), 0);
}

// Words of recognizers that give no score glue like any other; the corrected words of
// both turns, with their times, become the glued turn's.
TEST(Glue, TheCorrectedWordsOfBothTurnsGoTogether) {
  TranscriptDocument cx;
  // The first text differs from its heard words w1001 and w1002, so "fixed" has to take over the
  // time of w1002, 1200-1250.
  bouw(cx, {{1000, 2000, "A", "w1001 fixed"}, {2000, 3500, "A", "w2001 w2002 w2003"}});
  voegWoordenToe(cx.dialogue().turn(0), 2, 1000);
  voegWoordenToe(cx.dialogue().turn(1), 3, 2000);
  // Index 0 here becomes index 2 in the glued turn, behind the two words of the first.
  cx.dialogue().turn(1).recognition().word().item(0).node().remove_attribute("prob");
  glueWithNext(cx, 0);
  const XmlTurn t = cx.dialogue().turn(0);
  EXPECT_TRUE(wordsFitText(storedWords(t), t.transcription().utterance()));
  QStringList times;
  for (const TurnWord& w : storedWords(t)) times << QStringLiteral("%1=%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
  EXPECT_EQ(times.join(' '), "w1001=1100-1150 fixed=1200-1250 w2001=2100-2150 w2002=2200-2250 w2003=2300-2350");
  // A missing score must stay missing and not turn into a number.
  EXPECT_FALSE(t.recognition().word().item(2).hasProb());
}

TEST(Glue, ATurnMadeBySplittingBringsBackItsWords) {
  TranscriptDocument cx;
  bouw(cx, {{0, 1000, "A", "x [SP_1 - Jan] y"}});
  voegWoordenToe(cx.dialogue().turn(0), 2, 0);
  // The marker cuts the text into "x" and "y" and is itself removed, so gluing gives "x y" without
  // it.
  splitTurnsAtSpeakers(cx, {QStringLiteral("[SP_1 - Jan]")});
  glueWithNext(cx, 0);
  ASSERT_EQ(cx.dialogue().count(), 1);
  const XmlTurn t = cx.dialogue().turn(0);
  EXPECT_EQ(t.transcription().utterance(), "x y");
  // Each piece took its heard words along, and the recognized text of them.
  EXPECT_EQ(t.recognition().utterance(), "w1 w2");
  EXPECT_EQ(t.recognition().word().count(), 2);
  // The end comes from the second piece, which brings back the end of the turn before the split.
  EXPECT_EQ(t.endTime(), 1000);
}
