// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV header reader: checks that a file is PCM WAV, finds its "fmt " and "data"
// chunks and gives the samples as 16-bit values without reading them all at open.
#include "transcript/wavHeader.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "common/errors.h"

struct WavSignal::Bron {
  virtual ~Bron() = default;
  // Value i of the signal; bytes past the data are 0.
  virtual qint16 waarde(qint64 i) = 0;
  std::unique_ptr<QFile> bestand;  // open for as long as the signal lives
  qint64 beschikbaar = 0;          // bytes of data present
};

namespace {
// Two little-endian bytes of which the second may lie past the end.
qint16 uitBytesOp(const uchar* data, qint64 beschikbaar, qint64 i) {
  const qint64 b = 2 * i;
  if (b >= beschikbaar) return 0;
  if (b + 1 == beschikbaar) return qint16(data[b]);
  return qFromLittleEndian<qint16>(data + b);
}

// The data in memory: a mapped file, or bytes that were in memory already.
struct InGeheugen : WavSignal::Bron {
  QByteArray bytes;
  const uchar* data = nullptr;
  qint16 waarde(qint64 i) override { return uitBytesOp(data, beschikbaar, i); }
};

// Where a file cannot be mapped: read in blocks as the values are asked for.
struct OpAanvraag : WavSignal::Bron {
  static constexpr qint64 blokGrootte = 64 * 1024;
  qint64 offset = 0;
  QByteArray blok;
  qint64 blokBegin = -1;
  qint16 waarde(qint64 i) override {
    const qint64 b = 2 * i;
    if (b >= beschikbaar) return 0;
    const qint64 begin = b - b % blokGrootte;
    if (begin != blokBegin) {
      blok = bestand->seek(offset + begin) ? bestand->read(std::min(blokGrootte, beschikbaar - begin)) : QByteArray();
      blokBegin = begin;
    }
    return uitBytesOp(reinterpret_cast<const uchar*>(blok.constData()), blok.size(), (b - begin) / 2);
  }
};

bool isId(const char* id, const char* verwacht) { return std::memcmp(id, verwacht, 4) == 0; }

// Reads up to n bytes at pos into buf (zero-filled first); returns how many were read.
qint64 leesOp(QIODevice& stream, qint64 pos, void* buf, qint64 n) {
  std::memset(buf, 0, size_t(n));
  if (!stream.seek(pos)) return 0;
  return std::max<qint64>(0, stream.read(static_cast<char*>(buf), n));
}

bool leesChunkKop(QIODevice& stream, qint64 pos, WavDataChunk& kop) {
  uchar buf[8];
  if (leesOp(stream, pos, buf, 8) < 8) return false;
  std::memcpy(kop.id, buf, 4);
  kop.lengte = qFromLittleEndian<quint32>(buf + 4);
  return true;
}

// Chunks of odd length are followed by a pad byte.
qint64 naChunk(qint64 pos, const WavDataChunk& kop) { return pos + 8 + qint64(kop.lengte) + (kop.lengte & 1); }

// Walks the chunks from pos to the first with id and returns its position; reaching the
// end, or a chunk with id eerder first, raises fout.
qint64 zoekChunk(QIODevice& stream, qint64 pos, const char* id, const char* eerder, const char* fout, WavDataChunk& kop) {
  for (;;) {
    if (!leesChunkKop(stream, pos, kop) || (eerder && isId(kop.id, eerder))) throw FormatError(QLatin1String(fout));
    if (isId(kop.id, id)) return pos;
    pos = naChunk(pos, kop);
  }
}

// KSDATAFORMAT_SUBTYPE_PCM, the sub-format of an extensible PCM file.
constexpr uchar pcmSubFormaat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                     0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr quint16 formaatPCM = 1;
constexpr quint16 formaatExtensible = 0xFFFE;
}  // namespace

