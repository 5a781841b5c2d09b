// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/deflatePieces.h"

#include <zlib.h>

#include "common/errors.h"

DeflatedText deflatePiece(const QByteArray& tekst, bool laatste) {
  z_stream z{};
  // Raw deflate (no zlib header), the fastest level: the markup repeats so much that it
  // still shrinks about twentyfold.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw TrelissoError(
        QStringLiteral("Cannot compress the document: %1").arg(QLatin1String(z.msg ? z.msg : "")));
  DeflatedText uit;
  // Room for the whole result and the flush's few bytes: one call does it.
  uit.data.resize(qsizetype(deflateBound(&z, uLong(tekst.size())) + 16));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tekst.constData()));
  z.avail_in = uInt(tekst.size());
  z.next_out = reinterpret_cast<Bytef*>(uit.data.data());
  z.avail_out = uInt(uit.data.size());
  const int r = deflate(&z, laatste ? Z_FINISH : Z_SYNC_FLUSH);
  const bool gelukt = laatste ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0;
  uit.data.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  if (!gelukt) throw TrelissoError(QStringLiteral("Cannot compress the document (zlib %1)").arg(r));
  uit.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(tekst.constData()), uInt(tekst.size())));
  uit.size = quint64(tekst.size());
  return uit;
}

DeflatedText joinPieces(const std::vector<DeflatedText>& stukken) {
  DeflatedText t;
  qsizetype lengte = 0;
  for (const DeflatedText& s : stukken) lengte += s.data.size();
  t.data.reserve(lengte);
  uLong crc = crc32(0, nullptr, 0);
  for (const DeflatedText& s : stukken) {
    t.data += s.data;
    crc = crc32_combine(crc, s.crc, z_off_t(s.size));
    t.size += s.size;
  }
  t.crc = quint32(crc);
  return t;
}
