// SPDX-License-Identifier: GPL-3.0-or-later
// The listening loop against the fake player: the stop point at every speed, the timer
// that waits for a late start, the position label and slider following the player, a
// click on the slider, and the speed remembered between runs.
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

#include "import/ctmWordBuffer.h"
#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond

class Listening : public Workbench {
 protected:
  // Turn 1 from 0 to 12000, turn 2 from 12000 to 15000, turn 3 from 15800 to 17000,
  // with a WAV of 20 s beside them.
  void openTalk() {
    using namespace wavfiles;
    testfiles::write(dir, "talk.wav",
                     riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(640000, '\0'))}));
    openXml(writeTranscript("talk.xml", {{0, 12000, "een"}, {12000, 15000, "twee"}, {15800, 17000, "drie"}}));
    ASSERT_TRUE(noErrors());
  }
  QTimer* stopTimer() const { return get<QTimer>("deTimer"); }
  void tick() const { QMetaObject::invokeMethod(get<QTimer>("tiPositie"), "timeout"); }
};

struct SpeedCase {
  double speed;
  int interval;  // ms on the clock from 12000 to the glued stop point 15800
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "speed " << c.speed; }

class StopAtSpeed : public Listening, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StopAtSpeed, TimerCountsTheRestOfTheTurnAtThatSpeed) {
  openTalk();
  listening()->setPlaybackSpeed(GetParam().speed);
  EXPECT_EQ(player.snelheid, GetParam().speed);
  w->showTurn(1);
  EXPECT_EQ(stopTimer()->interval(), GetParam().interval);
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")
                  ->toPlainText()
                  .endsWith(QStringLiteral("deTimer.Interval %1\tGlued").arg(GetParam().interval)));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StopAtSpeed,
                         ::testing::Values(SpeedCase{0.5, 7600}, SpeedCase{1.0, 3800}, SpeedCase{2.0, 1900},
                                           // 3800 / 1.3 = 2923.08: never early
                                           SpeedCase{1.3, 2924}));

TEST_F(Listening, SpeedChangedWhilePlayingRearmsForWhatIsLeft) {
  openTalk();
  w->showTurn(1);
  player.positie = 14000 * E;
  get<QComboBox>("pbSpeed")->activated(get<QComboBox>("pbSpeed")->findText("2.0×"));
  EXPECT_EQ(listening()->playbackSpeed(), 2.0);
  EXPECT_EQ(stopTimer()->interval(), 900);
  EXPECT_TRUE(stopTimer()->isActive());
}

TEST_F(Listening, LateStartIsWaitedForAndAStandingPlayerStops) {
  openTalk();
  listening()->setPlaybackSpeed(2.0);
  w->showTurn(1);
  // The timer ran out while the sound, started late, is 400 ms short of 15800.
  player.positie = 15400 * E;
  listening()->stopTimerFired();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_EQ(stopTimer()->interval(), 200);
  // At the stop point it stops and steps back.
  player.positie = 15800 * E;
  listening()->stopTimerFired();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_EQ(player.positie, 14300 * E);

  // A player whose position does not move at all is not waited for.
  w->showTurn(1);
  listening()->stopTimerFired();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
}

TEST_F(Listening, PositionLabelAndSliderFollowThePlayer) {
  openTalk();
  w->showTurn(1);
  auto* slider = get<QSlider>("tbSoundPosition");
  EXPECT_EQ(label("laStarttijd"), "00:00:12,000");
  EXPECT_EQ(label("laEndtijd"), "00:00:15,000");
  player.calls.clear();
  for (auto [ms, text, value] : {std::tuple{13500, "0:00:13.500", 50},
                                 {14250, "0:00:14.250", 75},
                                 // Past the turn's own end (glued on): the slider stays full.
                                 {15500, "0:00:15.500", 100},
                                 {3723004, "1:02:03.004", 100}}) {
    player.positie = ms * E;
    tick();
    EXPECT_EQ(label("laPositie"), text);
    EXPECT_EQ(slider->value(), value);
  }
  // Following is not seeking, and the turn's bounds stay shown.
  EXPECT_TRUE(player.calls.filter("seek").isEmpty());
  EXPECT_EQ(label("laStarttijd"), "00:00:12,000");
  // Followed often while playing, and not at all while stopped: an idle window keeps no
  // timer going.
  listening()->stopPlaying();
  EXPECT_FALSE(get<QTimer>("tiPositie")->isActive());
  listening()->replayTurn();
  ASSERT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_TRUE(get<QTimer>("tiPositie")->isActive());
  EXPECT_LE(get<QTimer>("tiPositie")->interval(), 50);
  listening()->stopPlaying();
  EXPECT_FALSE(get<QTimer>("tiPositie")->isActive());
}

TEST_F(Listening, ClickOnTheSliderSeeksToThePointClicked) {
  openTalk();
  w->resize(1200, 800);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->showTurn(1);
  auto* slider = get<QSlider>("tbSoundPosition");
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
  // Three quarters of 12000 .. 15000, give or take the handle's width.
  EXPECT_NEAR(double(player.positie) / E, 14250, 150);
  EXPECT_GT(slider->value(), 60);
}

