// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/textGridExport.h"

#include <QFile>
#include <algorithm>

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

// An interval tier of spans, the gaps between them (and before and after) empty.
void appendTier(ByteWriter& out, int item, const QString& name, const QVector<TierSpan>& spans,
                qint64 endMs) {
  qint64 intervals = 0;
  qint64 at = 0;
  for (const TierSpan& s : spans) {
    intervals += s.startMs > at ? 2 : 1;
    at = s.endMs;
  }
  if (at < endMs) ++intervals;
  out << "    item [";
  out.number(item);
  out << "]:\n        class = \"IntervalTier\"\n        name = ";
  appendString(out, name);
  out << "\n        xmin = 0\n        xmax = ";
  out.seconds(endMs);
  out << "\n        intervals: size = ";
  out.number(intervals);
  out << '\n';
  qint64 number = 0;
  at = 0;
  const QString none;
  for (const TierSpan& s : spans) {
    if (s.startMs > at) appendInterval(out, number, at, s.startMs, none);
    appendInterval(out, number, s.startMs, s.endMs, s.text);
    at = s.endMs;
  }
  if (at < endMs) appendInterval(out, number, at, endMs, none);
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
    int item = 0;
    for (const SpeakerTier& s : tiers.speakers) {
      appendTier(out, ++item, s.id, s.turns, endMs);
      appendTier(out, ++item, s.wordsId, s.words, endMs);
    }
  }
  return bytes;
}

QString textGridNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".TextGrid"));
}
