// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cmath>

// Builds small WAV files byte by byte, so a test shows the exact layout it reads.
namespace wavfiles {
inline QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
inline QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// A chunk: id, length, body and the pad byte after an odd length.
inline QByteArray chunk(const QByteArray& id, const QByteArray& body) {
  QByteArray c = id + le32(quint32(body.size())) + body;
  if (body.size() % 2) c += '\0';
  return c;
}

// The 16-byte body of a "fmt " chunk.
inline QByteArray fmt(quint16 channels, qint32 rate, quint16 bits, quint16 tag = 1) {
  const quint16 frame = quint16(channels * (bits / 8));
  return le16(tag) + le16(channels) + le32(quint32(rate)) + le32(quint32(rate * frame)) + le16(frame) + le16(bits);
}

// WAVE_FORMAT_EXTENSIBLE whose sub-format starts with the given format code (1 is PCM,
// 3 is float).
inline QByteArray fmtExtensible(quint16 channels, qint32 rate, quint16 bits, quint16 subFormat) {
  static const char staart[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
  return fmt(channels, rate, bits, 0xFFFE) + le16(22) + le16(bits) + le32(3) + le16(subFormat) +
         QByteArray(staart, 14);
}

// "RIFF" length "WAVE" followed by the chunks as given.
inline QByteArray riff(const QList<QByteArray>& chunks) {
  QByteArray inhoud = "WAVE";
  for (const QByteArray& c : chunks) inhoud += c;
  return "RIFF" + le32(quint32(inhoud.size())) + inhoud;
}

// 16-bit little-endian samples.
inline QByteArray samples(const QList<qint16>& values) {
  QByteArray b;
  for (qint16 v : values) b += le16(quint16(v));
  return b;
}

// A plain PCM WAV of a sine tone: 16 bits, mono.
inline QByteArray toon(int rate, int ms, double hz = 440) {
  const int n = int(qint64(rate) * ms / 1000);
  QByteArray data(2 * n, '\0');
  for (int i = 0; i < n; ++i)
    qToLittleEndian(qint16(8000 * std::sin(2 * M_PI * hz * i / rate)), data.data() + 2 * i);
  return riff({chunk("fmt ", fmt(1, rate, 16)), chunk("data", data)});
}
}  // namespace wavfiles
