// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "transcript/speakerSplit.h"

namespace {
struct Piece {
  int id;
  const char* sprk;
  const char* tekst;
};
void expectPieces(const std::vector<TurnPiece>& stukken, std::initializer_list<Piece> expected) {
  // A wrong count ends only this helper, so the loop below can't index past the end of stukken;
  // the calling test goes on.
  ASSERT_EQ(stukken.size(), expected.size());
  size_t i = 0;
  for (const Piece& p : expected) {
    EXPECT_EQ(stukken[i].id, p.id);
    EXPECT_EQ(stukken[i].Sprk, QString::fromUtf8(p.sprk)) << i;
    EXPECT_EQ(stukken[i].Tekst, QString::fromUtf8(p.tekst)) << i;
    ++i;
  }
}
}  // namespace

TEST(SplitAtSpeakers, CutsAtKnownMarksOnly) {
  const QStringList marks{"[SP_1 - Jan]", "[SP_2 - Piet]"};
  expectPieces(splitAtSpeakers("A", "Hello [SP_1 - Jan] how are you", marks),
               {{1, "A", "Hello"}, {2, "[SP_1 - Jan]", "how are you"}});

  // Marks match whatever their letter case, but the piece keeps the spelling of the text.
  // "[laughs]" is not in the list and stays spoken text, and a text that opens with a mark still
  // gives an empty first piece for "A".
  expectPieces(splitAtSpeakers("A", "[sp_2 - PIET]  yes [laughs] [SP_1 - Jan]\r\nno", marks),
               {{1, "A", ""}, {2, "[sp_2 - PIET]", "yes [laughs]"}, {3, "[SP_1 - Jan]", "no"}});

  expectPieces(splitAtSpeakers("A", "an open [bracket without end", marks),
               {{1, "A", "an open [bracket without end"}});

  expectPieces(splitAtSpeakers("B", "[SP_1 - Jan] text", {}), {{1, "B", "[SP_1 - Jan] text"}});
}

TEST(SplitAtSpeakers, SharesTimeByLength) {
  const QStringList marks{"[X]"};
  // Three texts of one character share 1000 ms: the boundaries 333.3 and 666.7 are cut down to 333
  // and 666, and the last piece ends exactly at the turn's end.
  std::vector<TurnPiece> drie = turnPieces("A", "a [X] b [X] c", 0, 1000, marks);
  ASSERT_EQ(drie.size(), 3u);
  EXPECT_EQ(drie[0].st, 0);
  EXPECT_EQ(drie[0].et, 333);
  EXPECT_EQ(drie[1].et, 666);
  EXPECT_EQ(drie[2].st, 666);
  EXPECT_EQ(drie[2].et, 1000);

  std::vector<TurnPiece> twee = splitAtSpeakers("A", "abc [X] defghij", marks);
  // Only the texts count, not the mark: "abc" and "defghij" share 1000 ms as 3 : 7, so the
  // boundary is 1000 + 300.
  EXPECT_EQ(shareTimes(twee, 1000, 2000), 2);
  EXPECT_EQ(twee[0].et, 1300);
  EXPECT_EQ(twee[1].st, 1300);
  EXPECT_EQ(twee[1].et, 2000);
}

TEST(SplitAtSpeakers, OnlyMarksStayInsideTheTurnInOrder) {
  // No piece has text here, so there is no length to share by. The loop leaves open where the
  // inner boundaries fall, but the pieces must join without gaps.
  const std::vector<TurnPiece> stukken = turnPieces("A", "[X][Y]", 100, 400, {"[X]", "[Y]"});
  ASSERT_EQ(stukken.size(), 3u);
  qint64 previous = 100;
  for (const TurnPiece& r : stukken) {
    EXPECT_EQ(r.st, previous);
    EXPECT_GE(r.et, r.st);
    EXPECT_LE(r.et, 400);
    previous = r.et;
  }
  EXPECT_EQ(stukken.back().et, 400);
}
