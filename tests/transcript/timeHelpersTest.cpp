// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLocale>

#include "common/errors.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

TEST(TimeCode, WritesAndWraps) {
  // The sign is dropped and whole days fall away. The lowest qint64 is a case of its own because
  // its positive value does not fit in a qint64.
  const struct { qint64 ms; const char* code; } cases[] = {
      {0, "00:00:00,000"},
      {3723004, "01:02:03,004"},
      {90000000, "01:00:00,000"},  // 25 hours wrap
      {-1500, "00:00:01,500"},
      {std::numeric_limits<qint64>::min(), "07:12:55,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(msToTimeCode(c.ms), QString::fromLatin1(c.code)) << c.ms;
}

TEST(TimeCode, ReadsFixedPositions) {
  // The digits after the comma or point are a decimal fraction, so "5" and "50" both mean 500 ms.
  // Hours do not wrap in reading: 99:59:59,999 stays 359999999.
  const struct { const char* code; qint64 ms; } cases[] = {
      {"00:01:02,5", 62500}, {"00:01:02,50", 62500}, {"00:01:02", 62000},
      {"00:01:02.345", 62345}, {"01:02:03,004", 3723004}, {"99:59:59,999", 359999999},
  };
  for (const auto& c : cases) EXPECT_EQ(timeCodeToMs(QString::fromLatin1(c.code)), c.ms) << c.code;
}

TEST(TimeCode, RejectsFieldsThatAreNoInteger) {
  // An hour of one or three digits shifts the later fields off their places, so a colon lands
  // where a digit must be.
  for (const char* bad : {"1:02:03,000", "123:00:00,000", "", "ab:cd:ef,ghi", "00:0x:00,000"})
    EXPECT_THROW(timeCodeToMs(QString::fromLatin1(bad)), ConversionError) << bad;
}

TEST(Seconds, RoundHalvesToEven) {
  EXPECT_EQ(secondsToMs("12.3456"), 12346);
  EXPECT_EQ(secondsToMs("0"), 0);
  EXPECT_EQ(secondsToMs("0.0005"), 0);    // 0.5 ms -> even 0
  EXPECT_EQ(secondsToMs("0.0015"), 2);    // 1.5 ms -> even 2
  // Only exact halves go to the even neighbour; -2.6 simply goes to the nearest, -3.
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(-2.6), -3);
  for (const char* bad : {"abc", "1,5", "", "12s", "nan"})
    EXPECT_THROW(secondsToMs(QString::fromLatin1(bad)), ConversionError) << bad;
  // This is far beyond the range of a 64-bit integer, so it must throw instead of being converted.
  EXPECT_THROW(roundHalfEven(1e300), ConversionError);
}

TEST(Seconds, IgnoreTheUsersLocale) {
  // Dutch writes a decimal comma, so a reader that followed the default locale would not take
  // "1.25" as 1250 ms. The default holds for the whole process.
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  EXPECT_EQ(secondsToMs("1.25"), 1250);
  setNumberFormat();
  EXPECT_EQ(QString::number(1.5), QStringLiteral("1.5"));
}

TEST(Text, NormaliseBlanks) {
  // Line breaks become blanks and runs of blanks shrink to one, but a tab inside the text stays.
  EXPECT_EQ(normaliseBlanks("  Hello\r\nworld   and  \tmore  \r\n"), QStringLiteral("Hello world and \tmore"));
  EXPECT_EQ(normaliseBlanks(""), QString());
  // Control characters go from the ends, while a no-break space stays, unlike with
  // QString::trimmed().
  EXPECT_EQ(trimText(QString::fromUtf8("\x01 a\u00a0 ")), QString::fromUtf8("a\u00a0"));
}

TEST(Time32, RefusesTimesBeyondTheTranscriptRange) {
  // The largest signed 32-bit value still passes; one more must throw, not wrap to a negative
  // time.
  EXPECT_EQ(msTo32(2147483647), 2147483647);
  EXPECT_THROW(msTo32(2147483648LL), ConversionError);
}
