// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/listeningPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <utility>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "platform/mediaPlayer.h"
#include "platform/peakDecoder.h"
#include "transcript/spokenWords.h"
#include "transcript/timeCode.h"
#include "transcript/turnWords.h"
#include "workbench/commandRunner.h"
#include "workbench/correctorSettingsPage.h"
#include "waveform/peaks.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/transcriptSteps.h"
#include "workbench/waveformStrip.h"
#include "workbench/widgetHelpers.h"

namespace {
// Being 64 bits wide, it makes the products with it 64 bits too; in a 32-bit int they would
// overflow after 214,748 ms, about three and a half minutes of sound.
constexpr qint64 unitsPerMs = 10000;  // the player counts in 100 ns
constexpr int followIntervalMs = 40;  // 25 updates a second
constexpr double slowest = 0.5;
constexpr double fastest = 2.0;
// A start later than this is no start-up delay of the player: the timer's stop holds.
constexpr double maxWaitMs = 1000;
// Marks the memo's own highlight among its extra selections.
constexpr int spokenMark = QTextFormat::UserProperty + 18;

// A click on the track jumps to the point clicked (and may drag on from there), not a
// page towards it.
class ClickToPoint : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

// Offers each Ctrl + left press on the watched widget to click_, with the point in that widget's
// own coordinates. When click_ returns true the press is swallowed; otherwise it goes on to the
// widget as usual.
class CtrlClick : public QObject {
 public:
  CtrlClick(QObject* parent, std::function<bool(QPoint)> click) : QObject(parent), click_(std::move(click)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) &&
          click_(mouse->position().toPoint()))
        return true;
    }
    return QObject::eventFilter(object, event);
  }

 private:
  std::function<bool(QPoint)> click_;
};

// QSettings cannot be copied; returning it works because the object is built directly in the
// caller's place.
QSettings store() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Speeds in tenths, so that steps of 0.1 add up exactly.
int tenths(double speed) {
  return int(std::lround(speed * 10));
}

// h:mm:ss.mmm
QString positionText(qint64 ms) {
  // A position before the start shows as zero. 3,723,045 ms gives 1:02:03.045; the hours are not
  // wrapped.
  ms = std::max<qint64>(0, ms);
  return QStringLiteral("%1:%2:%3.%4")
      .arg(ms / 3600000)
      .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
      .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
      .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}


}  // namespace

ListeningPanel::ListeningPanel(TranscriptSession& session, IMediaPlayer& player,
                               const CorrectorSettingsPage& settings, QPlainTextEdit* memo, IDialogs& dialogs,
                               QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), session_(session), player_(player), settings_(settings), memo_(memo) {
  setObjectName(QStringLiteral("paListening"));
  stopTimer_ = new QTimer(this);
  stopTimer_->setObjectName(QStringLiteral("deTimer"));
  stopTimer_->setSingleShot(true);
  stopTimer_->setInterval(100);
  // A coarse timer may run 5% late: a second and a half at 2× would overshoot by 150 ms.
  stopTimer_->setTimerType(Qt::PreciseTimer);
  connect(stopTimer_, &QTimer::timeout, this, [this] { guarded(&ListeningPanel::stopTimerFired); });
  positionTimer_ = new QTimer(this);
  positionTimer_->setObjectName(QStringLiteral("tiPositie"));
  positionTimer_->setInterval(followIntervalMs);
  connect(positionTimer_, &QTimer::timeout, this, &ListeningPanel::followPosition);
  // The position is followed while the sound plays; an idle window keeps no timer going.
  connect(&player_, &IMediaPlayer::stateChanged, this, [this] {
    if (player_.state() == IMediaPlayer::State::Playing) {
      positionTimer_->start();
    } else {
      positionTimer_->stop();
      followPosition();
    }
  });
  buildBar();
  buildWaveform();
  applySpeed(store().value(QStringLiteral("playback/speed"), 1.0).toDouble());
}

