// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;

// The start of a WAV file as the AV report shows it: the RIFF header and the PCM part
// of the "fmt " chunk. Ids are four bytes, numbers little-endian in the file. RIFF
// sizes are unsigned, so recordings over 2 GB keep their true length.
struct WavFormat {
  char idRIFF[4] = {};
  quint32 lenRIFF = 0;
  char idWAVE[4] = {};
  char idFmt[4] = {};
  quint32 infoLength = 0;
  quint16 waveType = 0;
  quint16 channels = 0;
  qint32 sfrq = 0;
  qint32 bytesPerSec = 0;
  quint16 bytesPerSample = 0;  // block alignment: bytes of one frame, all channels
  quint16 bitsPerSample = 0;
};

// A chunk header: four-byte id and the length of what follows it.
struct WavDataChunk {
  char id[4] = {};
  quint32 lengte = 0;
};

// Signed 16-bit samples of a WAV file. The values are read from the file as they are
// asked for (the data is mapped, not copied), so hours of audio open at once.
class WavSignal {
 public:
  WavSignal() = default;
  // n values from offset on in the file at pad; values past the end of the file are 0.
  static WavSignal fromFile(const QString& pad, qint64 offset, qint64 n);
  // n values from bytes; values past its end are 0.
  static WavSignal uitBytes(const QByteArray& bytes, qint64 n);

  qint64 size() const { return n_; }
  bool isEmpty() const { return n_ == 0; }
  // Throws IndexError outside 0 .. size() - 1.
  qint16 at(qint64 i) const;
  qint16 operator[](qint64 i) const { return at(i); }

  struct Bron;

 private:
  std::shared_ptr<Bron> bron_;
  qint64 n_ = 0;
};

// What readWavHeader found; its owner keeps it as long as it plays or reports the file.
struct WavHeader {
  WavFormat format;   // RIFF header and "fmt " chunk
  WavDataChunk data;    // the "data" chunk's header
  WavSignal samples;  // the samples of the data chunk
  qint64 dataOffset = 0;  // where the samples begin in the file
};

// Reads and checks the header of a PCM WAV file from stream (a file or a buffer, at its
// start). Chunks before "fmt " and before "data" are skipped whatever their id, with the
// pad byte after an odd length. WAVE_FORMAT_EXTENSIBLE with a PCM sub-format counts as
// PCM. Throws FormatError: "Wrong idRIFF", "Wrong idWAVE", "Wrong idFmt", "Unknown
// format", "Wrong idData", or "No samples: ..." when the header gives frames or a rate
// of zero.
WavHeader readWavHeader(QIODevice& stream);
