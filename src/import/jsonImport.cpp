// WhisperX JSON result -> transcript: the words of "word_segments" strung into turns of
// a little more than charLengte characters with alternating speakers "A" and "B"; with
// useSpeakers a new turn at every change of the recognizer's speaker, named by it.
#include <simdjson.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "import/importSupport.h"
#include "import/importers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace {
using namespace simdjson;

QString uitUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

class JsonBestand {
 public:
  JsonBestand(const QString& naam, QByteArrayView json, qsizetype bom) : naam_(naam), json_(json), bom_(bom) {}

  // "'talk.json', line 3 (offset 57): " for an offset into the JSON text.
  const QString& naam() const { return naam_; }

  QString plaats(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, json_.size());  // Qt may point just past the end
    const qsizetype inBestand = offset + bom_;
    const qsizetype regel = json_.first(offset).count('\n') + 1;
    return QStringLiteral("'%1', line %2 (offset %3): ").arg(naam_).arg(regel).arg(inBestand);
  }

  // simdjson says whether the text is JSON; Qt's parser, run only then, says where not.
  [[noreturn]] void geenJson(error_code fout) const {
    QJsonParseError qt;
    QJsonDocument::fromJson(QByteArray::fromRawData(json_.data(), json_.size()), &qt);
    if (qt.error == QJsonParseError::NoError)
      throw FormatError(QStringLiteral("'%1' is not valid JSON: %2").arg(naam_, QString::fromUtf8(error_message(fout))));
    throw FormatError(plaats(qt.offset) + QStringLiteral("not valid JSON: ") + qt.errorString());
  }

  // A fault in word segment `index`, or in the "word_segments" member itself (-1).
  [[noreturn]] void fout(qint64 index, const QString& wat) const {
    const qsizetype offset = offsetVan(index);
    const QString waar = offset >= 0 ? plaats(offset) : QStringLiteral("'%1': ").arg(naam_);
    if (index < 0) throw FormatError(waar + wat);
    throw FormatError(waar + QStringLiteral("word segment %1: ").arg(index + 1) + wat);
  }

 private:
  // The offset is only wanted for a message, so the DOM parse keeps no positions and the
  // failing value is found again with the on-demand parser (the file is valid JSON here).
  qsizetype offsetVan(qint64 index) const {
    ondemand::parser parser;
    ondemand::document doc;
    if (parser.iterate(json_.data(), size_t(json_.size()), size_t(json_.size()) + SIMDJSON_PADDING).get(doc))
      return -1;
    ondemand::object root;
    ondemand::value lijst;
    if (doc.get_object().get(root) || root.find_field("word_segments").get(lijst)) return -1;
    if (index < 0) return tokenOffset(lijst);
    ondemand::array segmenten;
    if (lijst.get_array().get(segmenten)) return -1;
    qint64 i = 0;
    for (auto item : segmenten) {
      ondemand::value v;
      if (item.get(v)) return -1;
      if (i++ == index) return tokenOffset(v);
    }
    return -1;
  }
  qsizetype tokenOffset(ondemand::value& v) const {
    return v.raw_json_token().data() - json_.data();
  }

  QString naam_;
  QByteArrayView json_;
  qsizetype bom_;
};

// A start or end time of a segment in ms; none when the member is absent or null
// (WhisperX leaves the times out of words it could not align).
std::optional<qint64> leesTijd(const JsonBestand& bestand, dom::object segment, const char* naam, qint64 index) {
  dom::element waarde;
  if (segment[naam].get(waarde) || waarde.is_null()) return std::nullopt;
  double seconden = 0;
  if (waarde.get_double().get(seconden))
    bestand.fout(index, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(naam)));
  try {
    const qint64 ms = roundHalfEven(seconden * 1000.0);
    msTo32(ms);
    if (ms < 0) bestand.fout(index, QStringLiteral("\"%1\" is negative: %2").arg(QLatin1String(naam)).arg(seconden));
    return ms;
  } catch (const ConversionError& e) {
    bestand.fout(index, e.message());
  }
}

