#pragma once
#include "platform/mediaPlayer.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// IMediaPlayer over QMediaPlayer with QAudioOutput and QVideoWidget.
class QtMediaPlayer : public IMediaPlayer {
  Q_OBJECT
 public:
  explicit QtMediaPlayer(QObject* parent = nullptr);
  ~QtMediaPlayer() override;

  void setFileName(const QString& path) override;
  QString fileName() const override { return fileName_; }
  void play() override;
  void stop() override;
  State state() const override;
  qint64 currentTime() const override;
  void setCurrentTime(qint64 units) override;
  qint64 duration() const override;
  QSizeF videoSize() const override;
  QWidget* videoWidget() override;

 private:
  QMediaPlayer* player_;
  QAudioOutput* audio_;
  QVideoWidget* video_ = nullptr;
  QString fileName_;
};
