// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "restructure/restructure.h"
#include "transcript/turnWords.h"
#include "turnTable.h"

namespace {
// Exercises the operations that reshape the turns of a transcript: dropping empty turns, splitting
// at speaker marks, gluing runs of one speaker, tidying text and filling in a default speaker. The
// tests build a document from a small table with bouw, run an operation, and read the turns back
// with rijenVan to compare times, speakers and texts. Removing and gluing take the current turn's
// index and return where it ends up. The error cases check that bad times are reported before the
// document changes, and the last test chains the operations and reloads the saved result.
const QString kJan = QStringLiteral("[SP_1 - Jan]");
const QString kPiet = QStringLiteral("[SP_2 - Piet]");

// The turns in voor are built into a document, and na is what must be read back after the removal;
// naam only labels the trace.
struct Geval {
  const char* naam;
  std::vector<Rij> voor;
  std::vector<Rij> na;
};
}  // namespace

// A removed turn's time is divided at its midpoint: the turn before ends there and the turn after
// starts there. Text of only blanks, tabs or line breaks counts as empty.
TEST(VerwijderLegeTurns, SharesTheTimeOfARemovedTurnWithItsNeighbours) {
  // In "middle" the empty turn runs from 1000 to 1600, so both neighbours meet at 1300. With "two
  // in a row" the first midpoint is 1500, which makes the second empty turn 1500 to 4000 and its
  // midpoint 2750. At the end of the list 8000 to 9001 gives 8500.5, rounded to the even 8500, and
  // the time after it belongs to no turn.
  const std::vector<Geval> gevallen = {
      {"middle",
       {{0, 1000, "A", "p"}, {1000, 1600, "A", ""}, {1600, 3000, "B", "r"}},
       {{0, 1300, "A", "p"}, {1300, 3000, "B", "r"}}},
      {"first", {{0, 500, "A", " \r\n"}, {500, 2000, "B", "x"}}, {{250, 2000, "B", "x"}}},
      {"last rounds half to even", {{7000, 8000, "A", "x"}, {8000, 9001, "B", ""}}, {{7000, 8500, "A", "x"}}},
      // The second empty turn is measured from the start the first one gave it.
      {"two in a row",
       {{0, 1000, "A", "a"}, {1000, 2000, "A", ""}, {2000, 4000, "A", "\t"}, {4000, 5000, "B", "b"}},
       {{0, 2750, "A", "a"}, {2750, 5000, "B", "b"}}},
      {"leading run",
       {{0, 1000, "A", ""}, {1000, 3000, "A", ""}, {3000, 4000, "B", "b"}},
       {{1750, 4000, "B", "b"}}},
      {"only empty", {{0, 1000, "A", ""}}, {}},
      {"none empty", {{0, 10, "A", "a"}, {10, 20, "B", "b"}}, {{0, 10, "A", "a"}, {10, 20, "B", "b"}}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TranscriptDocument cx;
    bouw(cx, g.voor);
    // The index passed in is deliberately out of range, so the result shows how it is limited to
    // the turns left; with no turns it becomes -1.
    const int turn = removeEmptyTurns(cx, 7);
    EXPECT_EQ(rijenVan(cx), g.na);
    EXPECT_EQ(cx.turnCount(), int(g.na.size()));
    // Turn 7 is beyond every list here: the last turn left is current, or none.
    EXPECT_EQ(turn, int(g.na.size()) - 1);
  }
}

TEST(VerwijderLegeTurns, AnEmptyTurnWithoutTimesStopsBeforeAnythingChanges) {
  TranscriptDocument cx;
  // Turn index 1 is empty and has valid times, so a removal that checked times as it went would
  // already have dropped it before meeting the bad one at index 3.
  bouw(cx, {{0, 1000, "A", "a"}, {1000, 2000, "A", ""}, {2000, 3000, "A", "b"}, {3000, 4000, "A", ""}});
  cx.dialogue().turn(3).node().remove_attribute("endTime");
  try {
    removeEmptyTurns(cx, 0);
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    // Messages count turns from 1, so index 3 is reported as turn 4.
    EXPECT_TRUE(e.message().contains("turn 4")) << e.message().toStdString();
  }
  EXPECT_EQ(cx.dialogue().count(), 4);
  // Had the first empty turn been removed, this end would have moved to 1500.
  EXPECT_EQ(cx.dialogue().turn(0).endTime(), 1000);
}

TEST(VerwijderLegeTurns, HandlesOutsideRemovedTurnsStayAndTheirIndexGoes) {
  TranscriptDocument cx;
  bouw(cx, {{0, 1000, "A", ""}, {1000, 2000, "A", "b"}});
  // The removed turn gets a heard word although its transcription is empty: emptiness is judged by
  // the transcription, and the word gives its list something to index.
  cx.dialogue().turn(0).recognition().word().add().setText("weg");
  // This handle is taken before the removal and read after it, so deleting one turn must not move
  // or recreate the nodes of the others.
  const XmlTranscription blijft = cx.dialogue().turn(1).transcription();
  // The raw node pointer serves as the key into the document's items. It must be fetched while the
  // turn still exists, and afterwards it is only compared, not dereferenced.
  pugi::xml_node_struct* woordLijst = cx.dialogue().turn(0).recognition().node().internal_object();
  // The current turn was index 1; with the turn before it gone it is index 0.
  EXPECT_EQ(removeEmptyTurns(cx, 1), 0);
  EXPECT_EQ(blijft.utterance(), "b");
  ASSERT_EQ(cx.dialogue().count(), 1);
  // The remaining turn now has index 0 but must not inherit the word that was stored for the
  // former turn 0.
  EXPECT_EQ(cx.dialogue().turn(0).recognition().word().count(), 0);
  // The index of the removed turn's word list goes too: a new node at that address
  // must not find it.
  EXPECT_EQ(cx.dialogue().document()->items.count(woordLijst), 0u);
}

TEST(MaakTurnPerSpreker, SplitsAtKnownMarksAndSharesTheTimeByLength) {
  TranscriptDocument cx;
  // Marks match without regard to letter case, and brackets that hold no known mark, such as
  // [lacht], stay as text. Text before the first mark keeps the turn's own speaker.
  bouw(cx, {{0, 1000, "A", "Hallo [sp_1 - jan] daar"},
            {1000, 2000, "B", "geen [lacht] mark"},
            {2000, 3100, "B", "  een [SP_2 - Piet] twee\r\n[SP_1 - Jan]drie  "}});
  splitTurnsAtSpeakers(cx, {kJan, kPiet});
  // Only the trimmed text of the pieces counts for the shares, not the marks. "Hallo" and "daar"
  // have 5 and 4 characters, so the first ends at 1000 * 5 / 9, rounded to 556. In the third turn
  // 3, 4 and 4 characters share 1100 ms as 300, 400 and 400.
  EXPECT_EQ(rijenVan(cx), (std::vector<Rij>{{0, 556, "A", "Hallo"},
                                            // a piece gets the id its mark names
                                            {556, 1000, "sp_1", "daar"},
                                            {1000, 2000, "B", "geen [lacht] mark"},
                                            {2000, 2300, "B", "een"},
                                            {2300, 2700, "SP_2", "twee"},
                                            {2700, 3100, "SP_1", "drie"}}));
  // A split turn is marked "aangepast" and the ones put in after it "ingevoegd", all with sequence
  // number -1. The turn without a known mark keeps the id and number it was built with.
  const std::vector<QString> ids = {"aangepast", "ingevoegd", "0002", "aangepast", "ingevoegd", "ingevoegd"};
  const std::vector<int> nrs = {-1, -1, 2, -1, -1, -1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cx.dialogue().turn(i).id(), ids[size_t(i)]) << i;
    EXPECT_EQ(cx.dialogue().turn(i).sequenceNr(), nrs[size_t(i)]) << i;
  }
  // An inserted turn carries only its transcription text; the split turn keeps its recognition.
  const pugi::xml_node ingevoegd = cx.dialogue().turn(1).node();
  EXPECT_FALSE(ingevoegd.child("recognition"));
  EXPECT_FALSE(ingevoegd.child("transcription").attribute("id"));
  // Without word times the heard text cannot be divided, so the first piece keeps it whole, mark
  // included.
  EXPECT_EQ(cx.dialogue().turn(0).recognition().utterance(), "Hallo [sp_1 - jan] daar");
  EXPECT_EQ(cx.turnCount(), 6);
}

