// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/textGridExport.h"

#include <QFile>
#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "exports/speakerTiers.h"
#include "subtitles/lineFile.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"
#include "transcript/wavHeader.h"

namespace {
// A Praat string: in double quotes, each quote in it doubled.
const char* praatEscape(char c) {
  return c == '"' ? "\"\"" : nullptr;
}

void appendString(ByteWriter& out, const QString& text) {
  out << '"';
  out.utf8(text, praatEscape);
  out << '"';
}

void appendInterval(ByteWriter& out, qint64& number, qint64 startMs, qint64 endMs, const QString& text) {
  out << "        intervals [";
  out.number(++number);
  out << "]:\n            xmin = ";
  out.seconds(startMs);
  out << "\n            xmax = ";
  out.seconds(endMs);
  out << "\n            text = ";
  appendString(out, text);
  out << '\n';
}

// The intervals of a tier: its spans and the gaps between them (and before and after),
// empty.
qint64 intervalCount(const QVector<TierSpan>& spans, qint64 endMs) {
  qint64 intervals = 0;
  qint64 at = 0;
  for (const TierSpan& s : spans) {
    intervals += s.startMs > at ? 2 : 1;
    at = s.endMs;
  }
  return at < endMs ? intervals + 1 : intervals;
}

// An interval tier of spans, the gaps between them (and before and after) empty; of it
// the spans [from, to) and, with head and tail, what comes before and after all spans.
void appendTier(ByteWriter& out, int item, const QString& name, const QVector<TierSpan>& spans, qint64 endMs,
                qsizetype from, qsizetype to, bool head, bool tail) {
  if (head) {
    out << "    item [";
    out.number(item);
    out << "]:\n        class = \"IntervalTier\"\n        name = ";
    appendString(out, name);
    out << "\n        xmin = 0\n        xmax = ";
    out.seconds(endMs);
    out << "\n        intervals: size = ";
    out.number(intervalCount(spans, endMs));
    out << '\n';
  }
  // The intervals before span from: it and the gaps before it.
  qint64 number = from;
  qint64 at = 0;
  for (qsizetype i = 0; i < from; ++i) {
    if (spans[i].startMs > at) ++number;
    at = spans[i].endMs;
  }
  const QString none;
  for (qsizetype i = from; i < to; ++i) {
    const TierSpan& s = spans[i];
    if (s.startMs > at) appendInterval(out, number, at, s.startMs, none);
    appendInterval(out, number, s.startMs, s.endMs, s.text);
    at = s.endMs;
  }
  if (tail && at < endMs) appendInterval(out, number, at, endMs, none);
}

// The tiers' spans among the items at hand, with the heads of the tiers that start there
// and the tails of those that end there.
void appendTiers(ByteWriter& out, const std::vector<TierInOrder>& tiers, qint64 endMs,
                 const ByteWriter::Items& items) {
  for (size_t t = 0; t < tiers.size(); ++t) {
    const TierInOrder& tier = tiers[t];
    const size_t count = size_t(tier.spans->size());
    const size_t from = std::clamp(items.begin, tier.first, tier.first + count);
    const size_t to = std::clamp(items.end, tier.first, tier.first + count);
    const bool head = items.holds(tier.first);
    const bool tail = count == 0 ? head : items.holds(tier.first + count - 1);
    if (!head && !tail && from == to) continue;
    appendTier(out, int(t) + 1, *tier.name, *tier.spans, endMs, qsizetype(from - tier.first),
               qsizetype(to - tier.first), head, tail);
  }
}
}  // namespace

qint64 recordingDurationMs(const TranscriptDocument& transcript) {
  QFile file(recordingPath(transcript));
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return 0;
  try {
    const WavHeader header = readWavHeader(file);
    if (header.format.bytesPerSample == 0 || header.format.sfrq <= 0) return 0;
    const double frames = double(header.data.lengte / header.format.bytesPerSample);
    return roundHalfEven(frames / header.format.sfrq * 1000.0);
  } catch (const TrelissoError&) {
    return 0;  // not a WAV: its duration is not Trelisso's to measure
  }
}

QByteArray makeTextGrid(const TranscriptDocument& transcript) {
  const SpeakerTiers tiers = speakerTiers(transcript);
  // Praat needs a grid longer than nothing, even of a transcript without words.
  const qint64 endMs = std::max({recordingDurationMs(transcript), tiers.endMs, qint64(1)});
  qint64 spans = 0;
  for (const SpeakerTier& s : tiers.speakers) spans += s.turns.size() + s.words.size();
  QByteArray bytes;
  {
    ByteWriter out(bytes, qsizetype(spans) * 2 * 120 + 1024);
    out << "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n\nxmin = 0\nxmax = ";
    out.seconds(endMs);
    out << "\ntiers? <exists>\nsize = ";
    out.number(qint64(tiers.speakers.size()) * 2);
    out << "\nitem []:\n";
    const std::vector<TierInOrder> inOrder = tiersInOrder(tiers);
    out.inOrderOnTwoCores(
        size_t(spans), size_t(spans) / 2, qsizetype(spans) * 120 + 1024,
        [&](ByteWriter& w, const ByteWriter::Items& items) { appendTiers(w, inOrder, endMs, items); });
  }
  return bytes;
}

QString textGridNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".TextGrid"));
}
