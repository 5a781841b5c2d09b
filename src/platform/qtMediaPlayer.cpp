// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtMediaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {
constexpr qint64 unitsPerMs = 10000;
// How long mediaLoaded() waits for a duration or picture size the framework is slow
// to give (an MP3 without a length header gives its duration only while playing).
constexpr int wachtOpGegevensMs = 2000;
// A file that never reports being seekable is taken as ready after this.
constexpr int wachtOpZoekenMs = 500;
}  // namespace

QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : IMediaPlayer(parent),
      player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)),
      wachtOpGegevens_(new QTimer(this)) {
  // Without an audio output files with sound only do not advance.
  player_->setAudioOutput(audio_);
  wachtOpGegevens_->setSingleShot(true);
  wachtOpGegevens_->setInterval(wachtOpGegevensMs);
  connect(wachtOpGegevens_, &QTimer::timeout, this, &QtMediaPlayer::meldGeladen);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::statusGewijzigd);
  connect(player_, &QMediaPlayer::seekableChanged, this, [this](bool kan) {
    if (kan && player_->mediaStatus() != QMediaPlayer::LoadingMedia) wordGereed();
  });
  connect(player_, &QMediaPlayer::durationChanged, this, &QtMediaPlayer::meldGeladenAlsBekend);
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error fout, const QString& tekst) {
            if (fout != QMediaPlayer::NoError) meldFout(tekst);
          });
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(); });
}

QtMediaPlayer::~QtMediaPlayer() {
  if (video_) disconnect(video_->videoSink(), nullptr, this, nullptr);
  player_->stop();
}

void QtMediaPlayer::setFileName(const QString& path) {
  if (path == fileName_ && !path.isEmpty() && !foutGemeld_) {
    // The file is open already: stop it and announce it again for whoever waits.
    stop();
    if (geladenGemeld_) emit mediaLoaded();
    return;
  }
  ++generatie_;
  fileName_ = path;
  gereed_ = false;
  speelGevraagd_ = false;
  wachtendeMs_ = 0;
  geladenGemeld_ = false;
  foutGemeld_ = false;
  beeld_ = QSize();
  wachtOpGegevens_->stop();
  // Clearing first makes a file that failed before load again.
  player_->setSource(QUrl());
  if (!path.isEmpty()) player_->setSource(QUrl::fromLocalFile(path));
}

void QtMediaPlayer::statusGewijzigd() {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
      if (!gereed_) {
        // Pausing prepares the media (and shows a video's first picture); it can be
        // sought once the framework says so.
        player_->pause();
        const int generatie = generatie_;
        QTimer::singleShot(wachtOpZoekenMs, this, [this, generatie] {
          if (generatie == generatie_ && !foutGemeld_) wordGereed();
        });
      }
      break;
    case QMediaPlayer::InvalidMedia:
      meldFout(player_->errorString());
      break;
    default:
      break;
  }
}

void QtMediaPlayer::wordGereed() {
  if (gereed_ || fileName_.isEmpty()) return;
  gereed_ = true;
  player_->setPosition(wachtendeMs_);
  if (speelGevraagd_) {
    speelGevraagd_ = false;
    player_->play();
  }
  meldGeladenAlsBekend();
  if (!geladenGemeld_) wachtOpGegevens_->start();
}

void QtMediaPlayer::meldGeladenAlsBekend() {
  if (!gereed_ || geladenGemeld_ || foutGemeld_) return;
  const bool beeldBekend = !player_->hasVideo() || beeld_.isValid();
  if (player_->duration() > 0 && beeldBekend) meldGeladen();
}

void QtMediaPlayer::meldGeladen() {
  if (geladenGemeld_ || foutGemeld_) return;
  geladenGemeld_ = true;
  wachtOpGegevens_->stop();
  emit mediaLoaded();
}

void QtMediaPlayer::meldFout(const QString& tekst) {
  if (foutGemeld_ || fileName_.isEmpty()) return;
  foutGemeld_ = true;
  speelGevraagd_ = false;
  wachtOpGegevens_->stop();
  emit mediaError(tekst.isEmpty() ? QCoreApplication::translate("MediaPlayer", "The media framework cannot play %1").arg(fileName_) : tekst);
}

void QtMediaPlayer::play() {
  if (fileName_.isEmpty() || foutGemeld_) return;
  if (gereed_)
    player_->play();
  else
    speelGevraagd_ = true;
}

// Pausing keeps the position where it stopped; the window sets it as it needs.
void QtMediaPlayer::stop() {
  speelGevraagd_ = false;
  if (gereed_) player_->pause();
}

IMediaPlayer::State QtMediaPlayer::state() const {
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  if (fileName_.isEmpty() || foutGemeld_ || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia)
    return State::Unavailable;
  return speelGevraagd_ || player_->playbackState() == QMediaPlayer::PlayingState ? State::Playing : State::Stopped;
}

qint64 QtMediaPlayer::currentTime() const {
  return (gereed_ ? player_->position() : wachtendeMs_) * unitsPerMs;
}

void QtMediaPlayer::setCurrentTime(qint64 units) {
  qint64 ms = std::max<qint64>(0, (units + unitsPerMs / 2) / unitsPerMs);
  // A turn may lie past the end of a recording that does not belong to the transcript;
  // the framework refuses seeks beyond the end.
  if (player_->duration() > 0) ms = std::min(ms, player_->duration());
  if (gereed_)
    player_->setPosition(ms);
  else
    wachtendeMs_ = ms;
}

qint64 QtMediaPlayer::duration() const { return player_->duration() * unitsPerMs; }

QSizeF QtMediaPlayer::videoSize() const {
  if (beeld_.isValid()) return QSizeF(beeld_);
  const QVariant res = player_->metaData().value(QMediaMetaData::Resolution);
  return res.isValid() && res.toSize().isValid() ? QSizeF(res.toSize()) : QSizeF();
}

QWidget* QtMediaPlayer::videoWidget() {
  if (!video_) {
    video_ = new QVideoWidget;
    player_->setVideoOutput(video_);
    // The framework does not always give the picture size as metadata; the first
    // frame shows it. Frames come on the framework's thread: note the size of the
    // first one of each file and hand it to this thread.
    connect(
        video_->videoSink(), &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame& frame) {
          const QSize maat = frame.size();
          const int generatie = generatie_;
          if (!maat.isValid() || beeldVoorGeneratie_.exchange(generatie) == generatie) return;
          QMetaObject::invokeMethod(
              this,
              [this, generatie, maat] {
                if (generatie != generatie_) return;
                beeld_ = maat;
                meldGeladenAlsBekend();
              },
              Qt::QueuedConnection);
        },
        Qt::DirectConnection);
  }
  return video_;
}

void QtMediaPlayer::setPlaybackRate(double rate) {
  player_->setPlaybackRate(rate);
}

double QtMediaPlayer::playbackRate() const {
  return player_->playbackRate();
}