// Imported with the word times: the pieces start and end with their words, not at a
// share of the characters.
TEST(MaakTurnPerSpreker, WordTimesGiveThePiecesTheirTimes) {
  struct Geval {
    const char* naam;
    const char* tekst;
    std::vector<std::pair<int, int>> woorden;
    std::vector<std::pair<int, int>> tijden;
    const char* gehoord;  // the recognizer's words, blank-separated
  };
  // In the second case "ab" matches the heard "a" and "b", so "c" still lines up with the
  // fourth-last word's successor at 6500 to 6600 and the piece ends at 6600. In the third case
  // nothing stands between the two marks, which gives a piece of zero length at 6200.
  const Geval gevallen[] = {
      {"one word per transcription word",
       "Good morning. [SP_2 - Piet] You have worked",
       {{6000, 6300}, {6350, 6900}, {7274, 7400}, {7420, 7600}, {7650, 8000}},
       {{6000, 6900}, {7274, 9000}},
       "good morning you have worked"},
      {"two words joined by the user take the time of both",
       "ab c [SP_2 - Piet] d",
       {{6100, 6200}, {6300, 6400}, {6500, 6600}, {7000, 7100}},
       {{6000, 6600}, {7000, 9000}},
       "a b c d"},
      {"a piece of marks only sits where the one before ends",
       "a [SP_2 - Piet][SP_1 - Jan] b",
       {{6100, 6200}, {8000, 8100}},
       {{6000, 6200}, {6200, 6200}, {8000, 9000}},
       "a b"},
  };
  for (const Geval& g : gevallen) {
    TranscriptDocument cx;
    bouw(cx, {{6000, 9000, "A", g.tekst}});
    const QStringList gehoord = QString(g.gehoord).split(' ');
    // The heard words have to be in place before the split, because their times are what it uses
    // instead of character shares.
    for (size_t i = 0; i < g.woorden.size(); ++i) {
      const XmlWord w = cx.dialogue().turn(0).recognition().word().add();
      w.setStartMs(g.woorden[i].first);
      w.setEndMs(g.woorden[i].second);
      w.setText(gehoord.value(qsizetype(i)));
    }
    splitTurnsAtSpeakers(cx, {kJan, kPiet});
    std::vector<std::pair<int, int>> tijden;
    for (const Rij& r : rijenVan(cx)) tijden.emplace_back(r.start, r.eind);
    EXPECT_EQ(tijden, g.tijden) << g.naam;
  }
}

