// SPDX-License-Identifier: GPL-3.0-or-later
// Peaks of generated signals: silence, a sine and a click at a known sample, from the
// mapped WAV, from the whole file read piece by piece, and through the cached peak track.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

#include "common/errors.h"
#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "waveform/peaks.h"

namespace {
// 16-bit WAV of the given channels and rate whose frame f, channel c is value(f, c).
template <class F>
QByteArray wav(int channels, int rate, qint64 frames, F value) {
  QByteArray data(int(frames * channels * 2), '\0');
  for (qint64 f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      qToLittleEndian(qint16(value(f, c)), data.data() + 2 * (f * channels + c));
  using namespace wavfiles;
  return riff({chunk("fmt ", fmt(quint16(channels), rate, 16)), chunk("data", data)});
}

class Peaks : public ::testing::Test {
 protected:
  QTemporaryDir dir;
};
}  // namespace

TEST_F(Peaks, SilenceSineAndClickGiveTheirMinimaAndMaxima) {
  // One second at 8 kHz, stereo: silence, then a sine of amplitude 10000 on the left,
  // and a click of -32768 on the right at frame 6000.
  const QString path = testfiles::write(
      dir, "signal.wav", wav(2, 8000, 8000, [](qint64 f, int c) -> int {
        if (c == 1) return f == 6000 ? -32768 : 0;
        return f < 4000 ? 0 : int(std::lround(10000 * std::sin(2 * M_PI * 100 * f / 8000.0)));
      }));
  const auto w = WavPeaks::open(path);
  EXPECT_EQ(w->durationMs(), 1000);
  // Ten columns of 100 ms.
  const QVector<PeakPair> p = w->peaks(0, 1000, 10);
  ASSERT_EQ(p.size(), 10);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i], (PeakPair{0, 0})) << i;
  for (int i : {5, 6, 8, 9}) EXPECT_EQ(p[i], (PeakPair{-10000, 10000})) << i;
  // The click sits in the column of 700 .. 800 ms, frame 6000 = 750 ms.
  EXPECT_EQ(p[7], (PeakPair{-32768, 10000}));
  // Before and past the recording: silence; one column over the click alone.
  EXPECT_EQ(w->peaks(-500, 0, 5), QVector<PeakPair>(5));
  EXPECT_EQ(w->peaks(1000, 2000, 3), QVector<PeakPair>(3));
  EXPECT_EQ(w->peaks(750, 751, 1)[0].min, -32768);

  // The whole file at 10 columns a second gives the same, and so does the cached track
  // (8 bits: the sine's 10000 becomes 9984).
  EXPECT_EQ(wholeWavPeaks(path, 10), p);
  PeakTrackBuilder bouwer(8000);
  const QByteArray bytes = testfiles::readAll(path).mid(44);
  // Fed in uneven pieces, as a decoder gives them.
  for (qint64 f = 0; f < 8000;) {
    const qint64 n = std::min<qint64>(8000 - f, 333);
    bouwer.add(reinterpret_cast<const qint16*>(bytes.constData()) + 2 * f, n, 2);
    f += n;
  }
  const PeakTrack track = bouwer.finish();
  EXPECT_EQ(track.pairs().size(), 2 * 100);
  EXPECT_EQ(track.durationMs(), 1000);
  const QVector<PeakPair> t = track.peaks(0, 1000, 10);
  EXPECT_EQ(t[0], (PeakPair{0, 0}));
  EXPECT_EQ(t[5], (PeakPair{-10240, 9984}));
  EXPECT_EQ(t[7], (PeakPair{-32768, 9984}));
}

// Long enough to be read in pieces on two cores: every column, the last short one too,
// holds the lowest and highest of exactly its own frames.
TEST_F(Peaks, WholeFileReadInPiecesMissesNoFrame) {
  const qint64 frames = qint64(48000) * 100 + 123;
  const auto waarde = [](qint64 f, int c) {
    return int((quint32(f) * 2654435761u + quint32(c) * 40503u) >> 16) - 32768;
  };
  const QString path = testfiles::write(dir, "lang.wav", wav(2, 48000, frames, waarde));
  const QVector<PeakPair> p = wholeWavPeaks(path, 100);
  ASSERT_EQ(p.size(), (frames + 479) / 480);
  for (qsizetype i = 0; i < p.size(); ++i) {
    PeakPair verwacht{32767, -32768};
    for (qint64 f = i * 480; f < std::min(frames, (i + 1) * 480); ++f)
      for (int c = 0; c < 2; ++c)
        verwacht = {qint16(std::min(int(verwacht.min), waarde(f, c))),
                    qint16(std::max(int(verwacht.max), waarde(f, c)))};
    ASSERT_EQ(p[i], verwacht) << i;
  }
}

TEST_F(Peaks, TrackSurvivesItsFileFormAndRefusesDamage) {
  const PeakTrack t(QByteArray("\x80\x7f\x00\x10", 4));
  const QByteArray bytes = t.toBytes();
  const auto terug = PeakTrack::fromBytes(bytes);
  ASSERT_TRUE(terug.has_value());
  EXPECT_EQ(terug->pairs(), t.pairs());
  EXPECT_EQ(terug->peaks(0, 20, 2)[0], (PeakPair{-32768, 32767}));
  for (const QByteArray& slecht :
       {QByteArray(), bytes.left(bytes.size() - 1), bytes + "x", "XXXXX" + bytes.mid(5)})
    EXPECT_FALSE(PeakTrack::fromBytes(slecht).has_value());
}

TEST_F(Peaks, OtherSoundIsRefusedWithAReason) {
  using namespace wavfiles;
  const QString acht =
      testfiles::write(dir, "8bit.wav", riff({chunk("fmt ", fmt(1, 8000, 8)), chunk("data", "abcd")}));
  EXPECT_THROW(WavPeaks::open(acht), FormatError);
  EXPECT_THROW(WavPeaks::open(dir.filePath("missing.wav")), FileError);
  EXPECT_THROW(WavPeaks::open(testfiles::write(dir, "junk.wav", "not a wav")), FormatError);
  // A data chunk longer than the file: the samples that are there.
  QByteArray kort = riff({chunk("fmt ", fmt(1, 8000, 16)), chunk("data", QByteArray(800, '\x01'))});
  qToLittleEndian<quint32>(80000, kort.data() + 40);
  EXPECT_EQ(WavPeaks::open(testfiles::write(dir, "short.wav", kort))->durationMs(), 50);
}
