#include "subtitles/vttWriter.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "subtitles/lineFile.h"
#include "subtitles/cueShaping.h"
#include "subtitles/transcriptCues.h"
#include "transcript/textHelpers.h"

namespace {
// WebVTT times have no day wrap: hours take as many digits as they need.
QString vttTijd(qint64 ms) {
  const qint64 t = std::max<qint64>(0, ms);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(t / 3600000),
                static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                static_cast<long long>(t % 1000));
  return QString::fromLatin1(buf);
}

// A display line with its text escaped and the voice tags the shaping made kept: their
// names were escaped when they were made (voiceAnnotation), so a tag runs from "<v " to
// the next ">".
QString vttRegel(const QString& regel) {
  QString uit;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype tag = regel.indexOf(QLatin1String("<v "), pos);
    const qsizetype eind = tag < 0 ? -1 : regel.indexOf(QLatin1Char('>'), tag);
    if (eind < 0) break;
    uit += escapedForCue(QStringView(regel).mid(pos, tag - pos));
    if (const qsizetype binnen = regel.indexOf(QLatin1Char('<'), tag + 1); binnen >= 0 && binnen < eind) {
      // Typed text such as "<v a <b>" is no tag.
      uit += QLatin1String("&lt;");
      pos = tag + 1;
      continue;
    }
    uit += QStringView(regel).mid(tag, eind - tag + 1);
    pos = eind + 1;
  }
  uit += escapedForCue(QStringView(regel).mid(pos));
  return uit;
}
}  // namespace

QStringList vttLines(const Cues& cues) {
  QStringList regels = {QStringLiteral("WEBVTT"), QString()};
  const qsizetype n = qsizetype(cues.size());
  static const QRegularExpression regelEinde(QStringLiteral("[|\\r\\n]"));
  for (qsizetype i = 0; i < n; ++i) {
    const Cue& cue = cues[size_t(i)];
    regels.append(QString::number(i + 1));
    regels.append(vttTijd(cue.start) + QStringLiteral(" --> ") + vttTijd(std::max(cue.start, cue.end)));
    const QString tekst = cue.speaker.isEmpty() ? cue.text : cue.speaker + QLatin1Char('|') + cue.text;
    for (const QString& deel : tekst.split(regelEinde)) {
      const QString r = trimText(deel);
      if (!r.isEmpty()) regels.append(vttRegel(r));
    }
    regels.append(QString());
  }
  return regels;
}

QStringList makeVtt(const TranscriptDocument& transcript, bool showSpeakers) {
  return vttLines(transcriptCues(transcript, showSpeakers));
}

QString vttNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".vtt"));
}