// Each piece takes its own words: the corrected words with their times, and the heard
// words whose middle lies in it, with the recognized text of those.
TEST(MaakTurnPerSpreker, WordsGoWithTheirPieces) {
  TranscriptDocument cx;
  bouw(cx, {{0, 3000, "A", "Good morning. [SP_2 - Piet] You have worked"}});
  const XmlTurn t = cx.dialogue().turn(0);
  // The gap from 900 to 1500 lies around the mark, so each word's middle falls clearly inside one
  // piece; "you", for instance, has its middle at 1600.
  const std::pair<int, int> tijden[] = {{100, 400}, {450, 900}, {1500, 1700}, {1700, 1900}, {1950, 2500}};
  const char* gehoord[] = {"good", "morning", "you", "have", "worked"};
  for (int i = 0; i < 5; ++i) {
    const XmlWord w = t.recognition().word().add();
    w.setNr(i);
    w.setStartMs(tijden[i].first);
    w.setEndMs(tijden[i].second);
    w.setProb(90);
    w.setText(gehoord[i]);
  }
  splitTurnsAtSpeakers(cx, {kJan, kPiet});
  EXPECT_EQ(rijenVan(cx), (std::vector<Rij>{{0, 900, "A", "Good morning."}, {1500, 3000, "SP_2", "You have worked"}}));
  // Writes a turn's stored words as text=start-end, so that spelling, order and times are compared
  // in one string.
  const auto woorden = [&](int turn) {
    QStringList uit;
    for (const TurnWord& w : storedWords(cx.dialogue().turn(turn)))
      uit << QStringLiteral("%1=%2-%3").arg(w.text).arg(w.startMs).arg(w.endMs);
    return uit.join(' ').toStdString();
  };
  // The stored words have the corrected spelling, with capital and full stop, but the times of the
  // heard words they match.
  EXPECT_EQ(woorden(0), "Good=100-400 morning.=450-900");
  EXPECT_EQ(woorden(1), "You=1500-1700 have=1700-1900 worked=1950-2500");
  EXPECT_EQ(cx.dialogue().turn(0).recognition().utterance(), "good morning");
  EXPECT_EQ(cx.dialogue().turn(1).recognition().utterance(), "you have worked");
  EXPECT_EQ(cx.dialogue().turn(0).recognition().word().count(), 2);
  EXPECT_EQ(cx.dialogue().turn(1).recognition().word().count(), 3);
  // Moving a word to another turn must keep its other values too, here the probability.
  EXPECT_EQ(cx.dialogue().turn(1).recognition().word().item(0).prob(), 90);

  // Joined again, the run of one speaker keeps them all.
  cx.dialogue().turn(1).setSpeakerId("A");
  // Gluing joins only neighbours of one speaker, so the second piece, which the mark gave to SP_2,
  // had to be set back to A first.
  glueTurnsOfOneSpeaker(cx, 0);
  ASSERT_EQ(cx.dialogue().count(), 1);
  EXPECT_EQ(woorden(0), "Good=100-400 morning.=450-900 You=1500-1700 have=1700-1900 worked=1950-2500");
  EXPECT_EQ(cx.dialogue().turn(0).recognition().word().count(), 5);
}