TEST_F(Listening, SpeedIsKeptWithinItsRangeAndRemembered) {
  for (auto [asked, kept] : {std::pair{1.5, 1.5}, {0.1, 0.5}, {7.0, 2.0}, {1.26, 1.3}}) {
    listening()->setPlaybackSpeed(asked);
    EXPECT_EQ(listening()->playbackSpeed(), kept);
    EXPECT_EQ(get<QComboBox>("pbSpeed")->currentData().toDouble(), kept);
  }
  auto* combo = get<QComboBox>("pbSpeed");
  EXPECT_EQ(combo->count(), 16);
  EXPECT_EQ(combo->itemText(0), "0.5×");
  EXPECT_EQ(combo->itemText(15), "2.0×");
  listening()->stepPlaybackSpeed(4);
  EXPECT_EQ(listening()->playbackSpeed(), 1.7);

  FakeMediaPlayer ander;
  CorrectorWindow volgende(dialogs, ander);
  EXPECT_EQ(volgende.findChild<ListeningPanel*>("paListening")->playbackSpeed(), 1.7);
  EXPECT_EQ(ander.snelheid, 1.7);
}
}  // namespace

namespace {
// One turn of 0 .. 3000 ms whose recognition holds three timed words.
class SpokenWords : public Listening {
 protected:
  void openWords() {
    using namespace wavfiles;
    testfiles::write(dir, "talk.wav",
                     riff({chunk("fmt ", fmt(1, 8000, 16)), chunk("data", QByteArray(8000 * 2 * 4, '\0'))}));
    TranscriptDocument c;
    c.create(dir.filePath("talk.xml"));
    const XmlTurn turn = c.addTurn();
    turn.setStartTime(0);
    turn.setEndTime(3000);
    turn.recognition().setUtterance("good morning everyone");
    turn.transcription().setUtterance("Good morning, everyone.");
    CtmWordBuffer woorden;
    woorden.add(turn, "good", "0.2", "0.4", "0.9");
    woorden.add(turn, "morning", "0.7", "0.6", "0.9");
    woorden.add(turn, "everyone", "1.5", "1.0", "0.9");
    woorden.flush();
    c.save(c.fileName());
    openXml(c.fileName());
    ASSERT_TRUE(noErrors());
  }
};
}  // namespace

TEST_F(SpokenWords, LitWordFollowsThePlayerAndSurvivesEdits) {
  openWords();
  ASSERT_EQ(player.state(), IMediaPlayer::State::Playing);
  for (auto [ms, word] : {std::pair{300, "Good"}, {900, "morning,"}, {1400, ""}, {2400, "everyone."}}) {
    player.positie = ms * E;
    tick();
    EXPECT_EQ(listening()->spokenWord(), word) << ms;
  }
  // A changed word lights at the time of the word it replaces, an added one in the pause
  // it fills; the others keep theirs at their new places.
  memo()->setPlainText("Well, good evening, everyone.");
  for (auto [ms, word] : {std::pair{100, "Well,"}, {300, "good"}, {900, "evening,"}, {1400, ""}, {2400, "everyone."}}) {
    player.positie = ms * E;
    tick();
    EXPECT_EQ(listening()->spokenWord(), word) << ms;
  }
  // Stopped, nothing is lit.
  listening()->stopPlaying();
  tick();
  EXPECT_EQ(listening()->spokenWord(), "");
}

TEST_F(SpokenWords, CtrlClickOnAWordAndTheWaveformPlayFromThere) {
  openWords();
  w->resize(1200, 800);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  listening()->stopPlaying();
  const QRect morning = memo()->cursorRect([&] {
    QTextCursor c(memo()->document());
    c.setPosition(8);
    return c;
  }());
  QTest::mouseClick(memo()->viewport(), Qt::LeftButton, Qt::ControlModifier, morning.center());
  EXPECT_EQ(player.positie, 700 * E);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  // Without Ctrl a click only places the caret.
  listening()->stopPlaying();
  player.calls.clear();
  QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, morning.center());
  EXPECT_TRUE(player.calls.filter("play").isEmpty());

  auto* strip = get<QWidget>("imWaveform");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->width(), 600);
  // The strip shows the turn with a second of context: -1000 .. 4000 ms.
  const auto x = [&](qint64 ms) { return int((ms + 1000) * strip->width() / 5000); };
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x(2000), strip->height() / 2));
  EXPECT_NEAR(double(player.positie) / E, 2000, 15);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  // A drag plays just the stretch dragged over.
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(x(500), 10));
  QTest::mouseMove(strip, QPoint(x(1500), 10));
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(x(1500), 10));
  EXPECT_NEAR(double(player.positie) / E, 500, 15);
  EXPECT_NEAR(listening()->stopPointMs(), 1500, 15);
  EXPECT_NEAR(get<QTimer>("deTimer")->interval(), 1000, 30);
  // After that stretch the turn plays to its own end again.
  listening()->stopPlaying();
  listening()->replayTurn();
  EXPECT_EQ(listening()->stopPointMs(), 3000);
}
