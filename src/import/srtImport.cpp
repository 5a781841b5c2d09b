// SPDX-License-Identifier: GPL-3.0-or-later
// SRT result -> transcript. An ordinary file gives one turn per cue, or with verruim
// cues gathered until a turn holds charLengte characters; a word-level file
// ("talk.word.srt", one word per cue) is always gathered. Speakers alternate "A", "B";
// with useSpeakers the "[SPEAKER_00]: " prefix WhisperX writes in a diarized SRT makes
// a new turn at every change of speaker and names it.
#include <vector>

#include "common/errors.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace {

class SrtRegels {
 public:
  SrtRegels(const QString& naam, QByteArrayView tekst) : naam_(naam) {
    importSupport::forEachLine(importSupport::withoutBom(tekst),
                               [this](QByteArrayView r) { regels_.push_back(trimmed(r)); });
  }

  qsizetype aantal() const { return qsizetype(regels_.size()); }
  QByteArrayView regel(qsizetype i) const { return i < aantal() ? regels_[size_t(i)] : QByteArrayView(); }

  // A cue starts at i: a cue number, then a time line (a line with "-->" or one that
  // begins with a time code, so a damaged one is reported). Anything else is text, so a
  // blank line or a number inside a cue does not end it.
  bool isCueStart(qsizetype i) const {
    if (i + 1 >= aantal()) return false;
    const QByteArrayView r = regel(i);
    if (r.isEmpty()) return false;
    for (const char c : r)
      if (c < '0' || c > '9') return false;
    const QByteArrayView tijd = regel(i + 1);
    qsizetype p = 0;
    return tijd.contains("-->") || importSupport::readCueTime(tijd, p, true);
  }

  // The times of the time line at index i ("00:00:01,000 --> 00:00:02,500", cue
  // settings after the end time allowed).
  importSupport::CueTimes tijden(qsizetype i) const {
    if (const auto t = importSupport::readCueTimeLine(regel(i), true)) return *t;
    throw FormatError(importSupport::placeOf(naam_, i + 1) +
                      QStringLiteral("damaged time line '%1' (expected hh:mm:ss,zzz --> hh:mm:ss,zzz)")
                          .arg(QString::fromUtf8(regel(i))));
  }

 private:
  QString naam_;
  std::vector<QByteArrayView> regels_;
};

// The speaker prefix "[SPEAKER_00]: " of a text line: its length and label; 0 when the
// line has none.
qsizetype sprekerPrefix(QByteArrayView r, QString& label) {
  if (!r.startsWith('[')) return 0;
  const qsizetype dicht = r.indexOf("]:");
  if (dicht <= 1) return 0;
  label = QString::fromUtf8(r.sliced(1, dicht - 1));
  qsizetype eind = dicht + 2;
  while (eind < r.size() && r[eind] == ' ') ++eind;
  return eind;
}

}  // namespace

QString importSrt(TranscriptDocument& doel, const QString& fnSRT, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnSRT) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnSRT);
  const SrtRegels regels(fnSRT, data);
  const bool woordNiveau = fnSRT.endsWith(QLatin1String(".word.srt"), Qt::CaseInsensitive);

  importSupport::CueList cues;
  qsizetype i = 0;
  // Lines before the first cue are no part of any.
  while (i < regels.aantal() && !regels.isCueStart(i)) ++i;
  while (i < regels.aantal()) {
    const importSupport::CueTimes t = regels.tijden(i + 1);
    importSupport::Cue cue{t.startMs, t.endMs, {}, {}};
    bool eerste = true;
    for (i += 2; i < regels.aantal() && !regels.isCueStart(i); ++i) {
      QByteArrayView r = regels.regel(i);
      if (r.isEmpty()) continue;
      if (eerste) {
        eerste = false;
        QString label;
        if (const qsizetype prefix = sprekerPrefix(r, label); prefix > 0) {
          cue.label = label;
          // Without useSpeakers the prefix stays part of the text, as the recognizer wrote it.
          if (options.useSpeakers) r = r.sliced(prefix);
        }
      }
      importSupport::appendWord(cue.text, importSupport::subtitleText(r));
    }
    cues.add(std::move(cue));
  }
  // Text without a single cue is no SRT result; an empty file is an empty one.
  if (cues.cues.empty() && cues.withoutText == 0) {
    for (qsizetype r = 0; r < regels.aantal(); ++r)
      if (!regels.regel(r).isEmpty())
        throw FormatError(
            importSupport::placeOf(fnSRT, r + 1) +
            QStringLiteral("no subtitle cue in the file (a cue number line, then a time line)"));
  }

  importSupport::saveCues(doel, fnSRT, fnXML, cues, woordNiveau || options.verruim, options);
  return (woordNiveau ? QStringLiteral("word-level SRT") : QStringLiteral("SRT")) +
         importSupport::skippedCues(cues.withoutText);
}
