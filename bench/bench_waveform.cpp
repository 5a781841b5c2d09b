// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the sound, on a two-hour 48 kHz stereo WAV (about 1.4 GB, written with
// a tone and noise in the temporary folder and removed afterwards):
//   bench_waveform [benchmark flags]
// - BM_TurnDrawn: the strip of one 30-second turn (its peaks from the mapped samples
//   and the painting, 1200 pixels wide), a different turn each time; goal < 20 ms.
// - BM_WholeFilePeaks beside BM_ReadBytesOnce: the peaks of the whole file (100 a
//   second) against reading its bytes once; goal < 1.5×. Resident memory added by the
//   whole-file peaks is printed first; goal ≤ 16 MB.
// - The peak cache of a two-hour MP3 (made with ffmpeg; skipped, with a line saying so,
//   where ffmpeg is not installed): the time QAudioDecoder takes to build it against
//   1/50 of its duration, and its size per hour (goal < 1 MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <cstdio>

#include "benchSupport.h"
#include "platform/peakDecoder.h"
#include "waveform/peaks.h"
#include "workbench/waveformStrip.h"

namespace {
constexpr int rate = 48000;
constexpr qint64 seconden = 2 * 3600;
QString gWav;

bool schrijfWav(const QString& pad) {
  QFile f(pad);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const quint32 bytes = quint32(seconden * rate * 4);
  QByteArray kop(44, '\0');
  char* k = kop.data();
  std::memcpy(k, "RIFF", 4);
  qToLittleEndian<quint32>(36 + bytes, k + 4);
  std::memcpy(k + 8, "WAVEfmt ", 8);
  qToLittleEndian<quint32>(16, k + 16);
  qToLittleEndian<quint16>(1, k + 20);
  qToLittleEndian<quint16>(2, k + 22);
  qToLittleEndian<quint32>(rate, k + 24);
  qToLittleEndian<quint32>(rate * 4, k + 28);
  qToLittleEndian<quint16>(4, k + 32);
  qToLittleEndian<quint16>(16, k + 34);
  std::memcpy(k + 36, "data", 4);
  qToLittleEndian<quint32>(bytes, k + 40);
  f.write(kop);
  // One minute of a swelling tone with noise, written again and again.
  QByteArray minuut(rate * 60 * 4, '\0');
  quint32 ruis = 1;
  for (int i = 0; i < rate * 60; ++i) {
    ruis = ruis * 1664525u + 1013904223u;
    const double v =
        12000 * std::sin(i * 0.0005) * std::sin(2 * M_PI * 220 * i / rate) + int(ruis >> 22) - 512;
    qToLittleEndian<qint16>(qint16(v), minuut.data() + 4 * i);
    qToLittleEndian<qint16>(qint16(-v), minuut.data() + 4 * i + 2);
  }
  for (qint64 m = 0; m < seconden / 60; ++m)
    if (f.write(minuut) != minuut.size()) return false;
  return true;
}

void BM_TurnDrawn(benchmark::State& st) {
  std::shared_ptr<const PeakSource> bron(WavPeaks::open(gWav));
  WaveformStrip strip;
  strip.resize(1200, 90);
  QImage beeld(strip.size(), QImage::Format_ARGB32_Premultiplied);
  strip.setSource(bron);
  qint64 begin = 600000;
  for (auto _ : st) {
    // Another turn each time, so no peak is reused.
    begin = (begin + 977777) % ((seconden - 60) * 1000);
    strip.setTurn(begin, begin + 30000, begin + 30500, {});
    strip.setPosition(begin + 1000);
    strip.render(&beeld);
    benchmark::DoNotOptimize(beeld.constBits());
  }
}

void BM_ReadBytesOnce(benchmark::State& st) {
  QByteArray buffer(8 << 20, '\0');
  for (auto _ : st) {
    QFile f(gWav);
    f.open(QIODevice::ReadOnly);
    qint64 totaal = 0;
    while (const qint64 n = f.read(buffer.data(), buffer.size())) {
      if (n < 0) break;
      totaal += n;
      benchmark::DoNotOptimize(buffer.data()[n - 1]);
    }
    st.counters["MB"] = double(totaal) / 1e6;
  }
}

void BM_WholeFilePeaks(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(wholeWavPeaks(gWav, 100).size());
}

BENCHMARK(BM_TurnDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytesOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeFilePeaks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak cache of a two-hour compressed recording.
void peakCache() {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) {
    std::printf("peak cache: skipped, ffmpeg is not installed\n");
    return;
  }
  const QString mp3 = QDir::temp().filePath(QStringLiteral("bench-two-hours.mp3"));
  QProcess p;
  p.start(ffmpeg, {"-y", "-loglevel", "error", "-i", gWav, "-ac", "1", "-ar", "16000", "-b:a", "32k", mp3});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) {
    std::printf("peak cache: ffmpeg could not make the MP3\n");
    return;
  }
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
  QElapsedTimer klok;
  klok.start();
  decoder.start(mp3);
  while (!klaar) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  const QByteArray bytes = track.toBytes();
  const double s = klok.elapsed() / 1000.0;
  if (!fout.isEmpty())
    std::printf("peak cache: failed: %s\n", qPrintable(fout));
  else
    std::printf(
        "peak cache of a %.0f-minute MP3: built in %.1f s (1/50 of its duration: %.1f s; ratio %.3f of the "
        "duration); %.0f KB on disk, %.0f KB per hour\n",
        track.durationMs() / 60000.0, s, seconden / 50.0, s / double(seconden), bytes.size() / 1000.0,
        bytes.size() / 1000.0 / (track.durationMs() / 3600000.0));
  QFile::remove(mp3);
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  gWav = QDir::temp().filePath(QStringLiteral("bench-waveform-two-hours.wav"));
  if (!schrijfWav(gWav)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(gWav));
    return 1;
  }
  {
    // Warm: the file in the page cache, as the benchmarks below find it.
    QFile f(gWav);
    f.open(QIODevice::ReadOnly);
    while (!f.read(8 << 20).isEmpty()) {
    }
  }
  const long voor = benchsupport::residentKiB();
  const long piekVoor = benchsupport::peakRssKiB();
  const qsizetype n = wholeWavPeaks(gWav, 100).size();
  std::printf(
      "file %.1f MiB; whole-file peaks (%lld columns): resident memory added %ld KiB, peak added %ld KiB\n",
      double(benchsupport::fileSize(gWav.toStdString())) / 1048576.0, (long long)n,
      benchsupport::residentKiB() - voor, benchsupport::peakRssKiB() - piekVoor);
  benchmark::RunSpecifiedBenchmarks();
  peakCache();
  QFile::remove(gWav);
  return 0;
}
