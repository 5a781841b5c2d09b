// SPDX-License-Identifier: GPL-3.0-or-later
// Playback at speed through the GStreamer player on generated WAVs: the window's stop
// lands at the turn's end at 2×, and a tone played at 2× keeps its pitch while its
// duration halves (recorded through a file sink instead of the sound card).
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/gstMediaPlayer.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "transcript/transcriptDocument.h"
#include "workbench/correctorWindow.h"
#include "workbench/listeningPanel.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond

class SpeedReal : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QTemporaryDir configDir;  // the speed the window remembers stays with the test
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    if (!GstMediaPlayer::isAvailable()) GTEST_SKIP() << "GStreamer lacks playbin or scaletempo";
  }
  static qint64 ms(const IMediaPlayer& p) { return p.currentTime() / E; }
};

// Upward zero crossings per second of 16-bit mono samples.
double frequency(const QByteArray& pcm, int rate) {
  const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
  const qsizetype n = pcm.size() / 2;
  int crossings = 0;
  for (qsizetype i = 1; i < n; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return n > 0 ? crossings * double(rate) / double(n) : 0;
}
}  // namespace

TEST_F(SpeedReal, ToneAtTwiceTheSpeedKeepsItsPitchAndHalvesItsLength) {
  const QString wav = testfiles::write(dir, "tone.wav", wavfiles::toon(16000, 2000, 440));
  const QString uit = dir.filePath("out.wav");
  {
    GstMediaPlayer player(nullptr, QStringLiteral("audioconvert ! audioresample ! "
                                                  "audio/x-raw,format=S16LE,channels=1,rate=16000 ! "
                                                  "wavenc ! filesink location=\"%1\"")
                                       .arg(uit));
    QSignalSpy geladen(&player, &IMediaPlayer::mediaLoaded);
    player.setPlaybackRate(2.0);
    player.setFileName(wav);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !geladen.isEmpty(); }, 10000));
    // The file sink does not wait for the clock: the whole file comes at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == IMediaPlayer::State::Stopped; }, 10000));
  }
  const QByteArray bytes = testfiles::readAll(uit);
  ASSERT_GT(bytes.size(), 44);
  const QByteArray pcm = bytes.mid(44);
  const double seconden = pcm.size() / 2 / 16000.0;
  EXPECT_NEAR(seconden, 1.0, 0.1);
  // Without time stretching the tone would be 880 Hz (resampled) or last 2 s.
  EXPECT_NEAR(frequency(pcm, 16000), 440, 15);
}

TEST_F(SpeedReal, WindowStopsAtTheTurnsEndAtTwiceTheSpeed) {
  testfiles::write(dir, "talk.wav", wavfiles::toon(16000, 5000));
  {
    TranscriptDocument c;
    c.create(dir.filePath("talk.xml"));
    for (auto [start, end] : {std::pair{0, 1000}, std::pair{1000, 3600}}) {
      const XmlTurn turn = c.addTurn();
      turn.setStartTime(start);
      turn.setEndTime(end);
    }
    c.save(c.fileName());
  }
  GstMediaPlayer player;
  FakeDialogs dialogs;
  auto w = std::make_unique<CorrectorWindow>(dialogs, player);
  w->findChild<QSpinBox*>(QStringLiteral("sbTerugtijd"))->setValue(0);  // stay where it stopped
  w->findChild<ListeningPanel*>(QStringLiteral("paListening"))->setPlaybackSpeed(2.0);
  dialogs.files.push_back(dir.filePath("talk.xml"));
  w->findChild<QAction*>(QStringLiteral("miOpenXML"))->trigger();
  ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  auto* timer = w->findChild<QTimer*>(QStringLiteral("deTimer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));

  // The last turn: 1000 .. 3600 is 1.3 s on the clock at 2×.
  w->showTurn(1);
  EXPECT_EQ(timer->interval(), 1300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_NEAR(double(ms(player)), 3600, 100);
  w.reset();
}
