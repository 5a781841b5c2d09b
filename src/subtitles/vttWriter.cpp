// SPDX-License-Identifier: GPL-3.0-or-later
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

// The word starts of one cue, written as timestamps before its words: only those inside
// the cue and after the one before, as WebVTT asks.
struct WoordTijden {
  const std::vector<qint64>& starts;
  size_t volgende = 0;
  qint64 vorige;
  qint64 eind;
};

// Text escaped, with a timestamp before each spoken word when the cue has word starts.
QString metTijden(QStringView tekst, WoordTijden* tijden) {
  if (!tijden) return escapedForCue(tekst);
  QString uit;
  qsizetype i = 0;
  while (i < tekst.size()) {
    if (tekst[i] == QLatin1Char(' ')) {
      uit += tekst[i++];
      continue;
    }
    const qsizetype begin = i;
    bool gesproken = false;
    while (i < tekst.size() && tekst[i] != QLatin1Char(' ')) gesproken |= tekst[i++].isLetterOrNumber();
    if (gesproken && tijden->volgende < tijden->starts.size()) {
      const qint64 t = tijden->starts[tijden->volgende++];
      if (t > tijden->vorige && t < tijden->eind) {
        uit += QLatin1Char('<') + vttTijd(t) + QLatin1Char('>');
        tijden->vorige = t;
      }
    }
    uit += escapedForCue(tekst.mid(begin, i - begin));
  }
  return uit;
}

// A display line with its text escaped and the voice tags the shaping made kept: their
// names were escaped when they were made (voiceAnnotation), so a tag runs from "<v " to
// the next ">".
// A voice tag without a name and one inside another are faults to a WebVTT parser: the
// first is left out, and an open voice is closed before the next opens.
QString vttRegel(const QString& regel, WoordTijden* tijden, bool& stemOpen) {
  QString uit;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype tag = regel.indexOf(QLatin1String("<v "), pos);
    const qsizetype eind = tag < 0 ? -1 : regel.indexOf(QLatin1Char('>'), tag);
    if (eind < 0) break;
    uit += metTijden(QStringView(regel).mid(pos, tag - pos), tijden);
    if (const qsizetype binnen = regel.indexOf(QLatin1Char('<'), tag + 1); binnen >= 0 && binnen < eind) {
      // Typed text such as "<v a <b>" is no tag.
      uit += QLatin1String("&lt;");
      pos = tag + 1;
      continue;
    }
    if (!QStringView(regel).mid(tag + 3, eind - tag - 3).trimmed().isEmpty()) {
      if (stemOpen) uit += QLatin1String("</v>");
      uit += QStringView(regel).mid(tag, eind - tag + 1);
      stemOpen = true;
    }
    pos = eind + 1;
  }
  uit += metTijden(QStringView(regel).mid(pos), tijden);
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
    const QString tekst = cue.speaker.isEmpty() ? cue.text
                          : cue.speakerInline ? cue.speaker + cue.text
                                              : cue.speaker + QLatin1Char('|') + cue.text;
    WoordTijden tijden{cue.wordStarts, 0, cue.start, cue.end};
    const bool metWoorden = !cue.wordStarts.empty();
    bool stemOpen = false;
    for (const QString& deel : tekst.split(regelEinde)) {
      const QString r = trimText(deel);
      if (r.isEmpty()) continue;
      const QString regel = vttRegel(r, metWoorden ? &tijden : nullptr, stemOpen);
      // A line of a voice tag alone with nothing after it in the cue shows nothing.
      if (!regel.isEmpty()) regels.append(regel);
    }
    regels.append(QString());
  }
  return regels;
}

QStringList makeVtt(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes) {
  return vttLines(transcriptCues(transcript, showSpeakers, wordTimes));
}

QStringList makeVtt(const TranscriptDocument& transcript, const SubtitleOptions& options) {
  return vttLines(subtitleCues(transcript, options));
}

QString vttNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".vtt"));
}
