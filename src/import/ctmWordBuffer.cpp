// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ctmWordBuffer.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/errors.h"
#include "transcript/timeCode.h"

namespace {
// Decimal text as recognizers write it, read from its bytes; anything else takes the
// road of textToDouble, with its error.
double numberIn(QByteArrayView b) {
  double v = 0;
  const char* const end = b.data() + b.size();
  const auto r = std::from_chars(b.data(), end, v);
  if (!b.isEmpty() && r.ec == std::errc() && r.ptr == end && std::isfinite(v)) return v;
  return textToDouble(QString::fromUtf8(b));
}

// Decimal text with at most `digits` digits after the point, times 10^digits: exactly
// what rounding the double times 10^digits gives, without converting to a double. Most
// recognizer times look like this; anything else (a sign, an exponent, more digits)
// takes the general way.
std::optional<qint64> fixedPoint(QByteArrayView b, int digits) {
  const char* p = b.data();
  const char* const end = p + b.size();
  qint64 v = 0;
  int whole = 0;
  // Ten digits already leave this way: more would overflow v.
  for (; p < end && *p >= '0' && *p <= '9' && whole < 10; ++p, ++whole) v = v * 10 + (*p - '0');
  if (whole == 0 || whole > 9) return std::nullopt;
  int after = 0;
  if (p < end && *p == '.') {
    for (++p; p < end && *p >= '0' && *p <= '9' && after < digits; ++p, ++after) v = v * 10 + (*p - '0');
    if (after == 0) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  for (; after < digits; ++after) v *= 10;
  return v;
}

qint64 scaled(QByteArrayView b, int digits) {
  if (const auto v = fixedPoint(b, digits)) return *v;
  return roundHalfEven(numberIn(b) * (digits == 3 ? 1000.0 : 100.0));
}

void appendNumber(std::string& out, qint32 v) {
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, v);
  out.append(b, size_t(r.ptr - b));
}

template <size_t N>
void appendText(std::string& out, const char (&text)[N]) {
  out.append(text, N - 1);
}
}  // namespace

CtmWordBuffer::WordTimes CtmWordBuffer::add(const XmlTurn& turn, QByteArrayView word, QByteArrayView start,
                                            QByteArrayView duration, QByteArrayView confidence) {
  if (!turn_ || turn.node() != turn_) {
    flush();
    words_ = turn.recognition().word();
    wordCount_ = words_.count();
    turn_ = turn.node();
  }
  const qint64 s = scaled(start, 3);
  const qint64 d = scaled(duration, 3);
  const WordTimes times{msTo32(s), msTo32(s + d)};
  appendText(markup_, "<word nr=\"");
  appendNumber(markup_, ++wordCount_);
  appendText(markup_, "\" startMs=\"");
  appendNumber(markup_, times.startMs);
  appendText(markup_, "\" endMs=\"");
  appendNumber(markup_, times.endMs);
  if (!confidence.isEmpty()) {
    appendText(markup_, "\" prob=\"");
    appendNumber(markup_, msTo32(scaled(confidence, 2)));
  }
  appendText(markup_, "\"><text>");
  const char* piece = word.data();
  const char* end = piece + word.size();
  for (const char* q = piece; q < end; ++q) {
    if (*q == '\0') {  // where a stored text ends
      end = q;
      break;
    }
    const char* ref = *q == '&' ? "&amp;" : *q == '<' ? "&lt;" : *q == '>' ? "&gt;" : nullptr;
    if (!ref) continue;
    markup_.append(piece, size_t(q - piece));
    markup_ += ref;
    piece = q + 1;
  }
  markup_.append(piece, size_t(end - piece));
  appendText(markup_, "</text></word>");
  return times;
}

void CtmWordBuffer::flush() {
  if (markup_.empty()) return;
  const pugi::xml_parse_result r =
      words_.appendMarkupUnindexed(QByteArrayView(markup_.data(), qsizetype(markup_.size())));
  markup_.clear();
  if (!r) throw TrelissoError(QStringLiteral("Cannot add the words: %1").arg(QLatin1String(r.description())));
}
