#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

// Time and number helpers shared by the whole corrector. Times are whole milliseconds;
// a time code is "hh:nn:ss,zzz".

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Throws ConversionError when the value is not finite or does not fit in 64 bits.
qint64 rondAf(double value);

// Makes "." the decimal separator of every number conversion in the process.
void zetGetalFormaat();

QString msNaarTijdcode(qint64 ms);
// Throws ConversionError on a field that is no integer.
qint64 tijdcodeNaarMs(const QString& tijdcode);
// Decimal seconds ("12.3456") to rounded milliseconds; throws ConversionError.
qint64 secondenNaarMs(const QString& seconden);
// Decimal text to double with "." as separator; throws ConversionError.
double tekstNaarDouble(const QString& tekst);
// Shortest text that reads back as the same double; "NaN", "INF", "-INF" for the specials.
QString doubleNaarTekst(double value);

// One line, single blanks, trimmed of characters up to U+0020.
QString normaliseerSpaties(const QString& tekst);
// Removes leading and trailing characters with codes up to U+0020.
QString trimTekst(const QString& tekst);

// A time as the 32-bit value the transcript stores; throws ConversionError beyond
// 2,147,483,647 ms (about 596 hours) instead of wrapping.
qint32 msNaar32(qint64 ms);

// ---- WAV header (wavHeader.cpp)

class QIODevice;

// The start of a WAV file as the AV report shows it: the RIFF header and the PCM part
// of the "fmt " chunk. Ids are four bytes, numbers little-endian in the file. RIFF
// sizes are unsigned, so recordings over 2 GB keep their true length.
struct TWavKop {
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
struct TDataKop {
  char id[4] = {};
  quint32 lengte = 0;
};

// Signed 16-bit samples of a WAV file. The values are read from the file as they are
// asked for (the data is mapped, not copied), so hours of audio open at once.
class TSignal {
 public:
  TSignal() = default;
  // n values from offset on in the file at pad; values past the end of the file are 0.
  static TSignal uitBestand(const QString& pad, qint64 offset, qint64 n);
  // n values from bytes; values past its end are 0.
  static TSignal uitBytes(const QByteArray& bytes, qint64 n);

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

// What leesWavHeader read last.
extern TWavKop wavKop;
extern TDataKop dataKop;
extern TSignal wavSignaal;

// Reads and checks the header of a PCM WAV file from stream (a file or a buffer, at its
// start) and fills wavKop, dataKop and wavSignaal. Chunks before "fmt " and before
// "data" are skipped whatever their id, with the pad byte after an odd length.
// WAVE_FORMAT_EXTENSIBLE with a PCM sub-format counts as PCM. Throws FormatError:
// "Wrong idRIFF", "Wrong idWAVE", "Wrong idFmt", "Unknown format", "Wrong idData", or
// "No samples: ..." when the header gives frames or a rate of zero.
void leesWavHeader(QIODevice& stream);
