// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

class QWidget;

// The media player the corrector plays turns through. Positions and durations are in
// units of 100 ns (10,000 per millisecond), as the window's timing rules count them.
class IMediaPlayer : public QObject {
  Q_OBJECT
 public:
  enum class State { Unavailable, Playing, Stopped };
  using QObject::QObject;
  ~IMediaPlayer() override = default;

  // Opens the file (the player's "file name"); an empty name closes it.
  virtual void setFileName(const QString& path) = 0;
  virtual QString fileName() const = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual State state() const = 0;
  virtual qint64 currentTime() const = 0;
  virtual void setCurrentTime(qint64 units) = 0;
  virtual qint64 duration() const = 0;
  // Size of the video picture; empty for audio.
  virtual QSizeF videoSize() const = 0;
  // The widget that shows the picture; the window places it in its Video tab.
  virtual QWidget* videoWidget() = 0;
  // Speed of playback, 1.0 normal; voices keep their pitch. Positions stay media time.
  virtual void setPlaybackRate(double rate) = 0;
  virtual double playbackRate() const = 0;

 signals:
  // The file was opened (duration and picture size are known) or failed to open.
  void mediaLoaded();
  void mediaError(const QString& message);
  void stateChanged();
};
