// Playing the current turn: from the media position to the turn's stop point, ended by
// the one-shot stop timer; the playback buttons and the position slider.
#include <QAction>
#include <QCheckBox>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "workbench/mainTrelisso.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns
// A start later than this is no start-up delay of the player: the timer's stop holds.
constexpr double maxWachtMs = 1000;
}

void TformTrelisso::connectPlayback() {
  connectCommand(btPlayStop, &TformTrelisso::btPlayStopClick);
  connectCommand(btReplay, &TformTrelisso::btReplayClick);
  connectCommand(btFB, &TformTrelisso::btFBClick);
  connectCommand(btFF, &TformTrelisso::btFFClick);
  connect(tbSoundPosition, &QSlider::valueChanged, this,
          [this] { runCommand([this] { tbSoundPositionChange(); }); });
  connectCommand(miOpenSoundfile, &TformTrelisso::miOpenSoundfileClick);
  connectCommand(miOpenVideofile, &TformTrelisso::miOpenVideofileClick);
  connect(&player, &IMediaPlayer::mediaLoaded, this, [this] { runCommand([this] { mediaOpened(); }); });
  connect(&player, &IMediaPlayer::mediaError, this,
          [this](const QString& melding) { runCommand([this, melding] { mediaError(melding); }); });
}

void TformTrelisso::speelTurn() {
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull() || player.state() == IMediaPlayer::State::Unavailable) return;
  // A stretch chosen on the waveform stops at its end; every other play at the turn's.
  stretchEindMs_ = std::exchange(stretchGevraagd_, -1);
  const qint64 p = player.currentTime();
  const qint64 duur = qint64(turn.endTime()) * eenhedenPerMs - p;
  // Glued turns play on to the next one's start, so the pause between them is heard.
  const bool aanElkaar = cbGlueTurns->isChecked() && currentTurn_ < cxml->deDialoog.count() - 1;
  const qint64 vanafMs = rondAf(double(p) / eenhedenPerMs);
  const qint64 interval = stopPointMs() - vanafMs;
  // The timer counts unsigned milliseconds of the clock on the wall: what is left of the
  // turn at the current speed, never a wrapped negative.
  const qint64 inzet =
      std::clamp<qint64>(qint64(std::ceil(double(interval) / snelheid_)), 0, std::numeric_limits<int>::max());
  logExpert(QStringLiteral("Turn: %1\tPlay sound from %2\tduring %3\tdeTimer.Interval %4\t%5")
                .arg(currentTurn_)
                .arg(p)
                .arg(duur)
                .arg(inzet)
                .arg(aanElkaar ? QStringLiteral("Aan elkaar") : QStringLiteral("Origineel")));
  if (inzet == 0) {
    // At or past the stop point nothing of the turn is left to play.
    stopSpelen();
    return;
  }
  speelVanafMs_ = vanafMs;
  deTimer->start(int(inzet));
  player.play();
  setPlayingColour(true);
  setButtonLook(btPlayStop, QStringLiteral("pausetoolbutton"));
  followPosition();
}

void TformTrelisso::stopSpelen() {
  deTimer->stop();
  player.stop();
  setPlayingColour(false);
  stretchEindMs_ = -1;
  speelVanafMs_ = -1;
  // Step back, so that the next play repeats the last words.
  player.setCurrentTime(
      std::max<qint64>(0, player.currentTime() - qint64(settings_.terugTijd) * eenhedenPerMs));
  setButtonLook(btPlayStop, QStringLiteral("playtoolbutton"));
  followPosition();
}

void TformTrelisso::deTimerTimer() {
  // The sound may have started later than the timer (the framework's start-up): while
  // it is under way and a little short of the stop point, wait for the rest.
  const qint64 nuMs = rondAf(double(player.currentTime()) / eenhedenPerMs);
  const qint64 rest = stopPointMs() - nuMs;
  const bool loopt = speelVanafMs_ >= 0 && nuMs > speelVanafMs_;
  const bool kortTekort = rest > 5 && double(rest) / snelheid_ <= maxWachtMs;
  if (loopt && kortTekort && player.state() == IMediaPlayer::State::Playing) {
    armStopTimer(nuMs);
    return;
  }
  stopSpelen();
}

// Playing: stop; stopped: play the turn; a file the player could not open: nothing.
// The memo's keys Ctrl+Q and Ctrl+P take the same road.
void TformTrelisso::btPlayStopClick() {
  playOrStop();
}

void TformTrelisso::btReplayClick() {
  if (currentTurnHandle().isNull()) return;
  player.setCurrentTime(qint64(currentTurnHandle().startTime()) * eenhedenPerMs);
  speelTurn();
}

void TformTrelisso::btFBClick() {
  if (currentTurnHandle().isNull()) return;
  const qint64 begin = qint64(currentTurnHandle().startTime()) * eenhedenPerMs;
  player.setCurrentTime(std::max(player.currentTime() - settings_.shiftTijd * eenhedenPerMs, begin));
  speelTurn();
}

void TformTrelisso::btFFClick() {
  if (currentTurnHandle().isNull()) return;
  const qint64 einde = qint64(currentTurnHandle().endTime()) * eenhedenPerMs;
  qint64 positie = player.currentTime() + settings_.shiftTijd * eenhedenPerMs;
  // Past the turn's own end: half a second before it, so there is still something to hear.
  if (positie > einde) positie = std::max<qint64>(0, einde - 500 * eenhedenPerMs);
  player.setCurrentTime(positie);
  speelTurn();
}

void TformTrelisso::tbSoundPositionChange() {
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull()) return;
  const double begin = double(turn.startTime()) * eenhedenPerMs;
  const double lengte = double(qint64(turn.endTime()) - turn.startTime()) * eenhedenPerMs;
  player.setCurrentTime(rondAf(begin + tbSoundPosition->value() / 100.0 * lengte));
}
