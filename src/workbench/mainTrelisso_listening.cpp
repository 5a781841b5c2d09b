// The listening loop: where playback is (a position label and the slider following it,
// a click on the slider seeking to that point), the playback speed, and playing a
// stretch chosen elsewhere (the waveform, a word).
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QProxyStyle>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "workbench/mainTrelisso.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns
constexpr int volgIntervalMs = 40;       // 25 updates a second
constexpr double traagste = 0.5;
constexpr double snelste = 2.0;

// A click on the track jumps to the point clicked (and may drag on from there), not a
// page towards it.
class KlikNaarPunt : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* optie, const QWidget* widget,
                QStyleHintReturn* terug) const override {
    if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, optie, widget, terug);
  }
};

QSettings bewaard() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Speeds in tenths, so that steps of 0.1 add up exactly.
int tienden(double snelheid) {
  return int(std::lround(snelheid * 10));
}

// h:mm:ss.mmm
QString positieTekst(qint64 ms) {
  ms = std::max<qint64>(0, ms);
  return QStringLiteral("%1:%2:%3.%4")
      .arg(ms / 3600000)
      .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
      .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
      .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}
}  // namespace

void TformTrelisso::buildListening() {
  auto* rij = qobject_cast<QHBoxLayout*>(paAudio->layout());
  laPositie = new QLabel(positieTekst(0), paAudio);
  laPositie->setObjectName(QStringLiteral("laPositie"));
  laPositie->setToolTip(QStringLiteral("Where the recording is playing"));
  QFont vet = laPositie->font();
  vet.setBold(true);
  vet.setStyleHint(QFont::TypeWriter);
  laPositie->setFont(vet);
  pbSpeed = new QComboBox(paAudio);
  pbSpeed->setObjectName(QStringLiteral("pbSpeed"));
  pbSpeed->setToolTip(QStringLiteral("Playback speed; voices keep their pitch"));
  for (int t = tienden(traagste); t <= tienden(snelste); ++t)
    pbSpeed->addItem(QStringLiteral("%1×").arg(t / 10.0, 0, 'f', 1), t / 10.0);
  // The position sits next to the buttons, the speed after them; the turn's start and
  // end keep their places at the two ends.
  rij->insertWidget(rij->indexOf(btFB), laPositie);
  rij->insertWidget(rij->indexOf(btFF) + 1, pbSpeed);

  auto* stijl = new KlikNaarPunt(tbSoundPosition->style()->name());
  stijl->setParent(this);
  tbSoundPosition->setStyle(stijl);

  // A coarse timer may run 5% late: a second and a half at 2× would overshoot by 150 ms.
  deTimer->setTimerType(Qt::PreciseTimer);
  tiPositie = new QTimer(this);
  tiPositie->setObjectName(QStringLiteral("tiPositie"));
  tiPositie->setInterval(volgIntervalMs);
  connect(tiPositie, &QTimer::timeout, this, &TformTrelisso::followPosition);
  tiPositie->start();

  buildShortcuts();
  buildWaveform();
  applySpeed(bewaard().value(QStringLiteral("playback/speed"), 1.0).toDouble());
  connect(pbSpeed, &QComboBox::activated, this,
          [this](int index) { setPlaybackSpeed(pbSpeed->itemData(index).toDouble()); });
  // Reset settings cleared the stored speed and pedal keys: show and use the start values.
  connect(this, &TformTrelisso::settingsReset, this, [this] {
    applySpeed(1.0);
    for (const KeyCommand& c : keyCommands()) {
      if (auto* veld = findChild<QKeySequenceEdit*>(QStringLiteral("edKey_") + QLatin1String(c.naam))) {
        const QSignalBlocker stil(veld);
        veld->clear();
      }
      assignPedalKey(QLatin1String(c.naam), QKeySequence());
    }
  });
}

void TformTrelisso::setPlaybackSpeed(double snelheid) {
  applySpeed(snelheid);
  bewaard().setValue(QStringLiteral("playback/speed"), snelheid_);
}

void TformTrelisso::applySpeed(double snelheid) {
  if (!std::isfinite(snelheid)) snelheid = 1.0;
  const int t = std::clamp(tienden(snelheid), tienden(traagste), tienden(snelste));
  snelheid_ = t / 10.0;
  {
    const QSignalBlocker stil(pbSpeed);
    pbSpeed->setCurrentIndex(t - tienden(traagste));
  }
  player.setPlaybackRate(snelheid_);
  // A turn playing on: its stop comes sooner or later at the new speed.
  if (deTimer->isActive()) armStopTimer(rondAf(double(player.currentTime()) / eenhedenPerMs));
}

void TformTrelisso::stepPlaybackSpeed(int stappen) {
  setPlaybackSpeed((tienden(snelheid_) + stappen) / 10.0);
}

qint64 TformTrelisso::stopPointMs() const {
  if (stretchEindMs_ >= 0) return stretchEindMs_;
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull()) return 0;
  const bool aanElkaar = cbGlueTurns->isChecked() && currentTurn_ < cxml->deDialoog.count() - 1;
  return aanElkaar ? cxml->deDialoog.turn(currentTurn_ + 1).startTime() : turn.endTime();
}

void TformTrelisso::armStopTimer(qint64 vanafMs) {
  const double rest = double(stopPointMs() - vanafMs) / snelheid_;
  deTimer->start(int(std::clamp<double>(std::ceil(rest), 1, std::numeric_limits<int>::max())));
}

void TformTrelisso::playStretch(qint64 vanMs, qint64 totMs) {
  if (currentTurnHandle().isNull() || player.state() == IMediaPlayer::State::Unavailable) return;
  deTimer->stop();
  player.setCurrentTime(std::max<qint64>(0, vanMs) * eenhedenPerMs);
  stretchGevraagd_ = totMs > vanMs ? totMs : -1;
  speelTurn();
}

void TformTrelisso::followPosition() {
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull() || player.state() == IMediaPlayer::State::Unavailable) return;
  const qint64 ms = rondAf(double(player.currentTime()) / eenhedenPerMs);
  followTurnPicture(ms, player.state() == IMediaPlayer::State::Playing);
  laPositie->setText(positieTekst(ms));
  // The slider is a percentage of the turn's own span; while the user holds it, it is theirs.
  const qint64 lengte = qint64(turn.endTime()) - turn.startTime();
  if (!tbSoundPosition->isSliderDown() && lengte > 0) {
    const QSignalBlocker stil(tbSoundPosition);
    tbSoundPosition->setValue(int(std::clamp<qint64>((ms - turn.startTime()) * 100 / lengte, 0, 100)));
  }
}
