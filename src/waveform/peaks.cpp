// SPDX-License-Identifier: GPL-3.0-or-later
#include "waveform/peaks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

#include "common/errors.h"
#include "common/twoCores.h"
#include "transcript/wavHeader.h"

namespace {
// Reduces 16-bit sound to the lowest and highest sample of each picture column, with bereik doing
// the measuring on every route. A WAV is either mapped, so that any stretch can be measured on
// request, or read through once in pieces on two cores. Decoded sound goes through
// PeakTrackBuilder instead: add as often as needed, then finish once, which yields a PeakTrack
// that toBytes and fromBytes carry to and from its cache form. WavPeaks and PeakTrack answer the
// same peaks call, so envelopeOf works on both.
constexpr char kopMerk[] = "TRPK1";       // cache file: mark and version
constexpr qint64 bufferBytes = 512 << 10;  // read at a time by wholeWavPeaks: stays in the cache

// Lowest and highest of n samples; a plain loop the compiler turns into vector code.
PeakPair bereik(const qint16* s, qint64 n) {
  qint16 lo = std::numeric_limits<qint16>::max();
  qint16 hi = std::numeric_limits<qint16>::min();
  for (qint64 i = 0; i < n; ++i) {
    lo = std::min(lo, s[i]);
    hi = std::max(hi, s[i]);
  }
  // lo and hi start at the opposite ends of the range, so without samples they would come back
  // inverted; an empty stretch gives 0, 0 instead.
  return n > 0 ? PeakPair{lo, hi} : PeakPair{};
}

PeakPair samen(PeakPair a, PeakPair b) {
  return {std::min(a.min, b.min), std::max(a.max, b.max)};
}

// The shift rounds down, also below zero: 1000 becomes 3 and returns from uitByte as 768, while -1
// stays -1 and returns as -256.
qint8 alsByte(qint16 v) {
  return qint8(v >> 8);
}
qint16 uitByte(char b) {
  const qint8 v = qint8(b);
  // A full byte stands for the full 16-bit value, so peaks reach the edge again.
  return v == 127 ? qint16(32767) : qint16(v * 256);
}
}  // namespace

QVector<PeakPair> framePeaks(const qint16* data, qint64 frames, int channels, qint64 first, qint64 count,
                             int columns) {
  QVector<PeakPair> uit(std::max(columns, 0));
  if (columns <= 0 || count <= 0 || channels <= 0) return uit;
  for (int i = 0; i < columns; ++i) {
    // Multiplying before dividing makes each column end where the next begins: 10 frames over 4
    // columns cut at 0, 2, 5, 7 and 10. The clamp empties columns outside the recording, which
    // bereik turns into 0, 0.
    const qint64 a = std::clamp<qint64>(first + i * count / columns, 0, frames);
    // With 2 frames over 4 columns the cuts are 0, 0, 1, 1, 2, and widening shows frames 0, 0, 1,
    // 1. The unclamped start is tested because a column before the recording is clamped to 0 too
    // and must not borrow frame 0.
    qint64 b = std::clamp<qint64>(first + (i + 1) * count / columns, 0, frames);
    // A column narrower than a frame still shows the frame it lies on.
    if (b == a && a < frames && first + i * count / columns >= 0) b = a + 1;
    uit[i] = bereik(data + a * channels, (b - a) * channels);
  }
  return uit;
}

std::unique_ptr<WavPeaks> WavPeaks::open(const QString& path) {
  std::unique_ptr<WavPeaks> w(new WavPeaks);
  w->file_.setFileName(path);
  if (!w->file_.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, w->file_.errorString()));
  const WavHeader kop = readWavHeader(w->file_);
  if (kop.format.bitsPerSample != 16)
    throw FormatError(QStringLiteral("No picture of %1-bit sound").arg(kop.format.bitsPerSample));
  w->channels_ = std::max<int>(1, kop.format.channels);
  w->rate_ = kop.format.sfrq;
  const qint64 beschikbaar = std::max<qint64>(0, w->file_.size() - kop.dataOffset);
  // The header may promise more data than the file holds, and only bytes that are there can be
  // mapped. The division below drops a partial frame: 10 bytes of stereo make 2 frames.
  const qint64 bytes = std::min<qint64>(kop.data.lengte, beschikbaar);
  w->frames_ = bytes / (2 * w->channels_);
  // Mapping zero bytes fails, so an empty recording keeps data_ null with frames_ 0, and
  // framePeaks then reads nothing.
  if (w->frames_ > 0) {
    // Samples begin at an even offset in every WAV we write; an odd one is copied aside.
    uchar* kaart = w->file_.map(kop.dataOffset, w->frames_ * 2 * w->channels_);
    if (!kaart) throw FileError(QStringLiteral("Cannot map %1: %2").arg(path, w->file_.errorString()));
    if (quintptr(kaart) % alignof(qint16) != 0)
      throw FormatError(QStringLiteral("Samples not aligned in %1").arg(path));
    w->data_ = reinterpret_cast<const qint16*>(kaart);
  }
  return w;
}

