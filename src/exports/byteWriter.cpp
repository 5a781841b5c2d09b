// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/byteWriter.h"

#include <algorithm>
#include <charconv>

#include "common/twoCores.h"

namespace {
// The kernel zeroes each new page on its first touch: for hundreds of MB that is a third
// of an export's time, done here on two cores before the writing starts.
void touchOnTwoCores(char* begin, char* end) {
  constexpr qsizetype kPage = 4096;
  constexpr qsizetype kPiece = qsizetype(1) << 21;
  const qsizetype size = end - begin;
  onTwoCores(size_t((size + kPiece - 1) / kPiece), [&](size_t piece) {
    char* const last = begin + std::min(size, qsizetype(piece + 1) * kPiece);
    for (char* p = begin + qsizetype(piece) * kPiece; p < last; p += kPage) *p = 0;
  });
}
}  // namespace

ByteWriter::ByteWriter(QByteArray& out, qsizetype expected, bool prefault) : out_(out) {
  const qsizetype at = out_.size();
  out_.resize(at + std::max<qsizetype>(expected, 256));
  p_ = out_.data() + at;
  end_ = out_.data() + out_.size();
  if (prefault && expected >= (qsizetype(16) << 20)) touchOnTwoCores(p_, end_);
}

ByteWriter::~ByteWriter() {
  out_.resize(p_ - out_.constData());
}

void ByteWriter::grow(qsizetype n) {
  const qsizetype at = p_ - out_.constData();
  out_.resize(std::max(at + n, out_.size() * 2));
  p_ = out_.data() + at;
  end_ = out_.data() + out_.size();
}

void ByteWriter::inOrderOnTwoCores(size_t n, size_t split, qsizetype secondBytes, const RenderItems& render) {
  if (split == 0 || split >= n) {
    render(*this, {0, n, n});
    return;
  }
  QByteArray second;
  onTwoCores(2, [&](size_t part) {
    if (part == 0) {
      render(*this, {0, split, n});
    } else {
      // Its own pages are touched as it writes: this core is busy with the first half.
      ByteWriter w(second, secondBytes, false);
      render(w, {split, n, n});
    }
  });
  bytes(second.constData(), second.size());
}

void ByteWriter::number(qint64 n) {
  char* p = room(20);
  if (n < 0 || n >= 100000000) {
    p_ = std::to_chars(p, p + 20, n).ptr;
    return;
  }
  // Ids and times below 10^8 (nearly all): two digits at a time from a table.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  auto v = quint32(n);
  const int digits = v < 10         ? 1
                     : v < 100      ? 2
                     : v < 1000     ? 3
                     : v < 10000    ? 4
                     : v < 100000   ? 5
                     : v < 1000000  ? 6
                     : v < 10000000 ? 7
                                    : 8;
  char* q = p + digits;
  p_ = q;
  while (v >= 100) {
    const quint32 pair = (v % 100) * 2;
    v /= 100;
    *--q = kPairs[pair + 1];
    *--q = kPairs[pair];
  }
  if (v >= 10) {
    *--q = kPairs[v * 2 + 1];
    *--q = kPairs[v * 2];
  } else {
    *--q = char('0' + v);
  }
}

void ByteWriter::seconds(qint64 ms) {
  if (ms < 0) {
    *this << '-';
    // The most negative ms has no positive: its seconds are written from the quotient.
    number(-(ms / 1000));
    ms = -(ms % 1000);
  } else {
    number(ms / 1000);
    ms %= 1000;
  }
  const int rest = int(ms);
  char* const p = room(4);
  p[0] = '.';
  p[1] = char('0' + rest / 100);
  p[2] = char('0' + rest / 10 % 10);
  p[3] = char('0' + rest % 10);
  p_ += 4;
}

void ByteWriter::utf8(QStringView text, AsciiEscape escape) {
  // What escape makes of each ASCII character, asked once per escape rather than a call
  // per character.
  if (escape != escaped_) {
    for (int c = 0; c < 0x80; ++c) replacement_[c] = escape(char(c));
    escaped_ = escape;
  }
  // At most 6 bytes a unit ("&quot;"); an escape is never longer.
  char* p = room(text.size() * 6);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (c < 0x80) {
      if (const char* r = replacement_[c]) {
        while (*r) *p++ = *r++;
      } else {
        *p++ = char(c);
      }
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
    else if (QChar::isSurrogate(c))
      c = 0xFFFD;
    if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
    } else {
      if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
      } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
      }
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *p++ = char(0x80 | (c & 0x3F));
  }
  p_ = p;
}
