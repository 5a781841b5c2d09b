// SPDX-License-Identifier: GPL-3.0-or-later
// What undo keeps of a document-wide change: only what changed, and swapping it back
// and forth gives each state byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "transcript/documentDelta.h"
#include "transcript/transcriptDocument.h"

namespace {
// Checks undo deltas by comparing whole serialised documents. Each parameterised case fills a
// 40-turn document, copies the conversation, applies one change and builds a DocumentDelta between
// the copy and the changed document. Swapping that delta in must give the old bytes, and swapping
// it again the new ones. The cases also limit how many dialogue children the delta keeps, and a
// last test checks its size on a large document.
std::string bytesOf(const TranscriptDocument& doc) {
  std::ostringstream out;
  doc.conversation().document()->doc.save(out);
  return out.str();
}

// 40 turns of two speakers, each with heard words; turns 30..33 are alike (empty, as
// a restructure can leave them).
void fill(TranscriptDocument& doc) {
  doc.create(QStringLiteral("/tmp/delta.xml"));
  for (const char* id : {"A", "B"}) {
    const XmlSpeaker s = doc.speakers().add();
    s.setId(id);
    s.setName(QStringLiteral("Speaker %1").arg(id));
  }
  for (int i = 0; i < 40; ++i) {
    const XmlTurn t = doc.addTurn();
    // These four share times and empty text and get no words, but the speaker still alternates
    // between A and B.
    const bool alike = i >= 30 && i < 34;
    t.setStartTime(alike ? 0 : i * 1000);
    t.setEndTime(alike ? 0 : i * 1000 + 900);
    t.setSpeakerId(i % 2 ? "B" : "A");
    t.transcription().setUtterance(alike ? QString() : QStringLiteral("turn %1 says something").arg(i));
    if (alike) continue;
    const XmlWord w = t.recognition().word().add();
    w.setText(QStringLiteral("turn"));
    w.setStartMs(i * 1000);
    w.setEndMs(i * 1000 + 300);
  }
}

// One change to try. The name labels the case, and the bound follows the old turns touched, not
// the new ones that come out.
struct Case {
  const char* name;
  std::function<void(TranscriptDocument&)> change;
  int keptAtMost;  // dialogue children the delta may keep
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Delta : public testing::TestWithParam<Case> {};

TEST_P(Delta, KeepsWhatChangedAndSwapsBothWays) {
  TranscriptDocument doc;
  fill(doc);
  const std::string before = bytesOf(doc);
  const int turnsBefore = doc.turnCount();
  // Must be taken before the change, as it is the old side of the delta.
  const XmlConversation copy = copyConversation(doc.conversation());
  GetParam().change(doc);
  const std::string after = bytesOf(doc);
  const int turnsAfter = doc.turnCount();
  // Without a real difference the swaps below would pass while proving nothing.
  ASSERT_NE(before, after);

  DocumentDelta delta = DocumentDelta::between(copy, doc.conversation());
  EXPECT_LE(delta.keptChildren(), GetParam().keptAtMost);
  // The same call serves as undo and redo, since each swap leaves the other state in the delta.
  // The second round shows that it survives being used.
  for (int round = 0; round < 2; ++round) {
    delta.swapInto(doc);
    EXPECT_EQ(bytesOf(doc), before) << "undo, round " << round;
    // The document's indexes follow: turns, speakers and their handles read the state.
    ASSERT_EQ(doc.turnCount(), turnsBefore);
    EXPECT_EQ(doc.dialogue().turn(turnsBefore - 1).transcription().utterance(), "turn 39 says something");
    EXPECT_EQ(doc.speakers().speaker(0).name(), "Speaker A");
    delta.swapInto(doc);
    EXPECT_EQ(bytesOf(doc), after) << "redo, round " << round;
    ASSERT_EQ(doc.turnCount(), turnsAfter);
  }
}

XmlTurn turnOf(TranscriptDocument& d, int i) {
  return d.dialogue().turn(i);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Delta,
    testing::Values(
        Case{"OneTurnsText", [](TranscriptDocument& d) { turnOf(d, 7).transcription().setUtterance("changed"); }, 1},
        Case{"Glue",
             [](TranscriptDocument& d) {
               // Two old turns are touched, 4 rewritten and 5 removed, hence the bound of 2.
               turnOf(d, 4).transcription().setUtterance("turn 4 and turn 5 together");
               d.dialogue().remove(5);
             },
             2},
        Case{"SplitInThree",
             [](TranscriptDocument& d) {
               turnOf(d, 10).transcription().setUtterance("first piece");
               // Both go in at 11, right behind turn 10, so the second pushes the first to 12.
               // Only turn 10 is touched of the old turns, hence 1.
               for (int k = 0; k < 2; ++k) d.dialogue().insert(11).transcription().setUtterance("another piece");
             },
             1},
        Case{"ScatteredReplace",
             [](TranscriptDocument& d) {
               // fill() gave odd turns speaker B, so 3 and 39 stay as they were and only 0 and 20
               // differ; 4 is an upper bound.
               for (int i : {0, 3, 20, 39}) turnOf(d, i).setSpeakerId("B");
             },
             4},
        Case{"FirstAndLastRemoved",
             [](TranscriptDocument& d) {
               // Last one first: with turn 0 gone, the highest index would be 38.
               d.dialogue().remove(39);
               d.dialogue().remove(0);
             },
             2},
        Case{"OneOfTheAlikeRemoved", [](TranscriptDocument& d) { d.dialogue().remove(31); }, 1},
        Case{"AlikeTurnChanged", [](TranscriptDocument& d) { turnOf(d, 32).setStartTime(5); }, 1},
        Case{"TwoTurnsSwapped",
             [](TranscriptDocument& d) {
               // The text is held aside because the next line overwrites it. Texts change places
               // while the turn elements stay put.
               const QString a = turnOf(d, 12).transcription().utterance();
               turnOf(d, 12).transcription().setUtterance(turnOf(d, 13).transcription().utterance());
               turnOf(d, 13).transcription().setUtterance(a);
             },
             2},
        Case{"EveryTurn",
             [](TranscriptDocument& d) {
               for (int i = 0; i < d.turnCount(); ++i) turnOf(d, i).setSpeakerId("C");
             },
             40},
        Case{"SpeakerRenamedAndAdded",
             [](TranscriptDocument& d) {
               // Speakers lie outside the dialogue, so turn 2 alone counts towards the bound.
               d.speakers().speaker(0).setName("Interviewer");
               d.speakers().add().setId("C");
               turnOf(d, 2).setSpeakerId("C");
             },
             1},
        Case{"DialogueAttribute", [](TranscriptDocument& d) { d.dialogue().setLanguage("en"); }, 0},
        Case{"RecordingAndRootAttribute",
             [](TranscriptDocument& d) {
               d.audioFile().setUri("/elsewhere/");
               d.conversation().setDuration(12.5);
             },
             0},
        Case{"DialogueGone",
             [](TranscriptDocument& d) {
               // This removes the element on the raw tree, so the document is handed its
               // conversation again before the test counts turns.
               d.conversation().node().remove_child("dialogue");
               d.adoptConversation(d.conversation());
             },
             0}));

TEST(Delta, KeepsLittleOfALargeDocument) {
  TranscriptDocument doc;
  doc.create(QStringLiteral("/tmp/large.xml"));
  for (int i = 0; i < 5000; ++i) doc.addTurn().transcription().setUtterance(QStringLiteral("turn %1").arg(i));
  const XmlConversation copy = copyConversation(doc.conversation());
  doc.dialogue().turn(2500).transcription().setUtterance("changed");
  const DocumentDelta delta = DocumentDelta::between(copy, doc.conversation());
  EXPECT_EQ(delta.keptChildren(), 1);
  // Less than one byte per turn, so the delta cannot be holding a copy of the document.
  EXPECT_LT(delta.memoryBytes(), 4096u);
}
}  // namespace
