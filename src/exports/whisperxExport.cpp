// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/whisperxExport.h"

#include <cstdio>

#include "common/errors.h"
#include "subtitles/lineFile.h"
#include "transcript/textHelpers.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
// Writes a transcript as JSON text, appended piece by piece to byte arrays instead of built as a
// JSON tree. makeWhisperxJson walks the turns once and fills two arrays side by side, the segments
// and the flat word list, then joins them and adds the language. The helpers escape text, print
// times and write one word, each onto the end of the array it is given.
void appendString(QByteArray& out, const QString& text) {
  out += '"';
  for (const char c : text.toUtf8()) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void appendSeconds(QByteArray& out, qint64 ms) {
  char buf[32];
  // The sign is taken off first, since -250 / 1000 is 0 and would lose it: -250 gives "-0.250" and
  // 61005 gives "61.005".
  const char* sign = ms < 0 ? "-" : "";
  const qint64 a = ms < 0 ? -ms : ms;
  std::snprintf(buf, sizeof buf, "%s%lld.%03lld", sign, static_cast<long long>(a / 1000),
                static_cast<long long>(a % 1000));
  out += buf;
}

void appendWord(QByteArray& out, const TurnWord& w, const QString& speaker) {
  out += "{\"word\": ";
  appendString(out, w.text);
  out += ", \"start\": ";
  appendSeconds(out, w.startMs);
  out += ", \"end\": ";
  appendSeconds(out, w.endMs);
  // A negative probability means there is no score, so the key is left out.
  if (w.probability >= 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", w.probability);
    out += ", \"score\": ";
    out += buf;
  }
  if (!speaker.isEmpty()) {
    out += ", \"speaker\": ";
    appendString(out, speaker);
  }
  out += '}';
}
}  // namespace

QByteArray makeWhisperxJson(const TranscriptDocument& transcript) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const XmlDialogue dialogue = transcript.dialogue();
  QByteArray segments;
  QByteArray wordSegments;
  for (int i = 0, n = dialogue.count(); i < n; ++i) {
    const XmlTurn turn = dialogue.turn(i);
    const qint64 start = turn.startTime();
    const qint64 end = turn.endTime();
    const QString speaker = turn.speakerId();
    const TurnWords words = transcriptionWords(turn);
    if (i > 0) segments += ",\n";
    segments += "  {\"start\": ";
    appendSeconds(segments, start);
    segments += ", \"end\": ";
    appendSeconds(segments, end);
    segments += ", \"text\": ";
    appendString(segments, trimText(turn.transcription().utterance()));
    if (!speaker.isEmpty()) {
      segments += ", \"speaker\": ";
      appendString(segments, speaker);
    }
    segments += ", \"words\": [";
    for (qsizetype k = 0; k < words.size(); ++k) {
      if (k > 0) segments += ", ";
      appendWord(segments, words[k], speaker);
      // A turn may have no words, so the comma depends on what the list already holds, not on i or
      // k.
      if (!wordSegments.isEmpty()) wordSegments += ",\n";
      wordSegments += "  ";
      appendWord(wordSegments, words[k], speaker);
    }
    segments += "]}";
  }
  // Without turns both lists are empty and the JSON is still valid.
  QByteArray out = "{\"segments\": [\n" + segments + "\n], \"word_segments\": [\n" + wordSegments + "\n]";
  if (const QString language = dialogue.language(); !language.isEmpty()) {
    out += ", \"language\": ";
    appendString(out, language);
  }
  out += "}\n";
  return out;
}

QString whisperxNameFor(const QString& xmlName) {
  // Not interview.json: that is where the recognizer's own result usually lies.
  return replaceExtension(xmlName, QStringLiteral(".corrected.json"));
}
