// SPDX-License-Identifier: GPL-3.0-or-later
// The peak decoder reads the sound of a video (an MP4 made with ffmpeg, where it is
// installed) for the waveform, without a sink for the picture taking the screen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/peakDecoder.h"

TEST(PeakDecoderReal, ReadsTheSoundOfAVideo) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg is not installed";
  QTemporaryDir dir;
  const QString mp4 = dir.filePath(QStringLiteral("clip.mp4"));
  QProcess p;
  p.start(ffmpeg, {"-y",
                   "-loglevel",
                   "error",
                   "-f",
                   "lavfi",
                   "-i",
                   "testsrc2=size=160x120:rate=25",
                   "-f",
                   "lavfi",
                   "-i",
                   "sine=frequency=440:sample_rate=16000",
                   "-t",
                   "3",
                   "-c:v",
                   "libx264",
                   "-pix_fmt",
                   "yuv420p",
                   "-c:a",
                   "aac",
                   "-shortest",
                   mp4});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();

  PeakDecoder decoder;
  bool klaar = false;
  PeakTrack track;
  QString fout;
  QObject::connect(&decoder, &PeakDecoder::finished, [&](const QString&, const PeakTrack& t) {
    track = t;
    klaar = true;
  });
  QObject::connect(&decoder, &PeakDecoder::failed, [&](const QString&, const QString& m) {
    fout = m;
    klaar = true;
  });
  decoder.start(mp4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return klaar; }, 60000));
  ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
  EXPECT_NEAR(double(track.durationMs()), 3000.0, 150.0);
  // The tone (ffmpeg makes it at an eighth of full scale) is there, well above silence.
  const QVector<PeakPair> p1 = track.peaks(500, 2500, 4);
  for (const PeakPair& pp : p1) EXPECT_GT(pp.max, 2000);
}
