// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string_view>

// Header only, like the rest of this folder, so both programs and every core folder
// trim the same way without linking each other's libraries.

namespace trimDetail {
inline unsigned code(QChar c) {
  return c.unicode();
}
inline unsigned code(char c) {
  return static_cast<unsigned char>(c);
}

// First and one-past-last index without characters up to U+0020 at either end.
template <class View>
std::pair<qsizetype, qsizetype> bounds(const View& v) {
  qsizetype b = 0;
  qsizetype e = qsizetype(v.size());
  while (b < e && code(v[b]) <= 0x20) ++b;
  while (e > b && code(v[e - 1]) <= 0x20) --e;
  return {b, e};
}
}  // namespace trimDetail

// Without the characters up to U+0020 at both ends. In UTF-8 those are exactly the
// bytes up to 0x20, so the byte overloads trim undecoded text the same way.
inline QStringView trimmed(QStringView s) {
  const auto [b, e] = trimDetail::bounds(s);
  return s.sliced(b, e - b);
}
inline QByteArrayView trimmed(QByteArrayView s) {
  const auto [b, e] = trimDetail::bounds(s);
  return s.sliced(b, e - b);
}
inline std::string_view trimmed(std::string_view s) {
  const auto [b, e] = trimDetail::bounds(s);
  return s.substr(size_t(b), size_t(e - b));
}

// The trimmed copy of a text, as both programs store and compare texts.
inline QString trimText(const QString& tekst) {
  const QStringView inner = trimmed(QStringView(tekst));
  // Nothing to take off: the same string, shared rather than copied.
  return inner.size() == tekst.size() ? tekst : inner.toString();
}
