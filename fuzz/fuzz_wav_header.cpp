// SPDX-License-Identifier: GPL-3.0-or-later
// WAV header reader: any bytes as a file and as a buffer in memory. Both must give the
// same header and samples, or both be refused with the reader's own error.
#include <QBuffer>
#include <QFile>

#include <cstring>
#include <optional>

#include "common/errors.h"
#include "fuzzSupport.h"
#include "transcript/wavHeader.h"

namespace {
template <class Kop>
bool gelijk(const Kop& a, const Kop& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The header read from stream; none on the reader's own error.
std::optional<WavHeader> lees(QIODevice& stream) {
  try {
    return readWavHeader(stream);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

// A few samples spread over the signal, its last one included.
std::vector<qint16> monsters(const WavSignal& signaal) {
  std::vector<qint16> uit;
  const qint64 n = signaal.size();
  for (const qint64 i : {qint64(0), qint64(1), n / 2, n - 2, n - 1})
    if (i >= 0 && i < n) uit.push_back(signaal.at(i));
  try {
    (void)signaal.at(n);
    fuzz::fout("a sample past the end was given");
  } catch (const IndexError&) {
  }
  return uit;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const std::optional<WavHeader> uitBuffer = lees(buffer);

  QFile bestand(fuzz::schrijf(QStringLiteral("in.wav"), data, size));
  if (!bestand.open(QIODevice::ReadOnly)) fuzz::fout("cannot open the input");
  const std::optional<WavHeader> fromFile = lees(bestand);
  if (fromFile.has_value() != uitBuffer.has_value())
    fuzz::fout("a file and a buffer with the same bytes read differently");
  if (!fromFile) return 0;
  if (!gelijk(fromFile->format, uitBuffer->format) || !gelijk(fromFile->data, uitBuffer->data) ||
      fromFile->samples.size() != uitBuffer->samples.size() ||
      monsters(fromFile->samples) != monsters(uitBuffer->samples))
    fuzz::fout("a file and a buffer with the same bytes give other headers or samples");
  return 0;
}
