// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>
#include <QSize>
#include <QVideoWidget>

#include <atomic>

#include "platform/mediaPlayer.h"

class QAudioOutput;
class QMediaPlayer;
class QTimer;

// IMediaPlayer over QMediaPlayer with QAudioOutput and QVideoWidget.
//
// QMediaPlayer opens a file in the background and ignores seeks until the media can be
// sought; the window, however, sets the position and plays right after giving the
// file. So until the media is ready this adapter keeps the position and the wish to
// play, and applies them once it is. mediaLoaded() is emitted once per file, when the
// duration and (for video) the picture size are known, or after a short wait with what
// is known by then.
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
  // Where the framework changes the pitch with the rate, GstMediaPlayer is used instead.
  void setPlaybackRate(double rate) override;
  double playbackRate() const override;

 private:
  void statusGewijzigd();
  void wordGereed();
  void meldGeladenAlsBekend();
  void meldGeladen();
  void meldFout(const QString& tekst);

  QMediaPlayer* player_;
  QAudioOutput* audio_;
  QPointer<QVideoWidget> video_;  // the window owns it
  QTimer* wachtOpGegevens_;
  QString fileName_;
  bool gereed_ = false;        // the media can be sought and played
  bool speelGevraagd_ = false;  // play() came before the media was ready
  qint64 wachtendeMs_ = 0;      // position asked for before the media was ready
  bool geladenGemeld_ = false;
  bool foutGemeld_ = false;
  QSize beeld_;
  // Frames arrive on the media framework's own thread; it only notes the first size.
  std::atomic<int> generatie_{0};
  std::atomic<int> beeldVoorGeneratie_{-1};
};
