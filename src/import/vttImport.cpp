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

bool begintMetWoord(QByteArrayView r, const char* woord) {
  const QByteArrayView w(woord);
  return r.startsWith(w) && (r.size() == w.size() || r[w.size()] == ' ' || r[w.size()] == '\t');
}

}  // namespace

QString importVtt(TranscriptDocument& doel, const QString& fnVTT, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnVTT) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnVTT);
  std::vector<QByteArrayView> regels;
  importSupport::forEachLine(importSupport::withoutBom(data), [&](QByteArrayView r) { regels.push_back(trimmed(r)); });
  const qsizetype n = qsizetype(regels.size());
  const auto regel = [&](qsizetype i) { return i < n ? regels[size_t(i)] : QByteArrayView(); };

  if (n > 0 && !begintMetWoord(regel(0), "WEBVTT"))
    throw FormatError(importSupport::placeOf(fnVTT, 1) +
                      QStringLiteral("not a WebVTT file: it does not begin with the line WEBVTT"));
  importSupport::CueList cues;
  qsizetype i = 1;
  while (i < n && !regel(i).isEmpty()) ++i;  // the header
  while (i < n) {
    if (regel(i).isEmpty()) {
      ++i;
      continue;
    }
    qsizetype tijdRegel = -1;
    const bool geenCue =
        begintMetWoord(regel(i), "NOTE") || begintMetWoord(regel(i), "STYLE") || begintMetWoord(regel(i), "REGION");
    if (!geenCue && regel(i).contains("-->"))
      tijdRegel = i;
    else if (!geenCue && regel(i + 1).contains("-->"))
      tijdRegel = i + 1;
    if (tijdRegel < 0) {
      while (i < n && !regel(i).isEmpty()) ++i;
      continue;
    }
    const auto t = importSupport::readCueTimeLine(regel(tijdRegel));
    if (!t)
      throw FormatError(importSupport::placeOf(fnVTT, tijdRegel + 1) +
                        QStringLiteral("damaged time line '%1' (expected mm:ss.ttt --> mm:ss.ttt, hours optional)")
                            .arg(QString::fromUtf8(regel(tijdRegel))));
    importSupport::Cue cue{t->startMs, t->endMs, {}, {}};
    QString stem;
    // A line with "-->" in the text starts the next cue, as the W3C parser has it.
    for (i = tijdRegel + 1; i < n && !regel(i).isEmpty() && !regel(i).contains("-->"); ++i) {
      QByteArrayView r = regel(i);
      if (i == tijdRegel + 1 && r.startsWith('[')) {
        const qsizetype dicht = r.indexOf("]:");
        if (dicht > 1) {
          cue.label = QString::fromUtf8(r.sliced(1, dicht - 1));
          if (options.useSpeakers) r = trimmed(r.sliced(dicht + 2));
        }
      }
      importSupport::appendWord(cue.text, importSupport::subtitleText(r, &stem));
    }
    if (cue.label.isEmpty()) cue.label = stem;
    cues.add(std::move(cue));
  }

  importSupport::saveCues(doel, fnVTT, fnXML, cues, options.verruim, options);
  return QStringLiteral("WebVTT") + importSupport::skippedCues(cues.withoutText);
}