qint64 WavPeaks::durationMs() const {
  return frames_ * 1000 / rate_;
}

QVector<PeakPair> WavPeaks::peaks(qint64 vanMs, qint64 totMs, int columns) const {
  const qint64 eerste = vanMs * rate_ / 1000;
  const qint64 aantal = (totMs - vanMs) * rate_ / 1000;
  return framePeaks(data_, frames_, channels_, eerste, aantal, columns);
}

namespace {
// Peaks of frames [van, tot) of the data that begins at `dataOffset`, `perVak` frames a
// column, read through a buffer of whole columns that stays in the core's cache.
QVector<PeakPair> peaksVan(const QString& path, qint64 dataOffset, int kanalen, qint64 perVak, qint64 van,
                           qint64 tot) {
  // Each call opens its own file, as calls run at the same time on two cores and both would move a
  // shared read position.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(dataOffset + van * 2 * kanalen))
    throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  const qint64 frameBytes = 2 * kanalen;
  const qint64 vakkenPerBuffer = std::max<qint64>(1, bufferBytes / (perVak * frameBytes));
  std::vector<qint16> buffer(size_t(vakkenPerBuffer * perVak * kanalen));
  QVector<PeakPair> uit;
  uit.reserve((tot - van + perVak - 1) / perVak);
  for (qint64 begin = van; begin < tot; begin += vakkenPerBuffer * perVak) {
    const qint64 n = std::min(vakkenPerBuffer * perVak, tot - begin);
    if (file.read(reinterpret_cast<char*>(buffer.data()), n * frameBytes) != n * frameBytes)
      throw FileError(QStringLiteral("Cannot read %1: %2")
                          .arg(path, file.error() != QFileDevice::NoError
                                         ? file.errorString()
                                         : QStringLiteral("it became shorter")));
    const qint16* s = buffer.data();
    for (qint64 f = 0; f < n; f += perVak) uit << bereik(s + f * kanalen, std::min(perVak, n - f) * kanalen);
  }
  return uit;
}
}  // namespace

QVector<PeakPair> wholeWavPeaks(const QString& path, int perSecond) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  const WavHeader kop = readWavHeader(file);
  if (kop.format.bitsPerSample != 16)
    throw FormatError(QStringLiteral("No picture of %1-bit sound").arg(kop.format.bitsPerSample));
  const int kanalen = std::max<int>(1, kop.format.channels);
  const qint64 frameBytes = 2 * kanalen;
  const qint64 frames =
      std::min<qint64>(kop.data.lengte, std::max<qint64>(0, file.size() - kop.dataOffset)) / frameBytes;
  const qint64 perVak = std::max<qint64>(1, kop.format.sfrq / std::max(1, perSecond));
  // Pieces of whole columns, each read and measured on one of two cores: the reading
  // is a copy out of the system's cache, which one core alone does at the pace the
  // measuring would need to keep up with.
  const qint64 perStuk = std::max<qint64>(1, (qint64(8) << 20) / (perVak * frameBytes)) * perVak;
  // One slot for each piece, a shorter last one included; a task writes only its own slot, so no
  // lock is needed.
  std::vector<QVector<PeakPair>> stukken(size_t((frames + perStuk - 1) / perStuk));
  onTwoCores(stukken.size(), [&](size_t i) {
    const qint64 van = qint64(i) * perStuk;
    stukken[i] = peaksVan(path, kop.dataOffset, kanalen, perVak, van, std::min(frames, van + perStuk));
  });
  QVector<PeakPair> uit;
  uit.reserve((frames + perVak - 1) / perVak);
  // Pieces are joined by index, not by finishing order, and each starts on a column boundary, so
  // the result equals a single pass.
  for (const QVector<PeakPair>& stuk : stukken) uit += stuk;
  return uit;
}

