// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/tabDelimitedExport.h"

#include <algorithm>
#include <vector>

#include "exports/speakerTiers.h"
#include "subtitles/lineFile.h"

namespace {
// "01:02:03.456"; hours beyond 99 take more digits.
void appendClock(ByteWriter& out, qint64 ms) {
  // ms must not be negative, since the digits are made by adding to '0'. 3723456 gives hours 1,
  // minutes 62 % 60 = 2, seconds 3723 % 60 = 3 and milli 456: "01:02:03.456".
  const qint64 hours = ms / 3600000;
  if (hours < 10) out << '0';
  out.number(hours);
  const int minutes = int(ms / 60000 % 60);
  const int seconds = int(ms / 1000 % 60);
  const int milli = int(ms % 1000);
  const char rest[10] = {':',
                         char('0' + minutes / 10),
                         char('0' + minutes % 10),
                         ':',
                         char('0' + seconds / 10),
                         char('0' + seconds % 10),
                         '.',
                         char('0' + milli / 100),
                         char('0' + milli / 10 % 10),
                         char('0' + milli % 10)};
  out.bytes(rest, 10);
}

void appendTime(ByteWriter& out, qint64 ms) {
  out << '\t';
  appendClock(out, ms);
  out << '\t';
  out.seconds(ms);
}

// In a field a tab or line break would start another.
const char* fieldEscape(char c) {
  // nullptr keeps the character. CR needs no case, as speakerTiers has already made line breaks
  // LF.
  return c == '\t' || c == '\n' ? " " : nullptr;
}

// name must already be UTF-8 with its tabs and line breaks replaced, as it is copied as it stands;
// only the text is escaped here. The fields must keep the order of the column names in
// makeTabDelimited. A span from 1500 to 4000 has the duration "00:00:02.500" and "2.500" before
// its text.
void appendRow(ByteWriter& out, const QByteArray& name, const TierSpan& s) {
  out << name;
  appendTime(out, s.startMs);
  appendTime(out, s.endMs);
  appendTime(out, s.endMs - s.startMs);
  out << '\t';
  out.utf8(s.text, fieldEscape);
  out << '\n';
}

// The rows of the items at hand, tier after tier; names: each tier's name as a field.
void appendRows(ByteWriter& out, const std::vector<TierInOrder>& tiers, const std::vector<QByteArray>& names,
                const ByteWriter::Items& items) {
  for (size_t t = 0; t < tiers.size(); ++t) {
    const size_t first = tiers[t].first;
    const size_t last = first + size_t(tiers[t].spans->size());
    // items counts rows across all tiers, so each tier writes just the part of the range it
    // overlaps. With tiers of 3 and 5 rows and items 2 to 6 (6 excluded), the first writes its row
    // 2 and the second its rows 0 to 2.
    for (size_t i = std::max(items.begin, first); i < std::min(items.end, last); ++i)
      appendRow(out, names[t], (*tiers[t].spans)[qsizetype(i - first)]);
  }
}
}  // namespace

QByteArray makeTabDelimited(const TranscriptDocument& transcript) {
  const SpeakerTiers tiers = speakerTiers(transcript);
  qint64 rows = 0;
  qsizetype textUnits = 0;
  for (const SpeakerTier& s : tiers.speakers) {
    rows += s.turns.size() + s.words.size();
    for (const QVector<TierSpan>* tier : {&s.turns, &s.words})
      for (const TierSpan& a : *tier) textUnits += a.text.size();
    textUnits += s.id.size() * s.turns.size() + s.wordsId.size() * s.words.size();
  }
  QByteArray bytes;
  {
    // A row's three times come to about 70 bytes; its tier name and text as they are.
    ByteWriter out(bytes, qsizetype(rows) * 72 + textUnits * 2 + 256);
    out << "Tier\tBegin Time - hh:mm:ss.ms\tBegin Time - ss.msec\tEnd Time - hh:mm:ss.ms\tEnd Time - "
           "ss.msec\t"
           "Duration - hh:mm:ss.ms\tDuration - ss.msec\tAnnotation\n";
    // inOrder points into tiers, so tiers must stay alive and unchanged until the rows are
    // written.
    const std::vector<TierInOrder> inOrder = tiersInOrder(tiers);
    // Encoded once per tier instead of once per row; appendRows relies on a name having the same
    // index as its tier in inOrder.
    std::vector<QByteArray> names;
    for (const TierInOrder& t : inOrder) {
      names.emplace_back();
      appendUtf8(names.back(), *t.name, fieldEscape);
    }
    // Half the rows, about half the bytes.
    out.inOrderOnTwoCores(
        size_t(rows), size_t(rows) / 2, qsizetype(rows) * 36 + textUnits + 256,
        [&](ByteWriter& w, const ByteWriter::Items& items) { appendRows(w, inOrder, names, items); });
  }
  return bytes;
}

QString tabDelimitedNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".tiers.tsv"));
}