// A speaker label: none when the member is absent, null or empty.
std::optional<QString> leesSpreker(const JsonBestand& bestand, dom::object object, qint64 index) {
  dom::element waarde;
  if (object["speaker"].get(waarde) || waarde.is_null()) return std::nullopt;
  std::string_view label;
  if (waarde.get_string().get(label)) bestand.fout(index, QStringLiteral("\"speaker\" is not a text"));
  if (label.empty()) return std::nullopt;
  return uitUtf8(label);
}

// The speakers of "segments", for words that carry none of their own. WhisperX lists a
// segment's words again in "word_segments", so when the counts agree word i belongs to
// the segment that holds the i-th word; otherwise a word belongs to the segment whose
// span holds its start.
class SegmentSprekers {
 public:
  SegmentSprekers(const JsonBestand& bestand, dom::object root, size_t aantalWoorden) {
    dom::array segmenten;
    if (root["segments"].get_array().get(segmenten)) return;
    size_t woorden = 0;
    for (dom::element item : segmenten) {
      dom::object segment;
      if (item.get_object().get(segment)) continue;
      Segment s;
      // A fault in a segment's speaker is reported like one in a word's.
      dom::element waarde;
      if (!segment["speaker"].get(waarde) && !waarde.is_null()) {
        std::string_view label;
        if (waarde.get_string().get(label))
          throw FormatError(QStringLiteral("'%1': segment %2: \"speaker\" is not a text")
                                .arg(bestand.naam())
                                .arg(segmenten_.size() + 1));
        if (!label.empty()) s.spreker = uitUtf8(label);
      }
      double t = 0;
      if (!segment["start"].get_double().get(t)) s.start = roundHalfEven(t * 1000.0);
      if (!segment["end"].get_double().get(t)) s.eind = roundHalfEven(t * 1000.0);
      dom::array lijst;
      if (!segment["words"].get_array().get(lijst)) s.woorden = lijst.size();
      woorden += s.woorden;
      segmenten_.push_back(std::move(s));
    }
    perIndex_ = woorden == aantalWoorden;
  }

  // The speaker of word `index` that starts at `start` (words come in order).
  std::optional<QString> van(size_t index, std::optional<qint64> start) {
    if (segmenten_.empty()) return std::nullopt;
    if (perIndex_) {
      while (volgende_ < segmenten_.size() && index >= voorbij_ + segmenten_[volgende_].woorden)
        voorbij_ += segmenten_[volgende_++].woorden;
      return volgende_ < segmenten_.size() ? segmenten_[volgende_].spreker : std::nullopt;
    }
    if (!start) return std::nullopt;
    while (volgende_ < segmenten_.size() && segmenten_[volgende_].eind &&
           *segmenten_[volgende_].eind < *start)
      ++volgende_;
    if (volgende_ >= segmenten_.size()) return std::nullopt;
    const Segment& s = segmenten_[volgende_];
    if (s.start && *s.start > *start) return std::nullopt;
    return s.spreker;
  }

 private:
  struct Segment {
    std::optional<QString> spreker;
    std::optional<qint64> start;
    std::optional<qint64> eind;
    size_t woorden = 0;
  };
  std::vector<Segment> segmenten_;
  bool perIndex_ = false;
  size_t volgende_ = 0;  // the segment of the last word asked for
  size_t voorbij_ = 0;   // words in the segments before it
};

// One word of "word_segments" as the turns take it.
struct Woord {
  QString tekst;
  std::optional<qint64> start;
  std::optional<qint64> eind;
  std::optional<double> score;
};

}  // namespace

