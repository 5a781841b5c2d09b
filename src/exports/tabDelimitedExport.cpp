// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/tabDelimitedExport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "exports/speakerTiers.h"
#include "subtitles/lineFile.h"

namespace {
// "01:02:03.456"; hours beyond 99 take more digits.
void appendClock(ByteWriter& out, qint64 ms) {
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
  return c == '\t' || c == '\n' ? " " : nullptr;
}

void appendRow(ByteWriter& out, const QByteArray& name, const TierSpan& s) {
  out << name;
  appendTime(out, s.startMs);
  appendTime(out, s.endMs);
  appendTime(out, s.endMs - s.startMs);
  out << '\t';
  out.utf8(s.text, fieldEscape);
  out << '\n';
}

// A tier's rows: its name as a field and its spans.
struct TierRows {
  QByteArray name;
  const QVector<TierSpan>* spans;
};

// Rows [begin, end) of the tiers' rows one after the other.
void appendRows(ByteWriter& out, const std::vector<TierRows>& tiers, size_t begin, size_t end) {
  size_t first = 0;  // of the tier at hand
  for (const TierRows& tier : tiers) {
    const size_t count = size_t(tier.spans->size());
    for (size_t i = std::max(begin, first); i < std::min(end, first + count); ++i)
      appendRow(out, tier.name, (*tier.spans)[qsizetype(i - first)]);
    first += count;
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
    std::vector<TierRows> rowsOf;
    for (const SpeakerTier& s : tiers.speakers) {
      for (const auto& [tier, spans] : {std::pair(&s.id, &s.turns), std::pair(&s.wordsId, &s.words)}) {
        QByteArray name;
        appendUtf8(name, *tier, fieldEscape);
        rowsOf.push_back({name, spans});
      }
    }
    // Half the rows, about half the bytes.
    out.inOrderOnTwoCores(
        size_t(rows), size_t(rows) / 2, qsizetype(rows) * 36 + textUnits + 256,
        [&](ByteWriter& w, size_t begin, size_t end) { appendRows(w, rowsOf, begin, end); });
  }
  return bytes;
}

QString tabDelimitedNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".tiers.tsv"));
}
