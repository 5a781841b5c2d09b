// SPDX-License-Identifier: GPL-3.0-or-later
// The byte writer of the large exports: numbers at every digit count, and escapes that
// change between calls.
#include <gtest/gtest.h>

#include <limits>

#include "exports/byteWriter.h"

namespace {
const char* amp(char c) {
  return c == '&' ? "&amp;" : nullptr;
}
const char* tab(char c) {
  return c == '\t' ? " " : nullptr;
}
}  // namespace

TEST(ByteWriter, NumbersAndEscapesAsWritten) {
  QByteArray out;
  {
    ByteWriter w(out);
    for (qint64 n :
         {qint64(0), qint64(7), qint64(10), qint64(99), qint64(100), qint64(12345), qint64(9999999),
          qint64(10000000), qint64(99999999), qint64(100000000), qint64(-1), qint64(-12345),
          std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
      w.number(n);
      w << ' ';
    }
    w.utf8(u"a&b\tc\u00e9", amp);
    w << '|';
    w.utf8(u"a&b\tc", tab);
    w << '|';
    w.utf8(u"&", amp);
  }
  EXPECT_EQ(out, QByteArray("0 7 10 99 100 12345 9999999 10000000 99999999 100000000 -1 -12345 "
                            "9223372036854775807 -9223372036854775808 "
                            "a&amp;b\tc\xC3\xA9|a&b c|&amp;"));
}
