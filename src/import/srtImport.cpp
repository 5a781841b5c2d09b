// SRT result -> transcript. An ordinary file gives one turn per cue, or with verruim
// cues gathered until a turn holds charLengte characters; a word-level file
// ("talk.word.srt", one word per cue) is always gathered. Speakers alternate "A", "B";
// with useSpeakers the "[SPEAKER_00]: " prefix WhisperX writes in a diarized SRT makes
// a new turn at every change of speaker and names it.
#include <vector>

#include "common/errors.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace {

class SrtRegels {
 public:
  SrtRegels(const QString& naam, QByteArrayView tekst) : naam_(naam) {
    importSupport::forEachLine(importSupport::withoutBom(tekst),
                               [this](QByteArrayView r) { regels_.push_back(trimmed(r)); });
  }

  qsizetype aantal() const { return qsizetype(regels_.size()); }
  // Lines past the end read as empty: the end of the file ends the last cue.
  QByteArrayView regel(qsizetype i) const { return i < aantal() ? regels_[size_t(i)] : QByteArrayView(); }

  bool isCueNummer(qsizetype i) const {
    bool ok = false;
    static_cast<void>(regel(i).toLongLong(&ok));
    return ok;
  }

  // The times of the time line at index i ("00:00:01,000 --> 00:00:02,500", cue
  // settings after the end time allowed).
  void leesTijden(qsizetype i, qint64& startMs, qint64& eindMs) const {
    const QByteArrayView r = regel(i);
    const auto beschadigd = [&] {
      return FormatError(importSupport::placeOf(naam_, i + 1) +
                         QStringLiteral("damaged time line '%1' (expected hh:mm:ss,zzz --> hh:mm:ss,zzz)")
                             .arg(QString::fromUtf8(r)));
    };
    const qsizetype pijl = r.indexOf("-->");
    if (pijl < 0) throw beschadigd();
    try {
      startMs = timeCodeToMs(QString::fromUtf8(trimmed(r.first(pijl))));
      eindMs = timeCodeToMs(QString::fromUtf8(trimmed(r.sliced(pijl + 3))));
    } catch (const ConversionError&) {
      throw beschadigd();
    }
    if (startMs < 0 || eindMs < 0) throw beschadigd();
  }

  // The speaker prefix "[SPEAKER_00]: " of the cue whose number line is at i, as the
  // length of the prefix and the label; 0 when the cue has none.
  qsizetype sprekerPrefix(qsizetype i, QString* label = nullptr) const {
    const QByteArrayView r = regel(i + 2);
    if (!r.startsWith('[')) return 0;
    const qsizetype dicht = r.indexOf("]:");
    if (dicht <= 1) return 0;
    if (label) *label = QString::fromUtf8(r.sliced(1, dicht - 1));
    qsizetype eind = dicht + 2;
    while (eind < r.size() && r[eind] == ' ') ++eind;
    return eind;
  }

 private:
  QString naam_;
  std::vector<QByteArrayView> regels_;
};

}  // namespace

void importSrt(TranscriptDocument& doel, const QString& fnSRT, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnSRT) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnSRT);
  const SrtRegels regels(fnSRT, data);
  const bool woordNiveau = fnSRT.endsWith(QLatin1String(".word.srt"), Qt::CaseInsensitive);

  TranscriptDocument nieuw;
  importSupport::startDocument(nieuw, fnSRT, fnXML);
  const bool verzamel = woordNiveau || options.verruim;

  QString spreker = QStringLiteral("A");
  // With useSpeakers: the labels in order of appearance, whether there was one yet, and
  // the turns made before the first (they belong to the first speaker).
  QStringList labels;
  bool heeftSpreker = false;
  int ongelabeld = 0;
  // The label of the cue at i, when it starts another speaker's turn.
  const auto anderLabel = [&](qsizetype cue, QString& label) {
    return options.useSpeakers && regels.sprekerPrefix(cue, &label) > 0 &&
           (!heeftSpreker || label != spreker);
  };
  qsizetype i = 0;
  while (i < regels.aantal()) {
    if (!regels.isCueNummer(i)) {
      ++i;
      continue;
    }
    if (QString label; anderLabel(i, label)) {
      if (!heeftSpreker)
        for (int t = 0; t < ongelabeld; ++t) nieuw.dialogue().turn(t).setSpeakerId(label);
      spreker = label;
      heeftSpreker = true;
      if (!labels.contains(spreker)) labels.append(spreker);
    }
    // A cue: its number line at i, its time line, its text lines up to an empty line.
    QString tekst;
    qint64 startMs = 0;
    qint64 eindMs = 0;
    bool eerste = true;
    QString volgendLabel;
    do {
      qint64 s = 0;
      regels.leesTijden(i + 1, s, eindMs);
      if (eerste) startMs = s;
      eerste = false;
      const qsizetype prefix = options.useSpeakers ? regels.sprekerPrefix(i) : 0;
      i += 2;
      if (i < regels.aantal() && prefix > 0)
        importSupport::appendWord(tekst, QString::fromUtf8(regels.regel(i++).sliced(prefix)));
      while (i < regels.aantal() && !regels.regel(i).isEmpty())
        importSupport::appendWord(tekst, QString::fromUtf8(regels.regel(i++)));
      ++i;
      if (!verzamel) break;
      // Gathering goes on with the next cue, whatever blank lines lie between.
      while (i < regels.aantal() && regels.regel(i).isEmpty()) ++i;
    } while (tekst.size() < options.charLengte && regels.isCueNummer(i) && !anderLabel(i, volgendLabel));
    importSupport::makeFullTurn(nieuw, spreker, tekst, startMs, eindMs);
    if (!heeftSpreker) {
      spreker = importSupport::nextSpeaker(spreker);
      ++ongelabeld;
    }
  }
  if (heeftSpreker) importSupport::addSpeakers(nieuw, labels);
  // Text without a single cue is no SRT result; an empty file is an empty one.
  if (nieuw.dialogue().count() == 0) {
    for (qsizetype r = 0; r < regels.aantal(); ++r)
      if (!regels.regel(r).isEmpty())
        throw FormatError(
            importSupport::placeOf(fnSRT, r + 1) +
            QStringLiteral("no subtitle cue in the file (a cue number line, then a time line)"));
  }

  importSupport::saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
}