void ListeningPanel::buildBar() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  tbSoundPosition = new QSlider(Qt::Horizontal, this);
  tbSoundPosition->setObjectName(QStringLiteral("tbSoundPosition"));
  tbSoundPosition->setRange(0, 100);
  tbSoundPosition->setToolTip(tr("Where in the turn: click or drag to play from there"));
  auto* style = new ClickToPoint(tbSoundPosition->style()->name());
  style->setParent(this);
  tbSoundPosition->setStyle(style);
  column->addWidget(tbSoundPosition);
  connect(tbSoundPosition, &QSlider::valueChanged, this, [this] { guarded(&ListeningPanel::sliderMoved); });

  paAudio = new QWidget(this);
  paAudio->setObjectName(QStringLiteral("paAudio"));
  auto* row = new QHBoxLayout(paAudio);
  row->setContentsMargins(2, 0, 2, 0);
  laStarttijd = new QLabel(paAudio);
  laStarttijd->setObjectName(QStringLiteral("laStarttijd"));
  laEndtijd = new QLabel(paAudio);
  laEndtijd->setObjectName(QStringLiteral("laEndtijd"));
  for (QLabel* time : {laStarttijd, laEndtijd}) time->setFont(largeBoldFont(time));
  laPositie = new QLabel(positionText(0), paAudio);
  laPositie->setObjectName(QStringLiteral("laPositie"));
  laPositie->setToolTip(tr("Where the recording is playing"));
  QFont bold = laPositie->font();
  bold.setBold(true);
  bold.setStyleHint(QFont::TypeWriter);
  laPositie->setFont(bold);
  btFB = makeToolButton(paAudio, "btFB", tr("Step back by the shift time of the Settings tab (F7)"));
  btReplay = makeToolButton(paAudio, "btReplay", tr("Replay this turn (F6)"));
  btPlayStop = makeToolButton(paAudio, "btPlayStop", tr("Play / stop (F5, Ctrl+Q)"));
  btFF = makeToolButton(paAudio, "btFF", tr("Step forward by the shift time of the Settings tab (F8)"));
  pbSpeed = new QComboBox(paAudio);
  pbSpeed->setObjectName(QStringLiteral("pbSpeed"));
  pbSpeed->setToolTip(tr("Playback speed; voices keep their pitch"));
  for (int t = tenths(slowest); t <= tenths(fastest); ++t)
    pbSpeed->addItem(QStringLiteral("%1×").arg(t / 10.0, 0, 'f', 1), t / 10.0);
  // The position sits next to the buttons, the speed after them; the turn's start and
  // end keep their places at the two ends.
  row->addWidget(laStarttijd);
  row->addStretch(1);
  row->addWidget(laPositie);
  for (QToolButton* b : {btFB, btReplay, btPlayStop, btFF}) row->addWidget(b);
  row->addWidget(pbSpeed);
  row->addStretch(1);
  row->addWidget(laEndtijd);
  paAudio->setEnabled(false);
  column->addWidget(paAudio);

  connect(btPlayStop, &QToolButton::clicked, this, [this] { guarded(&ListeningPanel::playOrStop); });
  connect(btReplay, &QToolButton::clicked, this, [this] { guarded(&ListeningPanel::replayTurn); });
  connect(btFB, &QToolButton::clicked, this, [this] { guarded(&ListeningPanel::stepBack); });
  connect(btFF, &QToolButton::clicked, this, [this] { guarded(&ListeningPanel::stepForward); });
  connect(pbSpeed, &QComboBox::activated, this,
          [this](int index) { setPlaybackSpeed(pbSpeed->itemData(index).toDouble()); });
  // Reset settings cleared the stored speed: show and use the start value.
  connect(&settings_, &CorrectorSettingsPage::settingsReset, this, [this] { applySpeed(1.0); });
}