void importWhisperxJson(TranscriptDocument& doel, const QString& fnJSON, const ImportOptions& options) {
  const QString fnXML = options.fnXML.isEmpty() ? xmlNameForImport(fnJSON) : options.fnXML;
  const QByteArray data = importSupport::readWholeFile(fnJSON, SIMDJSON_PADDING);
  const QByteArrayView json = importSupport::withoutBom(data);
  const JsonBestand bestand(fnJSON, json, data.size() - json.size());

  dom::parser parser;
  dom::element root;
  // The read left SIMDJSON_PADDING bytes after the text, so no copy is needed.
  if (const error_code fout = parser.parse(json.data(), size_t(json.size()), false).get(root))
    bestand.geenJson(fout);
  dom::object object;
  dom::element lijst;
  if (root.get_object().get(object) || object["word_segments"].get(lijst))
    throw FormatError(QStringLiteral("'%1' has no \"word_segments\": not a WhisperX JSON result").arg(fnJSON));
  dom::array segmenten;
  if (lijst.get_array().get(segmenten)) bestand.fout(-1, QStringLiteral("\"word_segments\" is not a list"));

  TranscriptDocument nieuw;
  importSupport::startDocument(nieuw, fnJSON, fnXML);
  // The recording's language, where the recognizer names it.
  std::string_view taal;
  if (!object["language"].get_string().get(taal) && !taal.empty()) nieuw.dialogue().setLanguage(uitUtf8(taal));

  std::optional<SegmentSprekers> segmentSprekers;
  if (options.useSpeakers) segmentSprekers.emplace(bestand, object, segmenten.size());

  QString tekst;
  std::optional<qint64> start;
  std::optional<qint64> eind;
  std::vector<Woord> woorden;  // the turn's words, kept for keepWords
  QString spreker = QStringLiteral("A");
  qint64 vorigeEind = 0;
  // A turn runs from its first timed word to its last; a turn without any timed word
  // sits at the end of the turn before it.
  const auto sluitTurn = [&] {
    const qint64 s = start.value_or(std::min(vorigeEind, eind.value_or(vorigeEind)));
    const qint64 e = eind.value_or(s);
    const XmlTurn turn = importSupport::makeFullTurn(nieuw, spreker, tekst, s, e);
    qint32 nr = 0;
    for (const Woord& w : woorden)
      if (w.start) importSupport::addWord(turn, ++nr, w.tekst, *w.start, w.eind.value_or(*w.start), w.score);
    vorigeEind = e;
    tekst.clear();
    start.reset();
    eind.reset();
    woorden.clear();
  };

  // With useSpeakers: the labels in order of appearance, and whether the file has any.
  QStringList labels;
  QSet<QString> bekend;
  bool heeftSpreker = false;
  int ongelabeld = 0;  // turns closed before the first label

  qint64 index = 0;
  for (dom::element item : segmenten) {
    dom::object segment;
    if (item.get_object().get(segment)) bestand.fout(index, QStringLiteral("not an object"));
    dom::element woordWaarde;
    if (!segment["word"].get(woordWaarde)) {
      std::string_view woord;
      if (woordWaarde.get_string().get(woord)) bestand.fout(index, QStringLiteral("\"word\" is not a text"));
      const std::optional<qint64> s = leesTijd(bestand, segment, "start", index);
      const std::optional<qint64> e = leesTijd(bestand, segment, "end", index);
      if (segmentSprekers) {
        // A word without a label keeps the speaker before it.
        std::optional<QString> label = leesSpreker(bestand, segment, index);
        if (!label) label = segmentSprekers->van(size_t(index), s);
        if (label && (!heeftSpreker || *label != spreker)) {
          if (heeftSpreker && !tekst.isEmpty()) sluitTurn();
          spreker = *label;
          // Words before the first label belong to the first speaker.
          if (!heeftSpreker)
            for (int i = 0; i < ongelabeld; ++i) nieuw.dialogue().turn(i).setSpeakerId(spreker);
          heeftSpreker = true;
          if (!bekend.contains(spreker)) {
            bekend.insert(spreker);
            labels.append(spreker);
          }
        }
      }
      const QString w = uitUtf8(woord);
      importSupport::appendWord(tekst, w);
      if (options.keepWords) {
        double score = 0;
        const bool metScore = !segment["score"].get_double().get(score);
        if (metScore && !(score >= -1e6 && score <= 1e6))
          bestand.fout(index, QStringLiteral("\"score\" is out of range: %1").arg(score));
        woorden.push_back({trimText(w), s, e, metScore ? std::optional<double>(score) : std::nullopt});
      }
      if (!start) start = s;
      if (e) eind = e;
      if (tekst.size() > options.charLengte) {
        sluitTurn();
        // Without the recognizer's speakers the made-up ones alternate.
        if (!heeftSpreker) {
          spreker = importSupport::nextSpeaker(spreker);
          ++ongelabeld;
        }
      }
    }
    ++index;
  }
  if (!tekst.isEmpty()) sluitTurn();
  if (heeftSpreker) importSupport::addSpeakers(nieuw, labels);

  importSupport::saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
}
