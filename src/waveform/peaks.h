// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>

#include "transcript/wordTiming.h"

// Lowest and highest sample of one column of the picture, over all channels.
struct PeakPair {
  qint16 min = 0;
  qint16 max = 0;
  bool operator==(const PeakPair&) const = default;
};

// Peaks of interleaved 16-bit frames: column i of `columns` covers the frames
// [first + i * count / columns, first + (i + 1) * count / columns). Frames outside
// 0 .. frames - 1 are silence, so a picture may reach before or past the recording.
QVector<PeakPair> framePeaks(const qint16* data, qint64 frames, int channels, qint64 first, qint64 count,
                             int columns);

// Where the picture of a recording comes from.
class PeakSource {
 public:
  virtual ~PeakSource() = default;
  virtual qint64 durationMs() const = 0;
  // `columns` peaks for the stretch [vanMs, totMs).
  virtual QVector<PeakPair> peaks(qint64 vanMs, qint64 totMs, int columns) const = 0;
};

// The loudness of [fromMs, toMs) in 10 ms frames (the span of each frame's peaks), which
// places the boundaries of words the recognizer did not hear in the quietest moments.
EnergyEnvelope envelopeOf(const PeakSource& source, qint64 fromMs, qint64 toMs);

// The samples of a 16-bit PCM WAV file, mapped: a picture of any stretch is read
// straight from the file, so hours of sound need no memory of their own.
class WavPeaks : public PeakSource {
 public:
  // Throws FileError when the file cannot be read and FormatError when it is no 16-bit
  // PCM WAV.
  static std::unique_ptr<WavPeaks> open(const QString& path);
  qint64 durationMs() const override;
  QVector<PeakPair> peaks(qint64 vanMs, qint64 totMs, int columns) const override;

 private:
  WavPeaks() = default;
  QFile file_;
  const qint16* data_ = nullptr;
  qint64 frames_ = 0;
  int channels_ = 1;
  int rate_ = 1;
};

// Peaks of the whole WAV file at perSecond columns a second. The file is read a piece at
// a time, so memory stays small whatever its length.
QVector<PeakPair> wholeWavPeaks(const QString& path, int perSecond);

// A picture kept at a fixed resolution (`perSecond` pairs a second, 8 bits each): what
// the cache holds for a recording that must be decoded first.
class PeakTrack : public PeakSource {
 public:
  static constexpr int perSecond = 100;
  PeakTrack() = default;
  explicit PeakTrack(QByteArray pairs) : pairs_(std::move(pairs)) {}
  // Pairs of signed bytes: minimum and maximum of each hundredth of a second.
  const QByteArray& pairs() const { return pairs_; }
  void append(PeakPair pair);

  qint64 durationMs() const override { return pairs_.size() / 2 * 1000 / perSecond; }
  QVector<PeakPair> peaks(qint64 vanMs, qint64 totMs, int columns) const override;
  // The file form of the cache; read gives nothing for a damaged or foreign file.
  QByteArray toBytes() const;
  static std::optional<PeakTrack> fromBytes(const QByteArray& bytes);

 private:
  QByteArray pairs_;
};

// Turns decoded sound, as it comes, into a PeakTrack.
class PeakTrackBuilder {
 public:
  explicit PeakTrackBuilder(int sampleRate);
  void add(const qint16* frames, qint64 count, int channels);
  PeakTrack finish();

 private:
  void sluitVak();
  int framesPerVak_;
  qint64 inVak_ = 0;
  qint16 min_ = 0;
  qint16 max_ = 0;
  PeakTrack track_;
};

// The cache file for a recording in the per-user cache folder; it changes with the
// recording's path, size and modification time.
QString peakCachePath(const QString& mediaPath);
