// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <simdjson.h>

// Header only, so that Velomar's core, which links no code of the corrector, reads its
// settings with the same check.

// Where bytes stop being UTF-8 text, as "line 3, column 27" (columns count characters
// from 1; lines end at LF, CR LF or a lone CR); empty when all of it is text. A NUL byte
// is no text either: it is what UTF-16 read as bytes looks like.
inline QString placeOutsideUtf8(QByteArrayView tekst) {
  if (tekst.isEmpty()) return {};
  // The common case, valid text, costs one SIMD pass and a memchr; the place of a bad
  // byte is looked for only once that fails.
  if (simdjson::validate_utf8(tekst.data(), size_t(tekst.size())) &&
      std::memchr(tekst.data(), 0, size_t(tekst.size())) == nullptr)
    return {};
  // Length of the UTF-8 sequence at p (1 to 4), or 0 when none starts there.
  const auto sequentie = [](const unsigned char* p, const unsigned char* eind) {
    const unsigned char c = p[0];
    if (c != 0 && c < 0x80) return 1;
    int n = 0;
    unsigned min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      min = 0x10000;
    } else {
      return 0;
    }
    if (eind - p < n) return 0;
    unsigned cp = c & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(tekst.data());
  const auto* const eind = p + tekst.size();
  qsizetype regel = 1;
  qsizetype kolom = 1;
  while (p < eind) {
    const int n = sequentie(p, eind);
    if (n == 0) return QStringLiteral("line %1, column %2").arg(regel).arg(kolom);
    if (*p == '\n' || *p == '\r') {
      if (*p == '\r' && p + 1 < eind && p[1] == '\n') ++p;
      ++regel;
      kolom = 1;
    } else {
      ++kolom;
    }
    p += n;
  }
  return {};
}
