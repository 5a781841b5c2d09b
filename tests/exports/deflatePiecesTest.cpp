// SPDX-License-Identifier: GPL-3.0-or-later
// A text deflated in pieces and joined is one raw deflate stream of the whole text.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>

#include <vector>

#include "exports/deflatePieces.h"

namespace {
QByteArray inflateRaw(const QByteArray& data, qsizetype size) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  QByteArray uit(size + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(uit.data());
  z.avail_out = uInt(uit.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);  // the last piece ends the stream
  EXPECT_EQ(z.avail_in, 0u);                       // and nothing follows it
  uit.resize(qsizetype(z.total_out));
  inflateEnd(&z);
  return uit;
}
}  // namespace

TEST(DeflatePieces, JoinedPiecesInflateToTheWholeText) {
  // Pieces with matches inside and across them, an empty one, and one of a single byte.
  const std::vector<QByteArray> teksten = {
      QByteArray("<w:p><w:r><w:t>hallo</w:t></w:r></w:p>").repeated(3000), QByteArray(), QByteArray("x"),
      QByteArray("caf\xC3\xA9 ").repeated(50000), QByteArray("</w:body>")};
  std::vector<DeflatedText> stukken;
  QByteArray geheel;
  for (size_t i = 0; i < teksten.size(); ++i) {
    stukken.push_back(deflatePiece(teksten[i], i + 1 == teksten.size()));
    geheel += teksten[i];
  }
  const DeflatedText t = joinPieces(stukken);
  EXPECT_EQ(t.size, quint64(geheel.size()));
  EXPECT_EQ(t.crc,
            quint32(crc32(0, reinterpret_cast<const Bytef*>(geheel.constData()), uInt(geheel.size()))));
  EXPECT_LT(t.data.size(), geheel.size() / 10);
  EXPECT_EQ(inflateRaw(t.data, geheel.size()), geheel);
}
