// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/errors.h"
#include "restructure/turnSearch.h"
#include "turnTable.h"

// Checks finding text across turns, finding the turn at a moment, reading typed clock times and
// merging speakers. The first two share a document of three turns with a pause before the last,
// built by buildThree. Places are pairs of turn and position, both from 0, and this printer lets a
// failed comparison show them; GoogleTest finds it by the argument's type, so it must stay in the
// namespace of TextPlace.
inline void PrintTo(const TextPlace& p, std::ostream* os) { *os << "{" << p.turn << "," << p.position << "}"; }

namespace {
// "de" occurs at 0 and 10 in the first turn and at 0 in the last, in differing letter case, but
// not in the middle one. No turn covers 2000 to 2500.
void buildThree(TranscriptDocument& doc) {
  bouw(doc, {{0, 1000, "A", "De kat en de hond"}, {1000, 2000, "B", "geen"}, {2500, 4000, "A", "DE muis"}});
}
}  // namespace

TEST(FindText, GoesOnThroughTheTurnsBothWaysAndWraps) {
  TranscriptDocument doc;
  buildThree(doc);
  const struct {
    TextPlace from;
    bool backward;
    std::optional<TextPlace> found;
  } cases[] = {
      {{-1, 0}, false, TextPlace{0, 0}},   // from the start
      {{0, 0}, false, TextPlace{0, 10}},   // after the match, letter case aside
      {{0, 10}, false, TextPlace{2, 0}},   // over a turn without it
      {{2, 0}, false, TextPlace{0, 0}},    // round from the end
      {{-1, 0}, true, TextPlace{2, 0}},    // backward from the end
      {{2, 0}, true, TextPlace{0, 10}},
      {{0, 0}, true, TextPlace{2, 0}},     // round from the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.turn << "," << c.from.position << (c.backward ? " back" : ""));
    EXPECT_EQ(findText(doc, QStringLiteral("de"), c.from, c.backward), c.found);
  }
  // The only place is found again; nothing, or an empty needle, finds nothing.
  EXPECT_EQ(findText(doc, QStringLiteral("muis"), {2, 3}, false), (TextPlace{2, 3}));
  EXPECT_EQ(findText(doc, QStringLiteral("muis"), {2, 3}, true), (TextPlace{2, 3}));
  EXPECT_EQ(findText(doc, QStringLiteral("paard"), {0, 0}, false), std::nullopt);
  EXPECT_EQ(findText(doc, QString(), {0, 0}, false), std::nullopt);
}

TEST(TurnAtTime, TheTurnBeingSpokenOrTheOneBeforeAPause) {
  TranscriptDocument doc;
  buildThree(doc);
  // A start belongs to its turn and an end does not, so 1000 is already turn 1. In the pause, 2200
  // gives the turn before it; times before the first turn give the first, and times after the last
  // give the last.
  for (const auto& [ms, turn] : std::initializer_list<std::pair<qint64, int>>{
           {0, 0}, {999, 0}, {1000, 1}, {2200, 1}, {2500, 2}, {99000, 2}, {-5, 0}})
    EXPECT_EQ(turnAtTime(doc, ms), turn) << ms;
  TranscriptDocument empty;
  bouw(empty, {});
  EXPECT_EQ(turnAtTime(empty, 10), -1);
}

TEST(ClockTime, ReadsWhatPeopleType) {
  // Seconds may exceed 59 only when they stand alone: "83" is valid, "1:75" is not, and minutes
  // after an hour have the same limit. Digits after a point or comma are a decimal fraction, so
  // ".05" is 50 ms and ".5" is 500.
  const std::pair<const char*, std::optional<qint64>> cases[] = {
      {"83", 83000},           {"1:23", 83000},        {" 01:02:03 ", 3723000}, {"1:23.5", 83500},
      {"00:01:23,250", 83250}, {"0:00.05", 50},        {"1:75", std::nullopt},  {"1:60:00", std::nullopt},
      {"", std::nullopt},      {"1.2.3", std::nullopt}, {"-4", std::nullopt},    {"12a", std::nullopt},
  };
  for (const auto& [text, ms] : cases) EXPECT_EQ(clockTimeToMs(QString::fromLatin1(text)), ms) << text;
}

TEST(MergeSpeakers, TurnsOfOneGoToTheOtherWhoStays) {
  TranscriptDocument doc;
  // The second turn names its speaker by the full mark and the third by the id alone; both belong
  // to SP_2, hence the count of 2 below.
  bouw(doc, {{0, 1000, "SP_1", "a"}, {1000, 2000, "[SP_2 - Piet]", "b"}, {2000, 3000, "SP_2", "c"}});
  for (const char* s : {"SP_1", "SP_2"}) {
    const XmlSpeaker sp = doc.speakers().add();
    sp.setId(QString::fromLatin1(s));
    sp.setName(s == QLatin1String("SP_1") ? QStringLiteral("Jan") : QStringLiteral("Piet"));
  }
  // An unknown target and a merge with oneself are refused without touching the turns, or the
  // valid merge after them would not still find two.
  EXPECT_THROW(mergeSpeakers(doc, QStringLiteral("SP_2"), QStringLiteral("SP_9")), IndexError);
  EXPECT_THROW(mergeSpeakers(doc, QStringLiteral("SP_2"), QStringLiteral("SP_2")), IndexError);
  EXPECT_EQ(mergeSpeakers(doc, QStringLiteral("SP_2"), QStringLiteral("SP_1")), 2);
  EXPECT_EQ(rijenVan(doc), (std::vector<Rij>{{0, 1000, "SP_1", "a"}, {1000, 2000, "SP_1", "b"}, {2000, 3000, "SP_1", "c"}}));
  ASSERT_EQ(doc.speakers().count(), 1);
  EXPECT_EQ(doc.speakers().speaker(0).name(), "Jan");
}