WavSignal WavSignal::fromFile(const QString& pad, qint64 offset, qint64 n) {
  auto bestand = std::make_unique<QFile>(pad);
  if (!bestand->open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open %1: %2").arg(pad, bestand->errorString()));
  WavSignal s;
  s.n_ = std::max<qint64>(0, n);
  const qint64 beschikbaar = std::clamp<qint64>(bestand->size() - offset, 0, 2 * s.n_);
  // The mapping lives as long as the file object that made it.
  if (uchar* data = beschikbaar > 0 ? bestand->map(offset, beschikbaar) : nullptr) {
    auto gemapt = std::make_shared<InGeheugen>();
    gemapt->data = data;
    s.bron_ = gemapt;
  } else {
    auto lezer = std::make_shared<OpAanvraag>();
    lezer->offset = offset;
    s.bron_ = lezer;
  }
  s.bron_->beschikbaar = beschikbaar;
  s.bron_->bestand = std::move(bestand);
  return s;
}

WavSignal WavSignal::uitBytes(const QByteArray& bytes, qint64 n) {
  auto bron = std::make_shared<InGeheugen>();
  bron->bytes = bytes;
  bron->data = reinterpret_cast<const uchar*>(bron->bytes.constData());
  bron->beschikbaar = bron->bytes.size();
  WavSignal s;
  s.n_ = std::max<qint64>(0, n);
  s.bron_ = std::move(bron);
  return s;
}

qint16 WavSignal::at(qint64 i) const {
  if (i < 0 || i >= n_) throw IndexError(QStringLiteral("Sample %1 outside the signal of %2 values").arg(i).arg(n_));
  return bron_->waarde(i);
}

WavHeader readWavHeader(QIODevice& stream) {
  WavFormat kop;
  uchar riff[12];
  leesOp(stream, 0, riff, 12);
  std::memcpy(kop.idRIFF, riff, 4);
  kop.lenRIFF = qFromLittleEndian<quint32>(riff + 4);
  std::memcpy(kop.idWAVE, riff + 8, 4);
  if (!isId(kop.idRIFF, "RIFF")) throw FormatError(QStringLiteral("Wrong idRIFF"));
  if (!isId(kop.idWAVE, "WAVE")) throw FormatError(QStringLiteral("Wrong idWAVE"));

  // Recorders may put chunks of their own ("JUNK", "bext") before "fmt ".
  WavDataChunk chunk;
  qint64 pos = zoekChunk(stream, 12, "fmt ", "data", "Wrong idFmt", chunk);
  std::memcpy(kop.idFmt, chunk.id, 4);
  kop.infoLength = chunk.lengte;
  uchar fmt[40];
  const qint64 fmtGelezen = leesOp(stream, pos + 8, fmt, std::min<qint64>(40, chunk.lengte));
  if (chunk.lengte < 16 || fmtGelezen < 16) throw FormatError(QStringLiteral("Unknown format"));
  kop.waveType = qFromLittleEndian<quint16>(fmt);
  kop.channels = qFromLittleEndian<quint16>(fmt + 2);
  kop.sfrq = qFromLittleEndian<qint32>(fmt + 4);
  kop.bytesPerSec = qFromLittleEndian<qint32>(fmt + 8);
  kop.bytesPerSample = qFromLittleEndian<quint16>(fmt + 12);
  kop.bitsPerSample = qFromLittleEndian<quint16>(fmt + 14);
  const bool pcm = kop.waveType == formaatPCM ||
                   (kop.waveType == formaatExtensible && fmtGelezen >= 40 &&
                    std::memcmp(fmt + 24, pcmSubFormaat, sizeof pcmSubFormaat) == 0);
  if (!pcm) throw FormatError(QStringLiteral("Unknown format"));
  const qint64 frame = qint64(kop.channels) * (kop.bitsPerSample / 8);
  if (frame == 0) throw FormatError(QStringLiteral("Wrong sample frame: %1 channels of %2 bits")
                                        .arg(kop.channels)
                                        .arg(kop.bitsPerSample));
  if (kop.bytesPerSample == 0) throw FormatError(QStringLiteral("Wrong block alignment: 0"));
  if (kop.sfrq <= 0) throw FormatError(QStringLiteral("Wrong sample rate: %1").arg(kop.sfrq));

  // "LIST", "fact", "bext", "iXML", "JUNK" ... in any order before the samples.
  pos = zoekChunk(stream, naChunk(pos, chunk), "data", nullptr, "Wrong idData", chunk);
  const qint64 n = qint64(chunk.lengte) / frame;
  const qint64 dataBegin = pos + 8;

  WavSignal signaal;
  const auto* bestand = qobject_cast<const QFileDevice*>(&stream);
  if (bestand && !bestand->fileName().isEmpty()) {
    signaal = WavSignal::fromFile(bestand->fileName(), dataBegin, n);
  } else {
    const qint64 rest = std::clamp<qint64>(stream.size() - dataBegin, 0, 2 * n);
    QByteArray bytes;
    if (rest > 0 && stream.seek(dataBegin)) bytes = stream.read(rest);
    signaal = WavSignal::uitBytes(bytes, n);
  }
  return {kop, chunk, std::move(signaal), dataBegin};
}