void ListeningPanel::buildWaveform() {
  waveform_ = new WaveformStrip(nullptr);
  waveform_->setObjectName(QStringLiteral("imWaveform"));
  // Its full height when there is room; in a short window at a large font it gives way
  // to the memo, but never below what still shows the sound and takes a click.
  waveform_->setMinimumHeight(40);
  // Shown once there is a recording; a click on it leaves the typing in the memo.
  waveform_->hide();
  waveform_->setFocusPolicy(Qt::ClickFocus);
  waveform_->setFocusProxy(memo_);
  connect(waveform_, &WaveformStrip::clicked, this,
          [this](qint64 ms) { runGuarded(dialogs_, window(), [this, ms] { playStretch(ms); }); });
  connect(waveform_, &WaveformStrip::stretchChosen, this, [this](qint64 from, qint64 to) {
    runGuarded(dialogs_, window(), [this, from, to] { playStretch(from, to); });
  });
  // A boundary let go is a turn shift of that side, the neighbour following.
  connect(waveform_, &WaveformStrip::boundaryMoved, this, [this](bool start, qint64 ms) {
    runGuarded(dialogs_, window(), [this, start, ms] {
      const XmlTurn turn = session_.turn();
      if (turn.isNull() || !turn.hasTimes()) return;
      TurnTimesStep::shift(session_, ms - (start ? turn.startTime() : turn.endTime()), start, !start);
    });
  });

  peakDecoder_ = new PeakDecoder(this);
  // The picture's peaks are the loudness that times the words the recognizer did not hear.
  session_.setEnvelopeSource([this](qint64 fromMs, qint64 toMs) -> std::optional<EnergyEnvelope> {
    const std::shared_ptr<const PeakSource> source = waveform_->source();
    if (!source) return std::nullopt;
    return envelopeOf(*source, fromMs, toMs);
  });
  connect(peakDecoder_, &PeakDecoder::progress, this, [this](int percent) {
    waveform_->setMessage(tr("Reading the sound for its picture: %1%").arg(percent));
  });
  connect(peakDecoder_, &PeakDecoder::finished, this, [this](const QString& path, const PeakTrack& track) {
    if (path != waveformFile_) return;
    waveform_->setSource(std::make_shared<PeakTrack>(track));
    waveform_->setMessage(QString());
    // Kept for the next time; without a cache the picture is made again then.
    const QString cache = peakCachePath(path);
    QDir().mkpath(QFileInfo(cache).path());
    const QString error = saveAtomically(cache, track.toBytes());
    if (!error.isEmpty()) emit logLine(QStringLiteral("Peak cache not written: ") + error);
  });
  connect(peakDecoder_, &PeakDecoder::failed, this, [this](const QString& path, const QString& message) {
    if (path == waveformFile_) waveform_->setMessage(tr("No picture of the sound: %1").arg(message));
  });

  // Any edit (setPlainText too) makes the words be matched again.
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] { spokenTurn_ = -1; });
  memo_->viewport()->installEventFilter(new CtrlClick(this, [this](QPoint point) {
    const int p = memo_->cursorForPosition(point).position();
    for (const WordSpan& w : spokenSpans_)
      if (p >= w.begin && p <= w.begin + w.length) {
        runGuarded(dialogs_, window(), [this, w] { playStretch(w.startMs); });
        return true;
      }
    return false;
  }));
}

// For handlers without arguments; slots that receive values, such as those of the waveform, call
// runGuarded themselves.
void ListeningPanel::guarded(void (ListeningPanel::*handler)()) {
  runGuarded(dialogs_, window(), [this, handler] { (this->*handler)(); });
}

