// Playing the current turn: from the media position to the turn's stop point, ended by
// the one-shot stop timer.
#include <QCheckBox>
#include <QTimer>
#include <QToolButton>

#include <limits>

#include "platform/mediaPlayer.h"
#include "transcript/defWaves.h"
#include "workbench/mainTrelisso.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns
}

void TformTrelisso::speelTurn() {
  const IXMLTurn turn = cxml->deTurn;
  if (turn.isNull()) return;
  const qint64 p = player.currentTime();
  const qint64 duur = qint64(turn.endTime()) * eenhedenPerMs - p;
  // Glued turns play on to the next one's start, so the pause between them is heard.
  const bool aanElkaar = cbGlueTurns->isChecked() && cxml->turnNum < cxml->deDialoog.count() - 1;
  const qint64 stopPunt = aanElkaar ? cxml->deDialoog.turn(cxml->turnNum + 1).startTime() : turn.endTime();
  const qint64 interval = stopPunt - rondAf(double(p) / eenhedenPerMs);
  logExpert(QStringLiteral("Turn: %1\tPlay sound from %2\tduring %3\tdeTimer.Interval %4\t%5")
                .arg(cxml->turnNum)
                .arg(p)
                .arg(duur)
                .arg(interval)
                .arg(aanElkaar ? QStringLiteral("Aan elkaar") : QStringLiteral("Origineel")));
  // At or past the stop point there is nothing left of the turn to play.
  if (interval <= 0) return;
  deTimer->start(int(std::min<qint64>(interval, std::numeric_limits<int>::max())));
  player.play();
  zetSpeelKleur(true);
  zetKnopStijl(btPlayStop, QStringLiteral("pausetoolbutton"));
}

void TformTrelisso::stopSpelen() {
  deTimer->stop();
  player.stop();
  zetSpeelKleur(false);
  // Step back, so that the next play repeats the last words.
  player.setCurrentTime(std::max<qint64>(0, player.currentTime() - qint64(terugTijd) * eenhedenPerMs));
  zetKnopStijl(btPlayStop, QStringLiteral("playtoolbutton"));
}

void TformTrelisso::deTimerTimer() { stopSpelen(); }
