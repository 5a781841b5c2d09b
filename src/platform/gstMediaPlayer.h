// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVideoWidget>
#include <atomic>

#include "platform/mediaPlayer.h"

class QImage;
typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;

// IMediaPlayer over a GStreamer playbin of our own, for where Qt's player changes the
// pitch with the rate: a scaletempo filter in the sound path keeps voices at their own
// pitch at any speed. Pictures go through an app sink into a QVideoWidget.
//
// Like QtMediaPlayer it keeps a position and a wish to play asked for before the file is
// ready, and applies them when it is; mediaLoaded() comes once per file.
class GstMediaPlayer : public IMediaPlayer {
  Q_OBJECT
 public:
  // audioSink: a GStreamer bin description for the sound; empty plays to the
  // desktop's output. Tests record what is played with it.
  explicit GstMediaPlayer(QObject* parent = nullptr, const QString& audioSink = QString());
  ~GstMediaPlayer() override;

  // False when this GStreamer lacks playbin or scaletempo; use QtMediaPlayer then.
  static bool isAvailable();

  void setFileName(const QString& path) override;
  QString fileName() const override { return fileName_; }
  void play() override;
  void stop() override;
  State state() const override;
  qint64 currentTime() const override;
  void setCurrentTime(qint64 units) override;
  qint64 duration() const override;
  QSizeF videoSize() const override { return QSizeF(beeld_); }
  QWidget* videoWidget() override;
  void setPlaybackRate(double rate) override;
  double playbackRate() const override { return rate_; }

 private:
  void readBus();
  void verwerk(GstMessage* bericht);
  void wordGereed();
  void zoek(qint64 ns);
  void meldFout(const QString& tekst);
  void showFrame(const QImage& beeld, int generatie);

  GstElement* pipeline_ = nullptr;
  GstElement* appsink_ = nullptr;  // owned by the pipeline
  GstBus* bus_ = nullptr;
  std::atomic<bool> busReadAsked_{false};  // a read of the bus is on its way
  QPointer<QVideoWidget> video_;  // the window owns it
  QString fileName_;
  bool gereed_ = false;  // prerolled: can be sought and played
  bool spelen_ = false;  // playing, or asked to play before ready
  bool einde_ = false;   // reached the end of the stream
  bool fout_ = false;
  qint64 wachtendeNs_ = 0;  // position asked for before ready
  qint64 zoekDoelNs_ = -1;  // a seek in progress: its target is the position
  qint64 duurNs_ = 0;
  mutable qint64 laatsteNs_ = 0;  // the position last reported
  double rate_ = 1.0;
  QSize beeld_;
  std::atomic<int> generatie_{0};

 public:
  // A message was posted on the bus (from any thread): it is read on this object's thread.
  void busMessageWaiting();
  // A picture from GStreamer's streaming thread; shown on this object's thread.
  void nieuwBeeld(const QImage& beeld);
};
