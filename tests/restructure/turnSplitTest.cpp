// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/errors.h"
#include "restructure/glue.h"
#include "restructure/turnSplit.h"
#include "transcript/turnWords.h"
#include "turnTable.h"

namespace {
// Turn 0 "een twee drie vier" from 1000 to 5000 with its four heard words, the second
// corrected ("twee" heard as "tee"); turn 1 "later" from 5000 to 6000.
void buildHeard(TranscriptDocument& doc) {
  bouw(doc, {{1000, 5000, "SP_1", "een twee drie vier"}, {5000, 6000, "SP_2", "later"}});
  const XmlTurn t = doc.dialogue().turn(0);
  t.recognition().setUtterance("een tee drie vier");
  const struct {
    const char* text;
    qint32 start, end;
  } heard[] = {{"een", 1100, 1500}, {"tee", 1600, 2000}, {"drie", 2600, 3000}, {"vier", 3100, 3900}};
  for (const auto& h : heard) {
    const XmlWord w = t.recognition().word().add();
    w.setText(h.text);
    w.setStartMs(h.start);
    w.setEndMs(h.end);
    w.setProb(90);
  }
}

QStringList wordTexts(const TurnWords& words) {
  QStringList l;
  for (const TurnWord& w : words) l << QStringLiteral("%1@%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
  return l;
}
}  // namespace

// At a word boundary the second turn starts at its first word's time; each turn keeps
// its own corrected and heard words; gluing them back gives the turn as it was.
TEST(TurnSplit, AtAWordTheTurnsMeetWhereItWasSpoken) {
  TranscriptDocument doc;
  buildHeard(doc);
  const TurnWords before = transcriptionWords(doc.dialogue().turn(0));
  EXPECT_EQ(splitTurnAt(doc, 0, 9), 1);  // "een twee | drie vier"
  EXPECT_EQ(rijenVan(doc), (std::vector<Rij>{{1000, 2600, "SP_1", "een twee"},
                                             {2600, 5000, "SP_1", "drie vier"},
                                             {5000, 6000, "SP_2", "later"}}));
  const XmlTurn first = doc.dialogue().turn(0);
  const XmlTurn second = doc.dialogue().turn(1);
  EXPECT_EQ(wordTexts(storedWords(first)), wordTexts(before.mid(0, 2)));
  EXPECT_EQ(wordTexts(storedWords(second)), wordTexts(before.mid(2)));
  EXPECT_EQ(first.recognition().utterance(), "een tee");
  EXPECT_EQ(second.recognition().utterance(), "drie vier");
  EXPECT_EQ(first.recognition().word().count(), 2);
  EXPECT_EQ(second.recognition().word().count(), 2);

  glueWithNext(doc, 0);
  EXPECT_EQ(rijenVan(doc).front(), (Rij{1000, 5000, "SP_1", "een twee drie vier"}));
  EXPECT_EQ(wordTexts(transcriptionWords(doc.dialogue().turn(0))), wordTexts(before));
}

// Without word times the text's share of the turn gives the time; the caret's blanks
// do not matter; inside a word both halves are timed again.
TEST(TurnSplit, WithoutWordTimesOrInsideAWord) {
  const struct {
    const char* name;
    bool heard;
    qsizetype at;
    std::vector<Rij> turns;
  } cases[] = {
      // 3 of 17 characters of 4000 ms
      {"share by length", false, 4, {{1000, 1706, "SP_1", "een"}, {1706, 5000, "SP_1", "twee drie vier"}}},
      {"caret before the blank", false, 3, {{1000, 1706, "SP_1", "een"}, {1706, 5000, "SP_1", "twee drie vier"}}},
      // 5 of 18
      {"inside a word", true, 5, {{1000, 2111, "SP_1", "een t"}, {2111, 5000, "SP_1", "wee drie vier"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TranscriptDocument doc;
    if (c.heard)
      buildHeard(doc);
    else
      bouw(doc, {{1000, 5000, "SP_1", "een twee drie vier"}, {5000, 6000, "SP_2", "later"}});
    splitTurnAt(doc, 0, c.at);
    std::vector<Rij> got = rijenVan(doc);
    got.pop_back();
    EXPECT_EQ(got, c.turns);
    for (int i = 0; i < 2; ++i) {
      const XmlTurn t = doc.dialogue().turn(i);
      for (const TurnWord& w : transcriptionWords(t)) {
        EXPECT_GE(w.startMs, t.startTime()) << i;
        EXPECT_LE(w.endMs, t.endTime()) << i;
      }
    }
  }
}

TEST(TurnSplit, NothingOnOneSideIsRefusedAndChangesNothing) {
  for (const qsizetype at : {qsizetype(0), qsizetype(1), qsizetype(18), qsizetype(40)}) {
    TranscriptDocument doc;
    buildHeard(doc);
    if (at == 1) doc.dialogue().turn(0).transcription().setUtterance(" een");
    const std::vector<Rij> before = rijenVan(doc);
    EXPECT_THROW(splitTurnAt(doc, 0, at), IndexError) << at;
    EXPECT_EQ(rijenVan(doc), before);
  }
  TranscriptDocument doc;
  buildHeard(doc);
  EXPECT_THROW(splitTurnAt(doc, 5, 3), IndexError);
}