TEST(MaakTurnPerSpreker, ATurnWithoutTimesIsReportedWithItsPosition) {
  TranscriptDocument cx;
  bouw(cx, {{0, 1000, "A", "a [SP_1 - Jan] b"}, {1000, 2000, "A", "c"}});
  // A time that is not a whole number counts as missing. The bad turn holds no mark itself, yet it
  // stops the split of the turn before it, since times are checked for the whole document first.
  cx.dialogue().turn(1).node().attribute("startTime").set_value("1.5");
  try {
    splitTurnsAtSpeakers(cx, {kJan});
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_TRUE(e.message().contains("turn 2")) << e.message().toStdString();
  }
  EXPECT_EQ(cx.dialogue().count(), 2);  // nothing split yet
}

TEST(PlakTurnsMetZelfdeSpreker, MergesRunsOfOneSpeaker) {
  TranscriptDocument cx;
  // Speakers are compared with letter case, so "B" and "b" stay apart. Texts are trimmed before
  // they are joined with one blank, and an empty text in the middle adds no second blank.
  bouw(cx, {{0, 1000, "B", " een "},
            {1000, 2000, "B", "twee"},
            {2000, 3000, "B", "  drie"},
            {3000, 4000, "b", "vier"},
            {4000, 5000, "A", "a"},
            {5000, 6000, "A", ""},
            {6000, 7000, "A", "c"},
            {7000, 8000, "C", "x"},
            {8000, 9000, "C", ""}});
  const int turn = glueTurnsOfOneSpeaker(cx, 8);
  // An empty text leaves a blank only at the end of the joined text.
  EXPECT_EQ(rijenVan(cx), (std::vector<Rij>{{0, 3000, "B", "een twee drie"},
                                            {3000, 4000, "b", "vier"},
                                            {4000, 7000, "A", "a c"},
                                            {7000, 9000, "C", "x "}}));
  // The first turn of a run survives: it keeps its id and start, takes the end of the last one,
  // and gets the joined heard text as well.
  EXPECT_EQ(cx.dialogue().turn(0).id(), "0001");
  EXPECT_EQ(cx.dialogue().turn(0).recognition().utterance(), "een twee drie");
  EXPECT_EQ(cx.turnCount(), 4);
  // Turn 8 went with its run: the last turn is current.
  EXPECT_EQ(turn, 3);
}

