// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/cueMarkup.h"

#include <QSet>

namespace {
// Tags of SRT, WebVTT and the HTML they borrow from.
bool isTagName(QStringView name) {
  static const QSet<QString> names = {"b",    "i",  "u",  "s",  "font", "span",   "c",   "v",   "lang",
                                      "ruby", "rt", "br", "em", "strong", "sub", "sup", "class"};
  return names.contains(name.toString().toLower());
}

// The end (past the ">") of a tag opening at text[i] == '<', or -1.
qsizetype tagEnd(QStringView text, qsizetype i) {
  qsizetype k = i + 1;
  if (k < text.size() && text[k] == QLatin1Char('/')) ++k;
  const qsizetype nameBegin = k;
  if (k < text.size() && text[k].isDigit()) {
    // A WebVTT timestamp: <00:01.000>, <01:02:03.456>.
    while (k < text.size() && (text[k].isDigit() || text[k] == QLatin1Char(':') || text[k] == QLatin1Char('.'))) ++k;
    return k < text.size() && text[k] == QLatin1Char('>') && k - nameBegin >= 9 ? k + 1 : -1;
  }
  while (k < text.size() && text[k].isLetter()) ++k;
  if (k == nameBegin || !isTagName(text.mid(nameBegin, k - nameBegin))) return -1;
  // What may follow the name: classes (".loud"), an annotation or attributes, up to ">".
  if (k < text.size() && !(text[k] == QLatin1Char('>') || text[k] == QLatin1Char('.') || text[k].isSpace()))
    return -1;
  for (; k < text.size(); ++k) {
    if (text[k] == QLatin1Char('>')) return k + 1;
    if (text[k] == QLatin1Char('<') || text[k] == QLatin1Char('\n')) return -1;
  }
  return -1;
}

// The end of an ASS override block "{\...}" opening at text[i] == '{', or -1.
qsizetype blockEnd(QStringView text, qsizetype i) {
  if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\\')) return -1;
  const qsizetype close = text.indexOf(QLatin1Char('}'), i);
  if (close < 0) return -1;
  const qsizetype line = text.indexOf(QLatin1Char('\n'), i);
  return line >= 0 && line < close ? -1 : close + 1;
}
}  // namespace

std::vector<std::pair<qsizetype, qsizetype>> markupRanges(QStringView text) {
  std::vector<std::pair<qsizetype, qsizetype>> ranges;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('<') && c != QLatin1Char('{')) continue;
    const qsizetype end = c == QLatin1Char('<') ? tagEnd(text, i) : blockEnd(text, i);
    if (end < 0) continue;
    ranges.emplace_back(i, end);
    i = end - 1;
  }
  return ranges;
}

QString withoutMarkup(const QString& text) {
  if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('{'))) return text;
  const auto ranges = markupRanges(text);
  if (ranges.empty()) return text;
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  for (const auto& [begin, end] : ranges) {
    out += QStringView(text).mid(from, begin - from);
    from = end;
  }
  out += QStringView(text).mid(from);
  return out;
}
