/*
 * Renders cues as a flat list of SRT lines, and does so for a whole transcript by taking its cues
 * from transcriptCues first.
 */
#include "subtitles/srtWriter.h"

#include "subtitles/lineFile.h"
#include "subtitles/transcriptCues.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"

QStringList srtLines(const Cues& cues) {
  QStringList lines;
  const qsizetype n = qsizetype(cues.size());
  lines.reserve(n * 5);
  for (qsizetype i = 0; i < n; ++i) {
    const Cue& cue = cues[size_t(i)];
    // Numbered by position in the list; cue.id is not used.
    lines.append(QString::number(i + 1));
    lines.append(msToTimeCode(cue.start) + QStringLiteral(" --> ") + msToTimeCode(cue.end));
    const QString tekst = cue.speaker.isEmpty() ? cue.text : trimText(cue.speaker + QLatin1Char('|') + cue.text);
    // Each "|" is a display break: "Hello|there" gives two lines.
    lines.append(tekst.split(QLatin1Char('|')));
    lines.append(QString());
  }
  return lines;
}

QStringList makeSubtitles(const TranscriptDocument& transcript, bool showSpeakers) {
  return srtLines(transcriptCues(transcript, showSpeakers));
}

QString srtNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".srt"));
}
