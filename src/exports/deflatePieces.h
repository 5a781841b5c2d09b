// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <vector>

// A text made in pieces, deflated piece by piece (raw deflate, as a ZIP entry holds it):
// each piece is compressed on its own, ending on a byte boundary without ending the
// stream, and the last one ends it, so the joined pieces are one stream. The pieces can
// be compressed on different cores; what is lost is only the matches across a boundary.
struct DeflatedText {
  QByteArray data;
  quint32 crc = 0;   // CRC-32 of the text
  quint64 size = 0;  // length of the text
};

// One piece with its CRC-32 and length; `laatste` for the one that ends the stream.
DeflatedText deflatePiece(const QByteArray& tekst, bool laatste);
// The pieces joined in order; the last must have been made with `laatste`.
DeflatedText joinPieces(const std::vector<DeflatedText>& stukken);
