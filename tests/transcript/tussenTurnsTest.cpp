/*
 * Checks the cutting of turns at speaker marks through state shared by the namespace. sprekerLijst
 * points to the known marks and has to be set before a call; the pieces are then read from
 * tussenTurns, which the next call fills anew.
 */
#include <gtest/gtest.h>

#include "transcript/uTussenTurns.h"

using namespace uTussenTurns;

namespace {
struct Piece { int id; const char* sprk; const char* tekst; };
void expectPieces(std::initializer_list<Piece> expected) {
  ASSERT_EQ(tussenTurns.size(), expected.size());
  size_t i = 0;
  for (const Piece& p : expected) {
    EXPECT_EQ(tussenTurns[i].id, p.id);
    EXPECT_EQ(tussenTurns[i].Sprk, QString::fromUtf8(p.sprk)) << i;
    EXPECT_EQ(tussenTurns[i].Tekst, QString::fromUtf8(p.tekst)) << i;
    ++i;
  }
}
}  // namespace

TEST(SplitAtSpeakers, CutsAtKnownMarksOnly) {
  const QStringList marks{"[SP_1 - Jan]", "[SP_2 - Piet]"};
  // Only the address is stored, so marks must outlive the calls that use it.
  sprekerLijst = &marks;
  splitsOpSprekers("A", "Hello [SP_1 - Jan] how are you");
  expectPieces({{1, "A", "Hello"}, {2, "[SP_1 - Jan]", "how are you"}});

  splitsOpSprekers("A", "[sp_2 - PIET]  yes [laughs] [SP_1 - Jan]\r\nno");
  expectPieces({{1, "A", ""}, {2, "[sp_2 - PIET]", "yes [laughs]"}, {3, "[SP_1 - Jan]", "no"}});

  splitsOpSprekers("A", "an open [bracket without end");
  expectPieces({{1, "A", "an open [bracket without end"}});

  // Without a list no mark is known and the text stays in one piece.
  sprekerLijst = nullptr;
  splitsOpSprekers("B", "[SP_1 - Jan] text");
  expectPieces({{1, "B", "[SP_1 - Jan] text"}});
}

TEST(SplitAtSpeakers, SharesTimeByLength) {
  const QStringList marks{"[X]"};
  sprekerLijst = &marks;
  // The return value is the number of pieces now in tussenTurns.
  EXPECT_EQ(maakTussenTurns("A", "a [X] b [X] c", 0, 1000), 3);
  EXPECT_EQ(tussenTurns[0].st, 0);
  EXPECT_EQ(tussenTurns[0].et, 333);
  EXPECT_EQ(tussenTurns[1].et, 666);
  EXPECT_EQ(tussenTurns[2].st, 666);
  EXPECT_EQ(tussenTurns[2].et, 1000);

  // Three of ten letters take 300 of the 1000 ms.
  EXPECT_EQ(maakTussenTurns("A", "abc [X] defghij", 1000, 2000), 2);
  EXPECT_EQ(tussenTurns[0].et, 1300);
  EXPECT_EQ(tussenTurns[1].st, 1300);
  EXPECT_EQ(tussenTurns[1].et, 2000);
}

TEST(SplitAtSpeakers, OnlyMarksStayInsideTheTurnInOrder) {
  const QStringList marks{"[X]", "[Y]"};
  sprekerLijst = &marks;
  ASSERT_EQ(maakTussenTurns("A", "[X][Y]", 100, 400), 3);
  qint64 previous = 100;
  for (const TTurnRec& r : tussenTurns) {
    EXPECT_EQ(r.st, previous);
    EXPECT_GE(r.et, r.st);
    EXPECT_LE(r.et, 400);
    previous = r.et;
  }
  EXPECT_EQ(tussenTurns.back().et, 400);
  // The list is a local of this test, so the shared pointer is cleared before it disappears.
  sprekerLijst = nullptr;
}
