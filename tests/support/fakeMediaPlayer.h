// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>

#include <memory>

#include "platform/mediaPlayer.h"

// A media player that plays nothing: it keeps the file, the position and the state the
// window gives it and records every call, so tests see what playback was asked for.
class FakeMediaPlayer : public IMediaPlayer {
 public:
  QString file;
  State toestand = State::Unavailable;
  qint64 positie = 0;      // 100 ns units
  qint64 lengte = 0;       // 100 ns units
  QSizeF beeld;
  double snelheid = 1.0;
  QStringList calls;  // "open <file>", "play", "stop", "seek <units>", "rate <r>"
  // A file opens at once and is announced with mediaLoaded(); a test of a slow player
  // clears this and emits the signal itself.
  bool meldtGeladen = true;

  void setFileName(const QString& path) override {
    file = path;
    toestand = path.isEmpty() ? State::Unavailable : State::Stopped;
    calls << QStringLiteral("open ") + path;
    if (meldtGeladen && !path.isEmpty()) emit mediaLoaded();
  }
  QString fileName() const override { return file; }
  void play() override {
    if (toestand != State::Unavailable) toestand = State::Playing;
    calls << QStringLiteral("play");
  }
  void stop() override {
    if (toestand != State::Unavailable) toestand = State::Stopped;
    calls << QStringLiteral("stop");
  }
  State state() const override { return toestand; }
  qint64 currentTime() const override { return positie; }
  void setCurrentTime(qint64 units) override {
    positie = units;
    calls << QStringLiteral("seek %1").arg(units);
  }
  qint64 duration() const override { return lengte; }
  QSizeF videoSize() const override { return beeld; }
  void setPlaybackRate(double rate) override {
    snelheid = rate;
    calls << QStringLiteral("rate %1").arg(rate);
  }
  double playbackRate() const override { return snelheid; }
  QWidget* videoWidget() override {
    if (!video_) video_ = new QWidget;
    return video_;
  }

 private:
  // Handed to the window, which takes it into its layout and deletes it with itself.
  QWidget* video_ = nullptr;
};
