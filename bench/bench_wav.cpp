// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a two-hour WAV for the AV report: the header, the figures of the report and
// the sample signal, beside the bare read of its 44 header bytes:
//   bench_wav [FILE.wav] [benchmark flags]
// Without a file it writes a 48 kHz stereo 16-bit recording of two hours (about
// 1.4 GB, its data left sparse) in the temporary folder and removes it afterwards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>

#include "benchSupport.h"
#include "transcript/timeCode.h"
#include "transcript/wavHeader.h"

namespace {
QString gFile;
// The header of the last open, kept as the window keeps it while it reports the file.
WavHeader gKop;

QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// A 44-byte PCM header followed by `bytes` of data that the file system keeps sparse.
bool schrijfGroteWav(const QString& pad, quint32 bytes) {
  const quint32 rate = 48000;
  const quint16 kanalen = 2, bits = 16, frame = kanalen * bits / 8;
  QFile f(pad);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray kop = "RIFF" + le32(36 + bytes) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(kanalen) +
                         le32(rate) + le32(rate * frame) + le16(frame) + le16(bits) + "data" + le32(bytes);
  return f.write(kop) == kop.size() && f.resize(kop.size() + qint64(bytes));
}

// What the window does for the report: open, read the header, compute its figures.
qint64 openVoorRapport() {
  QFile f(gFile);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  gKop = readWavHeader(f);
  const qint64 numBytes = gKop.data.lengte;
  const qint64 numSamples = numBytes / gKop.format.bytesPerSample;
  const qint64 numMSec = roundHalfEven(double(numSamples) / gKop.format.sfrq * 1000);
  return numMSec + gKop.samples.size() + gKop.samples[gKop.samples.size() / 2];
}

void BM_BareHeader(benchmark::State& st) {
  for (auto _ : st) {
    QFile f(gFile);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.read(44));
  }
}

void BM_OpenForReport(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(openVoorRapport());
  st.counters["samples"] = double(gKop.samples.size());
}

BENCHMARK(BM_BareHeader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenForReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool zelfGemaakt = false;
  if (argc >= 2) {
    gFile = QString::fromLocal8Bit(argv[1]);
  } else {
    gFile = QDir::temp().filePath(QStringLiteral("bench-two-hours.wav"));
    zelfGemaakt = true;
    if (!schrijfGroteWav(gFile, 2u * 3600 * 48000 * 4)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(gFile));
      return 1;
    }
  }
  // What the first open adds to the resident memory of this process: the header, the
  // mapping of the samples and one sample read from its middle.
  const long voor = benchsupport::residentKiB();
  (void)openVoorRapport();
  const long na = benchsupport::residentKiB();
  std::printf("file %.1f MiB; resident memory added by opening it for the report: %ld KiB\n",
              double(benchsupport::fileSize(gFile.toStdString())) / 1048576.0, na - voor);
  benchmark::RunSpecifiedBenchmarks();
  if (zelfGemaakt) QFile::remove(gFile);
  return 0;
}
