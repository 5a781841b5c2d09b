// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The markup of subtitle formats in a transcript's text, kept there as text by an import
// or typed: HTML-like tags of SRT and WebVTT (<i>, </font>, <font color="red">, <v Jan>,
// <c.loud>, <00:01.000>) and ASS override blocks ({\an8}). Cutting a text into cues could
// split a tag over two of them, and WebVTT allows only its own tags, so the subtitle
// exports take it out. A "<" that opens no such tag ("a < b", "<laughs>") is text.

// Where the markup is: [begin, end) ranges in UTF-16 units, in order.
std::vector<std::pair<qsizetype, qsizetype>> markupRanges(QStringView text);
// The text with its markup taken out.
QString withoutMarkup(const QString& text);
