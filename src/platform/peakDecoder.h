// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "waveform/peaks.h"

class QAudioDecoder;

// Decodes a compressed recording (MP3, M4A, the sound of an MP4) with Qt's
// QAudioDecoder into a PeakTrack. The media framework decodes on its own threads; this
// object only folds each decoded buffer into the track, so the window stays usable.
class PeakDecoder : public QObject {
  Q_OBJECT
 public:
  explicit PeakDecoder(QObject* parent = nullptr);
  ~PeakDecoder() override;
  // Starts decoding path; a decoding still running is dropped.
  void start(const QString& path);
  void cancel();
  QString path() const { return path_; }
  bool isRunning() const;

 signals:
  void progress(int percent);
  void finished(const QString& path, const PeakTrack& track);
  void failed(const QString& path, const QString& message);

 private:
  void buffer();
  void klaar();
  QAudioDecoder* decoder_ = nullptr;
  std::unique_ptr<PeakTrackBuilder> bouwer_;
  QString path_;
  int procent_ = -1;
};
