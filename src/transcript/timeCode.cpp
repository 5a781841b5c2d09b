// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/timeCode.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

#include "common/errors.h"

qint64 roundHalfEven(double value) {
  // 2^63 is exactly representable; anything at or beyond it cannot be a qint64.
  constexpr double limit = 9223372036854775808.0;
  if (!std::isfinite(value) || value >= limit || value < -limit)
    throw ConversionError(QStringLiteral("Number out of range: %1").arg(value));
  double whole = std::floor(value);
  const double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= limit) throw ConversionError(QStringLiteral("Number out of range: %1").arg(value));
  return static_cast<qint64>(whole);
}

void setNumberFormat() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(c);
}

char* writeTimeCode(char* out, qint64 ms) {
  // The magnitude of INT64_MIN does not fit; its remainder of a day does.
  quint64 magnitude = ms < 0 ? 0 - static_cast<quint64>(ms) : static_cast<quint64>(ms);
  quint64 rest = magnitude % 86400000ULL;
  const unsigned zzz = rest % 1000;
  rest /= 1000;
  const unsigned ss = rest % 60;
  rest /= 60;
  const unsigned nn = rest % 60;
  const unsigned hh = static_cast<unsigned>(rest / 60);
  const auto two = [&](unsigned v) {
    *out++ = char('0' + v / 10);
    *out++ = char('0' + v % 10);
  };
  two(hh);
  *out++ = ':';
  two(nn);
  *out++ = ':';
  two(ss);
  *out++ = ',';
  *out++ = char('0' + zzz / 100);
  two(zzz % 100);
  return out;
}

QString msToTimeCode(qint64 ms) {
  char buf[12];
  return QString::fromLatin1(buf, writeTimeCode(buf, ms) - buf);
}

namespace {
qint64 veldNaarGetal(const QString& tekst, const QString& tijdcode) {
  bool ok = false;
  const qint64 v = tekst.toLongLong(&ok);
  if (!ok) throw ConversionError(QStringLiteral("'%1' is not a valid time code").arg(tijdcode));
  return v;
}
}  // namespace

qint64 timeCodeToMs(const QString& tijdcode) {
  // Fixed positions; separators are not read, so "." before the milliseconds works too.
  const QString uu = tijdcode.mid(0, 2);
  const QString mm = tijdcode.mid(3, 2);
  const QString ss = tijdcode.mid(6, 2);
  QString zzz = tijdcode.mid(9, 3);
  while (zzz.size() < 3) zzz += QLatin1Char('0');
  const qint64 h = veldNaarGetal(uu, tijdcode);
  const qint64 m = veldNaarGetal(mm, tijdcode);
  const qint64 s = veldNaarGetal(ss, tijdcode);
  const qint64 z = veldNaarGetal(zzz, tijdcode);
  return (h * 3600 + m * 60 + s) * 1000 + z;
}

double textToDouble(const QString& tekst) {
  // Plain decimal text, what recognizers write, is read by from_chars: the imports
  // convert millions of numbers and QLocale's reading is several times slower. Anything
  // else (a leading "+", blanks, "inf", out of range) is left to QLocale as before.
  char ascii[64];
  const qsizetype n = tekst.size();
  bool eenvoudig = n > 0 && n < qsizetype(sizeof ascii);
  for (qsizetype i = 0; eenvoudig && i < n; ++i) {
    const char16_t c = tekst.at(i).unicode();
    eenvoudig = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    ascii[i] = char(c);
  }
  if (eenvoudig) {
    double v = 0;
    const auto r = std::from_chars(ascii, ascii + n, v);
    if (r.ec == std::errc() && r.ptr == ascii + n && std::isfinite(v)) return v;
  }
  bool ok = false;
  const double v = QLocale::c().toDouble(tekst.trimmed(), &ok);
  if (!ok) throw ConversionError(QStringLiteral("'%1' is not a valid number").arg(tekst));
  return v;
}

qint64 secondsToMs(const QString& seconden) {
  return roundHalfEven(textToDouble(seconden) * 1000.0);
}

QString doubleToText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0) return QStringLiteral("0");
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

qint32 msTo32(qint64 ms) {
  if (ms > std::numeric_limits<qint32>::max() || ms < std::numeric_limits<qint32>::min())
    throw ConversionError(
        QStringLiteral("Time %1 ms is beyond the longest recording a transcript holds (2147483647 ms)")
            .arg(ms));
  return qint32(ms);
}