// A look that is not in the table shows "..." in place of an icon. The name is also kept as a
// property, so that the current look can be read back from the button.
void ListeningPanel::setButtonLook(QToolButton* b, const QString& look) {
  static const QHash<QString, QStyle::StandardPixmap> icons = {
      {QStringLiteral("stoptoolbutton"), QStyle::SP_MediaStop},
      {QStringLiteral("refreshtoolbutton"), QStyle::SP_BrowserReload},
      {QStringLiteral("forwardtoolbutton"), QStyle::SP_MediaSeekForward},
      {QStringLiteral("rewindtoolbutton"), QStyle::SP_MediaSeekBackward},
      {QStringLiteral("pausetoolbutton"), QStyle::SP_MediaPause},
      {QStringLiteral("playtoolbutton"), QStyle::SP_MediaPlay}};
  b->setProperty("look", look);
  if (icons.contains(look)) {
    b->setIcon(b->style()->standardIcon(icons.value(look)));
    b->setText(QString());
  } else {
    b->setIcon(QIcon());
    b->setText(QStringLiteral("..."));
  }
}

void ListeningPanel::resetButtons() {
  // This name is left out of the icon table, so all four buttons fall back to "...".
  for (QToolButton* b : {btPlayStop, btReplay, btFF, btFB}) setButtonLook(b, QStringLiteral("ellipseseditbutton"));
}

void ListeningPanel::enableBar() {
  paAudio->setEnabled(true);
}

void ListeningPanel::showTurnTimes(qint64 startMs, qint64 endMs) {
  laStarttijd->setText(msToTimeCode(startMs));
  laEndtijd->setText(msToTimeCode(endMs));
}

void ListeningPanel::clearTurnTimes() {
  laStarttijd->clear();
  laEndtijd->clear();
}

void ListeningPanel::cueTurn() {
  stopTimer_->stop();
  const std::pair<QToolButton*, const char*> looks[] = {{btPlayStop, "stoptoolbutton"},
                                                        {btReplay, "refreshtoolbutton"},
                                                        {btFF, "forwardtoolbutton"},
                                                        {btFB, "rewindtoolbutton"}};
  for (const auto& [b, look] : looks) {
    b->setEnabled(true);
    setButtonLook(b, QLatin1String(look));
  }
  player_.setCurrentTime(qint64(session_.turn().startTime()) * unitsPerMs);
  memo_->setFocus();
  tbSoundPosition->setValue(0);
  followPosition();
}

void ListeningPanel::takeRecording(const QString& path) {
  // A turn of the previous file may still be playing: the new file starts stopped.
  positionTimer_->stop();
  if (stopTimer_->isActive()) {
    stopTimer_->stop();
    emit playingChanged(false);
    setButtonLook(btPlayStop, QStringLiteral("playtoolbutton"));
  }
  player_.setFileName(path);
  showWaveformOf(path);
}

void ListeningPanel::stopOnError() {
  // Without this test, an error while nothing plays would still step the position back.
  if (stopTimer_->isActive()) stopPlaying();
}

void ListeningPanel::playTurn() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull() || player_.state() == IMediaPlayer::State::Unavailable) return;
  // A stretch chosen on the waveform stops at its end; every other play at the turn's.
  stretchEndMs_ = std::exchange(stretchAsked_, -1);
  const qint64 p = player_.currentTime();
  const qint64 duration = qint64(turn.endTime()) * unitsPerMs - p;
  // Glued turns play on to the next one's start, so the pause between them is heard.
  const bool glued = settings_.glueTurns() && session_.currentTurn() < session_.turnCount() - 1;
  const qint64 fromMs = roundHalfEven(double(p) / unitsPerMs);
  const qint64 interval = stopPointMs() - fromMs;
  // The timer counts unsigned milliseconds of the clock on the wall: what is left of the
  // turn at the current speed, never a wrapped negative.
  const qint64 timerMs =
      std::clamp<qint64>(qint64(std::ceil(double(interval) / speed_)), 0, std::numeric_limits<int>::max());
  emit logLine(QStringLiteral("Turn: %1\tPlay sound from %2\tduring %3\tdeTimer.Interval %4\t%5")
                   .arg(session_.currentTurn())
                   .arg(p)
                   .arg(duration)
                   .arg(timerMs)
                   .arg(glued ? QStringLiteral("Glued") : QStringLiteral("Original")));
  if (timerMs == 0) {
    // At or past the stop point nothing of the turn is left to play.
    stopPlaying();
    return;
  }
  playFromMs_ = fromMs;
  stopTimer_->start(int(timerMs));
  player_.play();
  positionTimer_->start();
  emit playingChanged(true);
  setButtonLook(btPlayStop, QStringLiteral("pausetoolbutton"));
  followPosition();
}

