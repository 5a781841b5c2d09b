// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging a turn's start or end on the waveform strip: the neighbour follows, the
// boundary stops where the keys' turn shift stops, Escape puts it back, the result is
// one step of the history, and a press away from a boundary still plays.
#include <QTest>

#include "support/testFiles.h"
#include "transcript/timeCode.h"
#include "support/wavFiles.h"
#include "workbench/undo/undoHistory.h"
#include "workbench/waveformStrip.h"
#include "workbench/workbenchFixture.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond

// Five turns side by side, two of them short, with a WAV of 20 s beside them.
const std::vector<TestTurn> talk = {
    {500, 4800, "een"}, {4800, 5000, "twee"}, {5000, 8000, "drie"}, {8000, 8600, "vier"}, {8600, 12000, "vijf"}};

class BoundaryDrag : public Workbench {
 protected:
  WaveformStrip* strip = nullptr;

  void openTalk(int turn) {
    using namespace wavfiles;
    testfiles::write(dir, "talk.wav",
                     riff({chunk("fmt ", fmt(1, 8000, 16)), chunk("data", QByteArray(8000 * 2 * 20, '\0'))}));
    openXml(writeTranscript("talk.xml", talk));
    ASSERT_TRUE(noErrors());
    w->resize(1200, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->showTurn(turn);
    listening()->stopPlaying();
    strip = get<WaveformStrip>("imWaveform");
    ASSERT_TRUE(strip->isVisible());
    player.calls.clear();
  }
  QPoint at(qint64 ms) const { return {strip->xAt(ms), strip->height() / 2}; }
  void drag(qint64 fromMs, qint64 toMs) {
    QTest::mousePress(strip, Qt::LeftButton, {}, at(fromMs));
    QTest::mouseMove(strip, at((fromMs + toMs) / 2));
    QTest::mouseMove(strip, at(toMs));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, at(toMs));
  }
  std::vector<int> times() const {
    std::vector<int> t;
    for (int i = 0; i < w->session().turnCount(); ++i) {
      t.push_back(w->session().document().dialogue().turn(i).startTime());
      t.push_back(w->session().document().dialogue().turn(i).endTime());
    }
    return t;
  }
  static std::vector<int> original() { return {500, 4800, 4800, 5000, 5000, 8000, 8000, 8600, 8600, 12000}; }
};

struct DragCase {
  const char* name;
  int turn;
  qint64 fromMs;  // the boundary taken
  qint64 toMs;    // where the pointer lets go
  std::vector<int> expected;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTo : public BoundaryDrag, public ::testing::WithParamInterface<DragCase> {};
}  // namespace

TEST_P(DragTo, MovesTheBoundaryAndTheNeighboursSideOfIt) {
  const DragCase& c = GetParam();
  openTalk(c.turn);
  drag(c.fromMs, c.toMs);
  const std::vector<int> got = times();
  ASSERT_EQ(got.size(), c.expected.size());
  // A pixel is some 4 ms here: the dragged time is as near as the pointer can point.
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 8) << i;
  // No time lost or overlapped, none negative.
  for (std::size_t i = 1; i + 1 < got.size(); i += 2) EXPECT_EQ(got[i], got[i + 1]) << i;
  for (std::size_t i = 0; i < got.size(); i += 2) EXPECT_LE(got[i], got[i + 1]) << i;
  EXPECT_GE(got[0], 0);
  EXPECT_TRUE(w->session().isModified());
  EXPECT_EQ(label("laEndtijd"), msToTimeCode(got[c.turn * 2 + 1]));
  // Nothing played: the press was a drag of the boundary, not of a stretch.
  EXPECT_TRUE(player.calls.filter("play").isEmpty());
  // One step, undone and redone to the ms.
  trigger("miUndo");
  EXPECT_EQ(times(), original());
  trigger("miRedo");
  EXPECT_EQ(times(), got);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragTo,
    ::testing::Values(
        DragCase{"EndRight", 2, 8000, 8300, {500, 4800, 4800, 5000, 5000, 8300, 8300, 8600, 8600, 12000}},
        DragCase{"EndLeft", 2, 8000, 7000, {500, 4800, 4800, 5000, 5000, 7000, 7000, 8600, 8600, 12000}},
        DragCase{"StartLeft", 2, 5000, 4900, {500, 4800, 4800, 4900, 4900, 8000, 8000, 8600, 8600, 12000}},
        // The next turn is left with no time, not less.
        DragCase{"EndStopsAtTheNextTurnsEnd", 2, 8000, 8900, {500, 4800, 4800, 5000, 5000, 8600, 8600, 8600, 8600, 12000}},
        DragCase{"StartStopsAtThePreviousTurnsStart", 2, 5000, 4200,
                 {500, 4800, 4800, 4800, 4800, 8000, 8000, 8600, 8600, 12000}},
        // A start never passes its own end.
        DragCase{"StartStopsAtItsEnd", 3, 8000, 8900, {500, 4800, 4800, 5000, 5000, 8600, 8600, 8600, 8600, 12000}},
        DragCase{"FirstStartNotBeforeZero", 0, 500, -400, {0, 4800, 4800, 5000, 5000, 8000, 8000, 8600, 8600, 12000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoundaryDrag, ShowsWhereTheBoundaryGoesAndEscapePutsItBack) {
  openTalk(2);
  // Near a boundary the pointer shows that it can be moved; elsewhere it does not.
  QTest::mouseMove(strip, at(8000) + QPoint(2, 0));
  EXPECT_EQ(strip->cursor().shape(), Qt::SizeHorCursor);
  QTest::mouseMove(strip, at(6500));
  EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);

  QTest::mousePress(strip, Qt::LeftButton, {}, at(8000));
  QTest::mouseMove(strip, at(8400));
  EXPECT_NEAR(strip->draggedBoundaryMs(), 8400, 8);
  // The document changes only when the button is let go.
  EXPECT_EQ(times(), original());
  // Escape reaches the strip wherever the keys go now.
  QTest::keyClick(memo(), Qt::Key_Escape);
  EXPECT_EQ(strip->draggedBoundaryMs(), -1);
  QTest::mouseMove(strip, at(8500));
  QTest::mouseRelease(strip, Qt::LeftButton, {}, at(8500));
  EXPECT_EQ(times(), original());
  EXPECT_FALSE(w->session().isModified());
  EXPECT_FALSE(w->session().history().canUndo());
  EXPECT_TRUE(player.calls.filter("play").isEmpty());
  // Afterwards Escape is the memo's again and the next drag works.
  QTest::keyClick(memo(), Qt::Key_Escape);
  drag(8000, 8300);
  EXPECT_NEAR(w->session().turn().endTime(), 8300, 8);
}

TEST_F(BoundaryDrag, APressAwayFromABoundaryOrWithoutMovingStillPlays) {
  openTalk(2);
  // A click on the boundary itself plays from there and moves nothing.
  QTest::mouseClick(strip, Qt::LeftButton, {}, at(5000));
  EXPECT_NEAR(double(player.positie) / E, 5000, 8);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  listening()->stopPlaying();
  // A drag that starts away from the boundaries plays the stretch dragged over.
  drag(6000, 7000);
  EXPECT_NEAR(double(player.positie) / E, 6000, 8);
  EXPECT_NEAR(listening()->stopPointMs(), 7000, 8);
  EXPECT_EQ(times(), original());
  EXPECT_FALSE(w->session().isModified());
}