QVector<PeakPair> PeakTrack::peaks(qint64 vanMs, qint64 totMs, int columns) const {
  QVector<PeakPair> uit(std::max(columns, 0));
  const qint64 n = pairs_.size() / 2;
  if (columns <= 0 || totMs <= vanMs) return uit;
  const double vakkenPerMs = perSecond / 1000.0;
  for (int i = 0; i < columns; ++i) {
    const qint64 a = qint64((vanMs + (totMs - vanMs) * i / double(columns)) * vakkenPerMs);
    qint64 b = qint64((vanMs + (totMs - vanMs) * (i + 1) / double(columns)) * vakkenPerMs);
    // Over 40 ms in 8 columns each is half a stored pair wide; at least one pair is taken, so each
    // pair fills two columns.
    b = std::max(b, a + 1);
    bool iets = false;
    PeakPair p{};
    for (qint64 v = std::max<qint64>(a, 0); v < std::min(b, n); ++v) {
      const PeakPair q{uitByte(pairs_[2 * v]), uitByte(pairs_[2 * v + 1])};
      // The first pair replaces the starting 0, 0, which would otherwise pull an all-positive
      // stretch down to 0.
      p = iets ? samen(p, q) : q;
      iets = true;
    }
    uit[i] = p;
  }
  return uit;
}

QByteArray PeakTrack::toBytes() const {
  QByteArray uit(kopMerk, sizeof kopMerk - 1);
  char n[8];
  qToLittleEndian<qint64>(pairs_.size() / 2, n);
  uit.append(n, 8);
  // A stray odd byte is cut off so that the length matches the count, as fromBytes demands: 3
  // pairs give 5 + 8 + 6 = 19 bytes.
  return uit + pairs_.left(pairs_.size() / 2 * 2);
}

void PeakTrack::append(PeakPair pair) {
  pairs_.append(char(alsByte(pair.min)));
  pairs_.append(char(alsByte(pair.max)));
}

std::optional<PeakTrack> PeakTrack::fromBytes(const QByteArray& bytes) {
  const qsizetype kop = qsizetype(sizeof kopMerk - 1);
  if (bytes.size() < kop + 8 || !bytes.startsWith(QByteArray(kopMerk, kop))) return std::nullopt;
  const qint64 n = qFromLittleEndian<qint64>(bytes.constData() + kop);
  if (n < 0 || bytes.size() != kop + 8 + 2 * n) return std::nullopt;
  return PeakTrack(bytes.mid(kop + 8));
}

PeakTrackBuilder::PeakTrackBuilder(int sampleRate)
    : framesPerVak_(std::max(1, sampleRate / PeakTrack::perSecond)) {}

void PeakTrackBuilder::add(const qint16* frames, qint64 count, int channels) {
  channels = std::max(channels, 1);
  qint64 f = 0;
  while (f < count) {
    const qint64 n = std::min(count - f, qint64(framesPerVak_) - inVak_);
    const PeakPair p = bereik(frames + f * channels, n * channels);
    // min_ and max_ still hold the previous column when a new one begins, so its first part
    // overwrites them. At 441 frames a column, a call of 1000 closes two and leaves 118; the next
    // call needs 323 more.
    min_ = inVak_ == 0 ? p.min : std::min(min_, p.min);
    max_ = inVak_ == 0 ? p.max : std::max(max_, p.max);
    inVak_ += n;
    f += n;
    if (inVak_ == framesPerVak_) sluitVak();
  }
}

void PeakTrackBuilder::sluitVak() {
  track_.append({min_, max_});
  inVak_ = 0;
}

PeakTrack PeakTrackBuilder::finish() {
  if (inVak_ > 0) sluitVak();
  return std::move(track_);
}

QString peakCachePath(const QString& mediaPath) {
  const QFileInfo info(mediaPath);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // The absolute path gives one name whether the recording was named relatively or in full. A
  // changed recording gets a new name; nothing here creates the folder or removes the older file.
  hash.addData(info.absoluteFilePath().toUtf8());
  hash.addData(QByteArray::number(info.size()));
  hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
      .filePath(QStringLiteral("peaks/") + QString::fromLatin1(hash.result().toHex()) +
                QStringLiteral(".peaks"));
}

EnergyEnvelope envelopeOf(const PeakSource& source, qint64 fromMs, qint64 toMs) {
  EnergyEnvelope e;
  // The start is rounded down to a whole 10 ms and the number of frames up: 25 to 47 ms starts at
  // 20 and makes 3 frames.
  fromMs = std::max<qint64>(fromMs, 0) / 10 * 10;
  toMs = std::min(toMs, source.durationMs());
  e.startMs = fromMs;
  if (toMs <= fromMs) return e;
  const QVector<PeakPair> peaks = source.peaks(fromMs, toMs, int((toMs - fromMs + 9) / 10));
  e.frames.reserve(size_t(peaks.size()));
  for (const PeakPair& p : peaks) e.frames.push_back(float(int(p.max) - int(p.min)));
  return e;
}