void ListeningPanel::stopPlaying() {
  stopTimer_->stop();
  positionTimer_->stop();
  player_.stop();
  emit playingChanged(false);
  stretchEndMs_ = -1;
  playFromMs_ = -1;
  // Step back, so that the next play repeats the last words, but not out of the turn.
  const XmlTurn turn = session_.turn();
  const qint64 begin = turn.isNull() ? 0 : qint64(turn.startTime()) * unitsPerMs;
  const qint64 back = player_.currentTime() - qint64(settings_.values().backTimeMs) * unitsPerMs;
  player_.setCurrentTime(std::max<qint64>({0, begin, back}));
  setButtonLook(btPlayStop, QStringLiteral("playtoolbutton"));
  followPosition();
}

void ListeningPanel::stopTimerFired() {
  // The sound may have started later than the timer (the framework's start-up): while
  // it is under way and a little short of the stop point, wait for the rest.
  const qint64 nowMs = roundHalfEven(double(player_.currentTime()) / unitsPerMs);
  const qint64 rest = stopPointMs() - nowMs;
  const bool running = playFromMs_ >= 0 && nowMs > playFromMs_;
  // Within 5 ms counts as arrived. At speed 2.0 a rest of 400 ms takes 200 ms and is waited for;
  // at 0.5 a rest of 600 ms would take 1,200 ms, over the limit, so playing stops.
  const bool shortOfIt = rest > 5 && double(rest) / speed_ <= maxWaitMs;
  if (running && shortOfIt && player_.state() == IMediaPlayer::State::Playing) {
    armStopTimer(nowMs);
    return;
  }
  stopPlaying();
}

void ListeningPanel::playOrStop() {
  switch (player_.state()) {
    case IMediaPlayer::State::Playing:
      stopPlaying();
      break;
    case IMediaPlayer::State::Stopped:
      // Goes on from the current position, which stopPlaying has already stepped back, and not
      // from the start of the turn.
      playTurn();
      break;
    case IMediaPlayer::State::Unavailable:
      break;
  }
}

void ListeningPanel::replayTurn() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  player_.setCurrentTime(qint64(turn.startTime()) * unitsPerMs);
  playTurn();
}

void ListeningPanel::stepBack() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  const qint64 begin = qint64(turn.startTime()) * unitsPerMs;
  // Steps back no further than the start of the turn: at 11 s in a turn that begins at 10 s, a
  // shift of 2 s lands on 10 s.
  player_.setCurrentTime(std::max(player_.currentTime() - settings_.values().shiftTimeMs * unitsPerMs, begin));
  playTurn();
}

void ListeningPanel::stepForward() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  const qint64 end = qint64(turn.endTime()) * unitsPerMs;
  qint64 position = player_.currentTime() + settings_.values().shiftTimeMs * unitsPerMs;
  // Past the turn's own end: half a second before it, so there is still something to hear.
  if (position > end) position = std::max<qint64>(0, end - 500 * unitsPerMs);
  // For a turn that ends at 14 s, a shift of 1 s from 13.2 s would give 14.2 s, so the position
  // becomes 13.5 s.
  player_.setCurrentTime(position);
  playTurn();
}

void ListeningPanel::sliderMoved() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  const double begin = double(turn.startTime()) * unitsPerMs;
  const double length = double(qint64(turn.endTime()) - turn.startTime()) * unitsPerMs;
  player_.setCurrentTime(roundHalfEven(begin + tbSoundPosition->value() / 100.0 * length));
  followPosition();
}

