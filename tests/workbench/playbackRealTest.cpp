// SPDX-License-Identifier: GPL-3.0-or-later
// Real playback of a generated WAV through Qt Multimedia: the adapter on its own, and
// the window playing turns with it. Without a sound card the media framework plays to
// a fake sink in real time, so positions and stops behave as they would for a user.
#include <gtest/gtest.h>

#include <QAction>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "platform/qtMediaPlayer.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "transcript/transcriptDocument.h"
#include "workbench/correctorWindow.h"
#include "workbench/recordingPanel.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond

class RealPlayback : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString wav;

  void SetUp() override {
    if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "this machine has no media backend for Qt Multimedia";
    wav = testfiles::write(dir, "talk.wav", wavfiles::toon(16000, 3000));
  }
  static qint64 ms(const IMediaPlayer& p) { return p.currentTime() / E; }
};
}  // namespace

TEST_F(RealPlayback, AdapterPlaysFromThePositionAskedBeforeLoadingAndStops) {
  QtMediaPlayer player;
  QSignalSpy geladen(&player, &IMediaPlayer::mediaLoaded);
  QSignalSpy fout(&player, &IMediaPlayer::mediaError);
  player.setFileName(wav);
  // Asked at once, as the window does: kept until the file can be sought.
  player.setCurrentTime(1000 * E);
  player.play();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !geladen.isEmpty() || !fout.isEmpty(); }, 10000));
  ASSERT_TRUE(fout.isEmpty()) << fout.first().first().toString().toStdString();
  EXPECT_EQ(player.duration(), 3000 * E);
  EXPECT_GE(ms(player), 1000);

  ASSERT_TRUE(QTest::qWaitFor([&] { return ms(player) >= 1300; }, 5000)) << ms(player);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  player.stop();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  const qint64 stil = ms(player);
  QTest::qWait(300);
  EXPECT_EQ(ms(player), stil);

  // Seeking while stopped, and playing on past the end of the recording and back.
  player.setCurrentTime(2700 * E);
  EXPECT_EQ(ms(player), 2700);
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == IMediaPlayer::State::Stopped; }, 5000));
  player.setCurrentTime(500 * E);
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ms(player) >= 700; }, 5000)) << ms(player);
  EXPECT_LT(ms(player), 2000);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  player.stop();
}

TEST_F(RealPlayback, WindowPlaysEachTurnToItsStopPointAndStepsBack) {
  QtMediaPlayer player;
  FakeDialogs dialogs;
  auto w = std::make_unique<CorrectorWindow>(dialogs, player);
  {
    TranscriptDocument c;
    c.create(dir.filePath("talk.xml"));
    for (auto [start, end] : {std::pair{0, 400}, std::pair{400, 1600}, std::pair{2000, 2600}}) {
      const XmlTurn turn = c.addTurn();
      turn.setStartTime(start);
      turn.setEndTime(end);
    }
    c.save(c.fileName());
  }
  dialogs.files.push_back(dir.filePath("talk.xml"));
  w->findChild<QAction*>(QStringLiteral("miOpenXML"))->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  ASSERT_TRUE(w->media().soundLoaded);

  // The first turn plays on its own and the timer stops it.
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !w->findChild<QTimer*>(QStringLiteral("deTimer"))->isActive(); }, 5000));
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_EQ(ms(player), 0);  // the step back ends at the start

  // The last turn: from 2000 to its own end 2600, then 1.5 s back, but not out of the turn.
  w->findChild<QToolButton*>(QStringLiteral("btNext"))->click();
  w->findChild<QToolButton*>(QStringLiteral("btNext"))->click();
  ASSERT_EQ(w->session().currentTurn(), 2);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_EQ(w->findChild<QTimer*>(QStringLiteral("deTimer"))->interval(), 600);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !w->findChild<QTimer*>(QStringLiteral("deTimer"))->isActive(); }, 5000));
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  // 1.5 s before where the sound stopped lies before the turn: its start, give or take
  // the framework's seek on a busy machine.
  EXPECT_GE(ms(player), 2000);
  EXPECT_LE(ms(player), 2100);
  w.reset();
}
