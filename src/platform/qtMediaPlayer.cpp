#include "platform/qtMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace {
constexpr qint64 unitsPerMs = 10000;
}

QtMediaPlayer::QtMediaPlayer(QObject* parent)
    : IMediaPlayer(parent), player_(new QMediaPlayer(this)), audio_(new QAudioOutput(this)) {
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::LoadedMedia) emit mediaLoaded();
    if (s == QMediaPlayer::InvalidMedia) emit mediaError(player_->errorString());
  });
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { emit mediaError(text); });
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(); });
}

QtMediaPlayer::~QtMediaPlayer() { player_->stop(); }

void QtMediaPlayer::setFileName(const QString& path) {
  fileName_ = path;
  player_->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

void QtMediaPlayer::play() { player_->play(); }
// Pausing keeps the position where it stopped; the window sets it as it needs.
void QtMediaPlayer::stop() { player_->pause(); }

IMediaPlayer::State QtMediaPlayer::state() const {
  if (player_->source().isEmpty() || player_->mediaStatus() == QMediaPlayer::InvalidMedia ||
      player_->mediaStatus() == QMediaPlayer::NoMedia)
    return State::Unavailable;
  return player_->playbackState() == QMediaPlayer::PlayingState ? State::Playing : State::Stopped;
}

qint64 QtMediaPlayer::currentTime() const { return player_->position() * unitsPerMs; }
void QtMediaPlayer::setCurrentTime(qint64 units) { player_->setPosition(units / unitsPerMs); }
qint64 QtMediaPlayer::duration() const { return player_->duration() * unitsPerMs; }

QSizeF QtMediaPlayer::videoSize() const {
  const QVariant res = player_->metaData().value(QMediaMetaData::Resolution);
  return res.isValid() ? QSizeF(res.toSize()) : QSizeF();
}

QWidget* QtMediaPlayer::videoWidget() {
  if (!video_) {
    video_ = new QVideoWidget;
    player_->setVideoOutput(video_);
  }
  return video_;
}