void ListeningPanel::setPlaybackSpeed(double speed) {
  applySpeed(speed);
  // Stores speed_, the value after rounding and limiting, and not the argument: a request for 2.3
  // is kept as 2.0. Hence applySpeed goes first.
  store().setValue(QStringLiteral("playback/speed"), speed_);
}

// Brings the speed within range, then updates the box, the player and a running stop timer,
// without storing anything. speed_ has to be set before the timer is armed again, because
// armStopTimer divides by it.
void ListeningPanel::applySpeed(double speed) {
  // Infinity and NaN have to go first, as lround gives no defined result for them.
  if (!std::isfinite(speed)) speed = 1.0;
  const int t = std::clamp(tenths(speed), tenths(slowest), tenths(fastest));
  speed_ = t / 10.0;
  {
    const QSignalBlocker quiet(pbSpeed);
    pbSpeed->setCurrentIndex(t - tenths(slowest));
  }
  player_.setPlaybackRate(speed_);
  // A turn playing on: its stop comes sooner or later at the new speed.
  if (stopTimer_->isActive()) armStopTimer(roundHalfEven(double(player_.currentTime()) / unitsPerMs));
}

void ListeningPanel::stepPlaybackSpeed(int steps) {
  // Each step is a tenth; applySpeed limits the sum, so three steps up from 1.9 end at 2.0.
  setPlaybackSpeed((tenths(speed_) + steps) / 10.0);
}

// Gives the stop point in milliseconds of the recording, whatever the speed. A chosen stretch goes
// before the turn, and no turn gives 0. With turns at 10,000 to 14,000 and from 14,600, glued
// playing stops at 14,600 and ordinary playing at 14,000. The last turn has no next one, so it
// stops at its own end.
qint64 ListeningPanel::stopPointMs() const {
  if (stretchEndMs_ >= 0) return stretchEndMs_;
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return 0;
  const int t = session_.currentTurn();
  const bool glued = settings_.glueTurns() && t < session_.turnCount() - 1;
  return glued ? session_.document().dialogue().turn(t + 1).startTime() : turn.endTime();
}

void ListeningPanel::armStopTimer(qint64 fromMs) {
  const double rest = double(stopPointMs() - fromMs) / speed_;
  // A rest of 3,000 ms at speed 1.5 takes 2,000 ms. The minimum of 1 lets a stop point already
  // passed still end through the timer and stopTimerFired, where playTurn stops directly.
  stopTimer_->start(int(std::clamp<double>(std::ceil(rest), 1, std::numeric_limits<int>::max())));
}

void ListeningPanel::playStretch(qint64 fromMs, qint64 toMs) {
  // The same test as in playTurn, made before anything is set: playTurn would return without
  // taking stretchAsked_, and the request would then limit a later play.
  if (session_.turn().isNull() || player_.state() == IMediaPlayer::State::Unavailable) return;
  stopTimer_->stop();
  player_.setCurrentTime(std::max<qint64>(0, fromMs) * unitsPerMs);
  // A request for one play only: playTurn moves it to stretchEndMs_ and resets it to -1. An end
  // that is not after the start asks for no stretch, so the turn's own stop point holds.
  stretchAsked_ = toMs > fromMs ? toMs : -1;
  playTurn();
}

void ListeningPanel::followPosition() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull() || player_.state() == IMediaPlayer::State::Unavailable) return;
  const qint64 ms = roundHalfEven(double(player_.currentTime()) / unitsPerMs);
  followTurnPicture(ms, player_.state() == IMediaPlayer::State::Playing);
  laPositie->setText(positionText(ms));
  // The slider is a percentage of the turn's own span; while the user holds it, it is theirs.
  const qint64 length = qint64(turn.endTime()) - turn.startTime();
  // An empty turn has no percentage, and its length would be a division by zero.
  if (!tbSoundPosition->isSliderDown() && length > 0) {
    // Without the blocker setValue would run sliderMoved and pull the player back to a whole
    // percent, which in a turn of 40 s is a step of 400 ms.
    const QSignalBlocker quiet(tbSoundPosition);
    tbSoundPosition->setValue(int(std::clamp<qint64>((ms - turn.startTime()) * 100 / length, 0, 100)));
  }
}

