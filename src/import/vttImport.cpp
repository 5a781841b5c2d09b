// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT result -> transcript, as Whisper and WhisperX write it and as the W3C parser
// reads it: a "WEBVTT" line and its header, then blocks apart by blank lines; a block
// whose first or second line holds "-->" is a cue (an identifier may come first), and
// its text runs to the next blank line. NOTE, STYLE and REGION blocks hold no text.
// One turn per cue, or with verruim cues gathered until a turn holds charLengte
// characters; with useSpeakers a <v Name> tag or WhisperX's "[SPEAKER_00]: " prefix
// names the speaker and starts a new turn when it changes.
#include <vector>

#include "common/errors.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace {

bool startsWithWord(QByteArrayView r, const char* word) {
  const QByteArrayView w(word);
  return r.startsWith(w) && (r.size() == w.size() || r[w.size()] == ' ' || r[w.size()] == '\t');
}

}  // namespace

QString importVtt(TranscriptDocument& doel, const QString& fnVTT, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnVTT) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnVTT);
  std::vector<QByteArrayView> lines;
  importSupport::forEachLine(importSupport::withoutBom(data), [&](QByteArrayView r) { lines.push_back(trimmed(r)); });
  const qsizetype n = qsizetype(lines.size());
  const auto line = [&](qsizetype i) { return i < n ? lines[size_t(i)] : QByteArrayView(); };

  if (n > 0 && !startsWithWord(line(0), "WEBVTT"))
    throw FormatError(importSupport::placeOf(fnVTT, 1) +
                      QStringLiteral("not a WebVTT file: it does not begin with the line WEBVTT"));
  importSupport::CueList cues;
  qsizetype i = 1;
  while (i < n && !line(i).isEmpty()) ++i;  // the header
  while (i < n) {
    if (line(i).isEmpty()) {
      ++i;
      continue;
    }
    qsizetype timeLine = -1;
    const bool noCue =
        startsWithWord(line(i), "NOTE") || startsWithWord(line(i), "STYLE") || startsWithWord(line(i), "REGION");
    if (!noCue && line(i).contains("-->"))
      timeLine = i;
    else if (!noCue && line(i + 1).contains("-->"))
      timeLine = i + 1;
    if (timeLine < 0) {
      while (i < n && !line(i).isEmpty()) ++i;
      continue;
    }
    const auto t = importSupport::readCueTimeLine(line(timeLine));
    if (!t)
      throw FormatError(importSupport::placeOf(fnVTT, timeLine + 1) +
                        QStringLiteral("damaged time line '%1' (expected mm:ss.ttt --> mm:ss.ttt, hours optional)")
                            .arg(QString::fromUtf8(line(timeLine))));
    importSupport::Cue cue{t->startMs, t->endMs, {}, {}};
    QString voice;
    // A line with "-->" in the text starts the next cue, as the W3C parser has it.
    for (i = timeLine + 1; i < n && !line(i).isEmpty() && !line(i).contains("-->"); ++i) {
      QByteArrayView r = line(i);
      if (i == timeLine + 1 && r.startsWith('[')) {
        const qsizetype closing = r.indexOf("]:");
        if (closing > 1) {
          cue.label = QString::fromUtf8(r.sliced(1, closing - 1));
          if (options.useSpeakers) r = trimmed(r.sliced(closing + 2));
        }
      }
      importSupport::appendWord(cue.text, importSupport::subtitleText(r, &voice));
    }
    if (cue.label.isEmpty()) cue.label = voice;
    cues.add(std::move(cue));
  }

  importSupport::saveCues(doel, fnVTT, fnXML, cues, options.verruim, options);
  return QStringLiteral("WebVTT") + importSupport::skippedCues(cues.withoutText);
}
