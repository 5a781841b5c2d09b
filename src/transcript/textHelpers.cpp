// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/textHelpers.h"

#include <algorithm>

QString normaliseBlanks(const QString& tekst) {
  QString t = tekst;
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  // Collapsing runs in one pass gives what repeated pair replacement gives.
  QString uit;
  uit.reserve(t.size());
  for (const QChar c : t) {
    if (c == QLatin1Char(' ') && !uit.isEmpty() && uit.back() == QLatin1Char(' ')) continue;
    uit += c;
  }
  return trimText(uit);
}

int nearestBlankLeftOnTie(const QString& t, int c) {
  // Positions outside the text are no blank.
  const auto isBlank = [&t](int p) { return p >= 1 && p <= t.size() && t.at(p - 1) == QLatin1Char(' '); };
  int k = 0;
  while (!isBlank(c - k) && !isBlank(c + k) && c - k > 1) ++k;
  if (isBlank(c - k)) return c - k;
  if (isBlank(c + k)) return c + k;
  return c - k;
}

qint32 nearestBlankRightOnTie(const QString& s, qint32 p) {
  const qint64 n = s.size();
  // Positions outside the text hold no blank: start where one side first reaches the
  // text, and stop once neither side can.
  for (qint64 i = std::max<qint64>({0, 1 - qint64(p), qint64(p) - n}); p + i <= n || p - i >= 1; ++i) {
    const qint64 rechts = p + i;
    const qint64 links = p - i;
    if (rechts >= 1 && rechts <= n && s.at(rechts - 1) == QLatin1Char(' ')) return qint32(rechts);
    if (links >= 1 && links <= n && s.at(links - 1) == QLatin1Char(' ')) return qint32(links);
  }
  return 0;
}