void ListeningPanel::showWaveformOf(const QString& path) {
  if (path == waveformFile_) return;
  waveformFile_ = path;
  waveform_->setVisible(!path.isEmpty());
  peakDecoder_->cancel();
  waveform_->setSource(nullptr);
  if (QFileInfo(path).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) {
    try {
      waveform_->setSource(std::shared_ptr<const PeakSource>(WavPeaks::open(path)));
      waveform_->setMessage(QString());
    } catch (const TrelissoError& error) {
      waveform_->setMessage(tr("No picture of the sound: %1").arg(error.message()));
    }
    return;
  }
  QFile cache(peakCachePath(path));
  if (cache.open(QIODevice::ReadOnly)) {
    if (std::optional<PeakTrack> track = PeakTrack::fromBytes(cache.readAll())) {
      waveform_->setSource(std::make_shared<PeakTrack>(std::move(*track)));
      waveform_->setMessage(QString());
      return;
    }
  }
  waveform_->setMessage(tr("Reading the sound for its picture …"));
  peakDecoder_->start(path);
}

void ListeningPanel::followTurnPicture(qint64 ms, bool playing) {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  // The words are read again when the turn or the memo's text changed.
  if (session_.currentTurn() != spokenTurn_ || turn.startTime() != spokenStart_ || turn.endTime() != spokenEnd_) {
    spokenTurn_ = session_.currentTurn();
    spokenStart_ = turn.startTime();
    spokenEnd_ = turn.endTime();
    const QVector<TimedWord> heard = referenceWords(turn);
    QVector<qint64> bounds;
    for (const TimedWord& w : heard) bounds << w.startMs;
    const std::optional<EnergyEnvelope> envelope = session_.envelopeFor(turn);
    spokenSpans_ = alignWords(memo_->toPlainText(), heard,
                              {turn.startTime(), turn.endTime(), envelope ? &*envelope : nullptr});
    spokenLit_ = -2;
    waveform_->setTurn(turn.startTime(), turn.endTime(), stopPointMs(), bounds);
    const int t = session_.currentTurn();
    const XmlTurn previous = t > 0 ? session_.document().dialogue().turn(t - 1) : XmlTurn();
    const XmlTurn next = t < session_.turnCount() - 1 ? session_.document().dialogue().turn(t + 1) : XmlTurn();
    waveform_->setNeighbours(previous.isNull() ? -1 : previous.startTime(), previous.isNull() ? -1 : previous.endTime(),
                             next.isNull() ? -1 : next.startTime(), next.isNull() ? -1 : next.endTime());
    waveform_->setBoundariesMovable(turn.hasTimes());
  }
  waveform_->setPosition(ms);

  const int lit = playing ? spanAt(spokenSpans_, ms) : -1;
  if (lit == spokenLit_) return;
  spokenLit_ = lit;
  QList<QTextEdit::ExtraSelection> selections;
  for (const QTextEdit::ExtraSelection& s : memo_->extraSelections())
    if (!s.format.hasProperty(spokenMark)) selections << s;
  if (lit >= 0) {
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(memo_->document());
    s.cursor.setPosition(spokenSpans_[lit].begin);
    s.cursor.setPosition(spokenSpans_[lit].begin + spokenSpans_[lit].length, QTextCursor::KeepAnchor);
    s.format.setBackground(QColor(0xFF, 0xD7, 0x00));
    s.format.setProperty(spokenMark, true);
    selections << s;
  }
  memo_->setExtraSelections(selections);
}

QString ListeningPanel::spokenWord() const {
  // Reads the word back from the highlight itself, so the result is empty when no word is lit.
  for (const QTextEdit::ExtraSelection& s : memo_->extraSelections())
    if (s.format.hasProperty(spokenMark)) return s.cursor.selectedText();
  return {};
}