TEST(MooiTurns, TidiesTextAndRenumbers) {
  // An ellipsis moves up to the word before it and is followed by one blank, and repeated ones
  // become one. Line breaks and runs of blanks become a single blank, while a tab stays. Known
  // marks get a line of their own; an unclosed mark is ordinary text.
  const struct {
    const char* voor;
    const char* na;
  } gevallen[] = {
      {"wait...and see ... yes", "wait... and see... yes"},
      {"ja ... ... nee...", "ja... nee..."},
      {" a\r\n\r\nb  c\tz ", "a b c\tz"},
      {"[sp_1 - jan] hallo daar", "[sp_1 - jan]\r\n hallo daar"},
      {"a [SP_1 - Jan] b [SP_2 - Piet] c", "a \r\n[SP_1 - Jan]\r\n b \r\n[SP_2 - Piet]\r\n c"},
      {"a [SP_1 - Jan]", "a \r\n[SP_1 - Jan]"},
      {"[lacht] ja [SP_2 - Piet] nee", "[lacht] ja \r\n[SP_2 - Piet]\r\n nee"},
      {"[SP_1 - Jan ", "[SP_1 - Jan"},
  };
  std::vector<Rij> rijen;
  for (const auto& g : gevallen) rijen.push_back({0, 0, "A", QString::fromUtf8(g.voor)});
  TranscriptDocument cx;
  bouw(cx, rijen);
  // These are the values a split leaves behind; tidying must replace them with the turn's
  // position.
  cx.dialogue().turn(0).setId("aangepast");
  cx.dialogue().turn(1).setSequenceNr(-1);
  // The second round is a real check, because the line breaks the first one set around the marks
  // have to come out the same although other line breaks are turned into blanks.
  for (int ronde = 1; ronde <= 2; ++ronde) {  // a second run changes nothing
    tidyTurns(cx, {kJan, kPiet});
    for (int i = 0; i < cx.dialogue().count(); ++i) {
      const XmlTurn t = cx.dialogue().turn(i);
      EXPECT_EQ(t.transcription().utterance(), QString::fromUtf8(gevallen[i].na)) << gevallen[i].voor;
      // The new ids are plain numbers from 1, without the leading zeros that new turns get.
      EXPECT_EQ(t.id(), QString::number(i + 1));
      EXPECT_EQ(t.sequenceNr(), i + 1);
    }
  }
}

TEST(SchrijfDefaultSpreker, ReplacesEverySpeakerThatIsNoKnownMark) {
  TranscriptDocument cx;
  // A speaker is kept only if it equals a whole known mark, letter case aside. The same text
  // without brackets does not count, and neither does an empty speaker.
  bouw(cx, {{0, 1, "A", "a"}, {1, 2, "[sp_1 - JAN]", "b"}, {2, 3, "SP_1 - Jan", "c"}, {3, 4, "", "d"}});
  EXPECT_EQ(setDefaultSpeaker(cx, {kJan}, "SP_9 - Default"), 3);
  EXPECT_EQ(cx.dialogue().turn(0).speakerId(), "SP_9 - Default");
  EXPECT_EQ(cx.dialogue().turn(1).speakerId(), "[sp_1 - JAN]");
  EXPECT_EQ(cx.dialogue().turn(2).speakerId(), "SP_9 - Default");
  EXPECT_EQ(cx.dialogue().turn(3).speakerId(), "SP_9 - Default");
}

TEST(Restructure, ResultSurvivesSaveAndReload) {
  QTemporaryDir dir;
  TranscriptDocument cx;
  // Removing the empty turn makes the others meet at 1500. The split then divides 0 to 1500
  // equally between "a" and "b", at 750, and gluing joins "b" with "c" to 750 to 3000.
  bouw(cx, {{0, 1000, "A", "a [SP_1 - Jan] b"}, {1000, 2000, "A", ""}, {2000, 3000, kJan, "c"}});
  removeEmptyTurns(cx, 0);
  splitTurnsAtSpeakers(cx, {kJan});
  glueTurnsOfOneSpeaker(cx, 0);
  tidyTurns(cx, {kJan});
  cx.save(dir.filePath("r.xml"));
  TranscriptDocument terug;
  terug.load(dir.filePath("r.xml"));
  // The piece's id and the older file's mark are one speaker: glued.
  EXPECT_EQ(rijenVan(terug), (std::vector<Rij>{{0, 750, "A", "a"}, {750, 3000, "SP_1", "b c"}}));
  EXPECT_EQ(terug.dialogue().turn(1).id(), "2");
}
