// WAV header reader: any bytes as a file and as a buffer in memory. Both must give the
// same header and samples; a bad header keeps the one read before.
#include <QBuffer>
#include <QFile>

#include <cstring>

#include "fuzzSupport.h"
#include "transcript/defWaves.h"
#include "transcript/errors.h"

namespace {
bool gelijk(const TWavKop& a, const TWavKop& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads the header from stream; false on the reader's own error.
bool lees(QIODevice& stream, const TWavKop& vorige) {
  try {
    leesWavHeader(stream);
    return true;
  } catch (const FormatError&) {
    if (!gelijk(wavKop, vorige)) fuzz::fout("a bad header replaced the one read before");
    return false;
  }
}

// A few samples spread over the signal, its last one included.
std::vector<qint16> monsters() {
  std::vector<qint16> uit;
  const qint64 n = wavSignaal.size();
  for (const qint64 i : {qint64(0), qint64(1), n / 2, n - 2, n - 1})
    if (i >= 0 && i < n) uit.push_back(wavSignaal.at(i));
  try {
    (void)wavSignaal.at(n);
    fuzz::fout("a sample past the end was given");
  } catch (const IndexError&) {
  }
  return uit;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A known header first, so that keeping it can be checked.
  wavKop = TWavKop();
  wavKop.lenRIFF = 12345;
  const TWavKop vorige = wavKop;

  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const bool uitBuffer = lees(buffer, vorige);
  const TWavKop kopBuffer = wavKop;
  const qint64 nBuffer = wavSignaal.size();
  const std::vector<qint16> monstersBuffer = uitBuffer ? monsters() : std::vector<qint16>();

  wavKop = vorige;
  QFile bestand(fuzz::schrijf(QStringLiteral("in.wav"), data, size));
  if (!bestand.open(QIODevice::ReadOnly)) fuzz::fout("cannot open the input");
  const bool uitBestand = lees(bestand, vorige);
  if (uitBestand != uitBuffer) fuzz::fout("a file and a buffer with the same bytes read differently");
  if (!uitBestand) return 0;
  if (!gelijk(wavKop, kopBuffer) || wavSignaal.size() != nBuffer || monsters() != monstersBuffer)
    fuzz::fout("a file and a buffer with the same bytes give other headers or samples");
  return 0;
}
