// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/srtWriter.h"

#include <cstring>

#include "subtitles/lineFile.h"
#include "subtitles/transcriptCues.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

// Turns cues into the lines of an SRT file. srtLines does the formatting, and the two
// makeSubtitles overloads feed it either classic cues or those of the style in the options. Cues
// are written in the order and with the times given; nothing is sorted or mended here.
QStringList srtLines(const Cues& cues) {
  QStringList lines;
  const qsizetype n = qsizetype(cues.size());
  lines.reserve(n * 5);
  for (qsizetype i = 0; i < n; ++i) {
    const Cue& cue = cues[size_t(i)];
    lines.append(QString::number(i + 1));
    char timing[32];
    char* end = writeTimeCode(timing, cue.start);
    // No terminator is copied: the second time code is written right behind the arrow, and the
    // length comes from end - timing.
    std::memcpy(end, " --> ", 5);
    end = writeTimeCode(end + 5, cue.end);
    lines.append(QString::fromLatin1(timing, end - timing));
    const bool speakerLine = !cue.speaker.isEmpty() && !cue.speakerInline;
    const QString tekst = speakerLine ? trimText(cue.speaker + QLatin1Char('|') + cue.text) : cue.text;
    // An empty line ends an SRT cue, and a carriage return inside a line makes one.
    qsizetype begin = 0;
    // k runs one past the last character so that the final piece, which no separator follows, is
    // written too.
    for (qsizetype k = 0; k <= tekst.size(); ++k) {
      if (k < tekst.size() && tekst[k] != QLatin1Char('|') && tekst[k] != QLatin1Char('\r') && tekst[k] != QLatin1Char('\n'))
        continue;
      // A one-line cue keeps its text as it is, without a copy.
      const QString deel = trimText(begin == 0 && k == tekst.size() ? tekst : tekst.mid(begin, k - begin));
      if (!deel.isEmpty()) lines.append(deel);
      begin = k + 1;
    }
    lines.append(QString());
  }
  return lines;
}

QStringList makeSubtitles(const TranscriptDocument& transcript, bool showSpeakers) {
  return srtLines(transcriptCues(transcript, showSpeakers));
}

QStringList makeSubtitles(const TranscriptDocument& transcript, const SubtitleOptions& options) {
  return srtLines(subtitleCues(transcript, options));
}

QString srtNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".srt"));
}
