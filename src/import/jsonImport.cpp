// SPDX-License-Identifier: GPL-3.0-or-later
// Whisper-family JSON result -> transcript. The shape is told by its members:
//   "word_segments"            WhisperX, aligned: every word with its times
//   "transcription"            whisper.cpp (-oj): segments with "offsets" in ms
//   "segments"                 openai-whisper, faster-whisper / whisper-ctranslate2 and
//                              WhisperX without alignment: segments with their times and
//                              text, their words (if any) under "words"; whisper-timestamped
//                              names a word's text "text" where the others say "word"
// Words with times are strung into turns of a little more than charLengte characters;
// a segment without words is taken whole, with its times. Speakers alternate "A" and
// "B"; with useSpeakers a new turn at every change of the recognizer's speaker (of the
// word, else of its segment), named by it.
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

// Where a value sits, for a message: the root's member, its item, and a word of that
// item's "words" (-1: not that deep).
struct Place {
  const char* member;
  qint64 item = -1;
  qint64 word = -1;
};

class JsonBestand {
 public:
  JsonBestand(const QString& naam, QByteArrayView json, qsizetype bom) : naam_(naam), json_(json), bom_(bom) {}

  const QString& naam() const { return naam_; }

  // "'talk.json', line 3 (offset 57): " for an offset into the JSON text.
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

  // A fault in the value at p.
  [[noreturn]] void fout(const Place& p, const QString& wat) const {
    const qsizetype offset = offsetVan(p);
    QString waar = offset >= 0 ? plaats(offset) : QStringLiteral("'%1': ").arg(naam_);
    if (p.item >= 0) {
      const bool wordSegment = std::string_view(p.member) == "word_segments";
      waar += QStringLiteral("%1 %2: ").arg(wordSegment ? QStringLiteral("word segment") : QStringLiteral("segment"))
                  .arg(p.item + 1);
    }
    if (p.word >= 0) waar += QStringLiteral("word %1: ").arg(p.word + 1);
    throw FormatError(waar + wat);
  }

 private:
  // The offset is only wanted for a message, so the DOM parse keeps no positions and the
  // failing value is found again with the on-demand parser (the file is valid JSON here).
  qsizetype offsetVan(const Place& p) const {
    ondemand::parser parser;
    ondemand::document doc;
    if (parser.iterate(json_.data(), size_t(json_.size()), size_t(json_.size()) + SIMDJSON_PADDING).get(doc))
      return -1;
    ondemand::object root;
    ondemand::value lijst;
    if (doc.get_object().get(root) || root.find_field_unordered(p.member).get(lijst)) return -1;
    if (p.item < 0) return tokenOffset(lijst);
    ondemand::value item;
    if (!itemVan(lijst, p.item, item)) return -1;
    if (p.word < 0) return tokenOffset(item);
    ondemand::object segment;
    ondemand::value woorden;
    ondemand::value woord;
    if (item.get_object().get(segment) || segment.find_field_unordered("words").get(woorden) ||
        !itemVan(woorden, p.word, woord))
      return -1;
    return tokenOffset(woord);
  }
  static bool itemVan(ondemand::value& lijst, qint64 index, ondemand::value& uit) {
    ondemand::array items;
    if (lijst.get_array().get(items)) return false;
    qint64 i = 0;
    for (auto item : items) {
      if (item.get(uit)) return false;
      if (i++ == index) return true;
    }
    return false;
  }
  qsizetype tokenOffset(ondemand::value& v) const { return v.raw_json_token().data() - json_.data(); }

  QString naam_;
  QByteArrayView json_;
  qsizetype bom_;
};

// A time in ms (the member in seconds, or in ms with inMs); none when the member is
// absent or null (WhisperX leaves the times out of words it could not align).
std::optional<qint64> leesTijd(const JsonBestand& bestand, dom::object object, const char* naam, const Place& p,
                               bool inMs = false) {
  dom::element waarde;
  if (object[naam].get(waarde) || waarde.is_null()) return std::nullopt;
  double getal = 0;
  if (waarde.get_double().get(getal))
    bestand.fout(p, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(naam)));
  try {
    const qint64 ms = roundHalfEven(inMs ? getal : getal * 1000.0);
    msTo32(ms);
    if (ms < 0) bestand.fout(p, QStringLiteral("\"%1\" is negative: %2").arg(QLatin1String(naam)).arg(getal));
    return ms;
  } catch (const ConversionError& e) {
    bestand.fout(p, e.message());
  }
}

// A speaker label: none when the member is absent, null or empty.
std::optional<QString> leesSpreker(const JsonBestand& bestand, dom::object object, const Place& p) {
  dom::element waarde;
  if (object["speaker"].get(waarde) || waarde.is_null()) return std::nullopt;
  std::string_view label;
  if (waarde.get_string().get(label)) bestand.fout(p, QStringLiteral("\"speaker\" is not a text"));
  if (label.empty()) return std::nullopt;
  return uitUtf8(label);
}

// A text member; none when it is absent.
std::optional<std::string_view> readText(const JsonBestand& bestand, dom::object object, const char* naam,
                                          const Place& p) {
  dom::element waarde;
  if (object[naam].get(waarde)) return std::nullopt;
  std::string_view tekst;
  if (waarde.get_string().get(tekst)) bestand.fout(p, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(naam)));
  return tekst;
}

// The recognizer's score of a word (WhisperX "score", Whisper "probability",
// whisper-timestamped "confidence"), from 0 to 1.
std::optional<double> readScore(const JsonBestand& bestand, dom::object object, const Place& p) {
  for (const char* naam : {"score", "probability", "confidence"}) {
    double score = 0;
    if (object[naam].get_double().get(score)) continue;
    if (!(score >= -1e6 && score <= 1e6))
      bestand.fout(p, QStringLiteral("\"%1\" is out of range: %2").arg(QLatin1String(naam)).arg(score));
    return score;
  }
  return std::nullopt;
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
      s.spreker = leesSpreker(bestand, segment, Place{"segments", qint64(segmenten_.size()), -1});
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

// A word kept for keepWords.
struct Woord {
  QString tekst;
  std::optional<qint64> start;
  std::optional<qint64> eind;
  std::optional<double> score;
};

// Strings words and segments into turns.
class TurnBuilder {
 public:
  TurnBuilder(TranscriptDocument& nieuw, const ImportOptions& options) : nieuw_(nieuw), options_(options) {}

  // A word (kept with keepWords when it has a start) or a whole segment; the speaker
  // counts only with useSpeakers.
  void add(std::string_view textUtf8, std::optional<qint64> s, std::optional<qint64> e,
               std::optional<double> score, const std::optional<QString>& label, bool isWord) {
    if (options_.useSpeakers && label && (!heeftSpreker_ || *label != spreker_)) {
      if (heeftSpreker_ && !tekst_.isEmpty()) closeTurn();
      spreker_ = *label;
      // Words before the first label belong to the first speaker.
      if (!heeftSpreker_)
        for (int i = 0; i < ongelabeld_; ++i) nieuw_.dialogue().turn(i).setSpeakerId(spreker_);
      heeftSpreker_ = true;
      if (!bekend_.contains(spreker_)) {
        bekend_.insert(spreker_);
        labels_.append(spreker_);
      }
    }
    const QString w = uitUtf8(textUtf8);
    importSupport::appendWord(tekst_, w);
    if (options_.keepWords && isWord) woorden_.push_back({trimText(w), s, e, score});
    if (!start_) start_ = s;
    if (e) eind_ = e;
    if (tekst_.size() > options_.charLengte) {
      closeTurn();
      // Without the recognizer's speakers the made-up ones alternate.
      if (!heeftSpreker_) {
        spreker_ = importSupport::nextSpeaker(spreker_);
        ++ongelabeld_;
      }
    }
  }

  void finish() {
    if (!tekst_.isEmpty()) closeTurn();
    if (heeftSpreker_) importSupport::addSpeakers(nieuw_, labels_);
  }

 private:
  // A turn runs from its first timed word to its last, and never ends before it starts;
  // a turn without any timed word sits at the end of the turn before it.
  void closeTurn() {
    const qint64 s = start_.value_or(std::min(vorigeEind_, eind_.value_or(vorigeEind_)));
    const qint64 e = std::max(eind_.value_or(s), s);
    const XmlTurn turn = importSupport::makeFullTurn(nieuw_, spreker_, tekst_, s, e);
    qint32 nr = 0;
    for (const Woord& w : woorden_)
      if (w.start) importSupport::addWord(turn, ++nr, w.tekst, *w.start, w.eind.value_or(*w.start), w.score);
    vorigeEind_ = e;
    tekst_.clear();
    start_.reset();
    eind_.reset();
    woorden_.clear();
  }

  TranscriptDocument& nieuw_;
  const ImportOptions& options_;
  QString tekst_;
  std::optional<qint64> start_;
  std::optional<qint64> eind_;
  std::vector<Woord> woorden_;  // the turn's words, kept for keepWords
  QString spreker_ = QStringLiteral("A");
  qint64 vorigeEind_ = 0;
  // With useSpeakers: the labels in order of appearance, and whether the file has any.
  QStringList labels_;
  QSet<QString> bekend_;
  bool heeftSpreker_ = false;
  int ongelabeld_ = 0;  // turns closed before the first label
};

// WhisperX aligned: the words of "word_segments", their speakers from "segments" where
// they carry none.
void readWordSegments(const JsonBestand& bestand, dom::object root, dom::array lijst, TurnBuilder& builder,
                        const ImportOptions& options) {
  std::optional<SegmentSprekers> segmentSprekers;
  if (options.useSpeakers) segmentSprekers.emplace(bestand, root, lijst.size());
  qint64 index = 0;
  for (dom::element item : lijst) {
    const Place p{"word_segments", index, -1};
    dom::object woord;
    if (item.get_object().get(woord)) bestand.fout(p, QStringLiteral("not an object"));
    if (const std::optional<std::string_view> tekst = readText(bestand, woord, "word", p)) {
      const std::optional<qint64> s = leesTijd(bestand, woord, "start", p);
      const std::optional<qint64> e = leesTijd(bestand, woord, "end", p);
      std::optional<QString> label;
      if (segmentSprekers) {
        label = leesSpreker(bestand, woord, p);
        if (!label) label = segmentSprekers->van(size_t(index), s);
      }
      const std::optional<double> score = options.keepWords ? readScore(bestand, woord, p) : std::nullopt;
      builder.add(*tekst, s, e, score, label, true);
    }
    ++index;
  }
}

// What the segments of a "segments" or "transcription" list hold.
struct Shape {
  bool words = false;      // words with times
  bool wordText = false;   // a word's text under "text" (whisper-timestamped)
  bool wordsNull = false;  // "words": null (faster-whisper without word times)
  bool tokens = false;     // "tokens" (Whisper's own writers; WhisperX leaves them out)
  bool speakers = false;   // a speaker per segment
};

Shape shapeOf(dom::array segmenten) {
  Shape v;
  for (dom::element item : segmenten) {
    dom::object segment;
    if (item.get_object().get(segment)) continue;
    dom::element waarde;
    if (!segment["tokens"].get(waarde)) v.tokens = true;
    if (!segment["speaker"].get(waarde) && !waarde.is_null()) v.speakers = true;
    if (!segment["words"].get(waarde)) {
      dom::array woorden;
      if (waarde.is_null()) {
        v.wordsNull = true;
      } else if (!waarde.get_array().get(woorden) && woorden.size() > 0) {
        v.words = true;
        dom::object eerste;
        dom::element w;
        if (!woorden.at(0).get_object().get(eerste) && eerste["word"].get(w) && !eerste["text"].get(w))
          v.wordText = true;
      }
    }
  }
  return v;
}

QString shapeName(const Shape& v) {
  const QString times = v.words ? QStringLiteral(" with word times") : QStringLiteral(" without word times");
  if (v.wordText) return QStringLiteral("whisper-timestamped JSON") + times;
  if (v.wordsNull || (v.tokens && v.speakers))
    return QStringLiteral("faster-whisper JSON") + (v.speakers ? QStringLiteral(" with speakers,") : QString()) + times;
  if (v.tokens) return QStringLiteral("Whisper JSON") + times;
  return v.words ? QStringLiteral("WhisperX JSON with word times") : QStringLiteral("WhisperX JSON without alignment");
}

// Segments: their words where they have any, else their text with their times
// (whisper.cpp: "offsets" in ms).
void readSegments(const JsonBestand& bestand, dom::array segmenten, const char* lid, TurnBuilder& builder,
                   const ImportOptions& options) {
  const bool whisperCpp = std::string_view(lid) == "transcription";
  qint64 index = 0;
  for (dom::element item : segmenten) {
    const Place p{lid, index, -1};
    dom::object segment;
    if (item.get_object().get(segment)) bestand.fout(p, QStringLiteral("not an object"));
    const std::optional<QString> segmentSpeaker =
        options.useSpeakers ? leesSpreker(bestand, segment, p) : std::nullopt;
    dom::element waarde;
    dom::array woorden;
    bool hasWords = false;
    if (!segment["words"].get(waarde) && !waarde.is_null()) {
      if (waarde.get_array().get(woorden)) bestand.fout(p, QStringLiteral("\"words\" is not a list"));
      hasWords = woorden.size() > 0;
    }
    if (hasWords) {
      qint64 w = 0;
      for (dom::element wordItem : woorden) {
        const Place pw{lid, index, w++};
        dom::object woord;
        if (wordItem.get_object().get(woord)) bestand.fout(pw, QStringLiteral("not an object"));
        std::optional<std::string_view> tekst = readText(bestand, woord, "word", pw);
        if (!tekst) tekst = readText(bestand, woord, "text", pw);
        if (!tekst) continue;
        std::optional<QString> label = options.useSpeakers ? leesSpreker(bestand, woord, pw) : std::nullopt;
        if (!label) label = segmentSpeaker;
        const std::optional<double> score = options.keepWords ? readScore(bestand, woord, pw) : std::nullopt;
        builder.add(*tekst, leesTijd(bestand, woord, "start", pw), leesTijd(bestand, woord, "end", pw), score,
                       label, true);
      }
    } else {
      const std::string_view tekst = readText(bestand, segment, "text", p).value_or(std::string_view());
      std::optional<qint64> s;
      std::optional<qint64> e;
      if (whisperCpp) {
        dom::object offsets;
        if (!segment["offsets"].get(waarde)) {
          if (waarde.get_object().get(offsets)) bestand.fout(p, QStringLiteral("\"offsets\" is not an object"));
          s = leesTijd(bestand, offsets, "from", p, true);
          e = leesTijd(bestand, offsets, "to", p, true);
        }
      } else {
        s = leesTijd(bestand, segment, "start", p);
        e = leesTijd(bestand, segment, "end", p);
      }
      builder.add(tekst, s, e, std::nullopt, segmentSpeaker, false);
    }
    ++index;
  }
}

}  // namespace

QString importWhisperJson(TranscriptDocument& doel, const QString& fnJSON, const ImportOptions& options) {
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
  const char* lid = nullptr;
  dom::element lijstWaarde;
  if (!root.get_object().get(object))
    for (const char* naam : {"word_segments", "transcription", "segments"})
      if (!object[naam].get(lijstWaarde)) {
        lid = naam;
        break;
      }
  if (!lid)
    throw FormatError(QStringLiteral("'%1' has no \"segments\", \"word_segments\" or \"transcription\": not a "
                                     "recognizer's JSON result (Whisper, WhisperX, faster-whisper, "
                                     "whisper-timestamped, whisper.cpp)")
                          .arg(fnJSON));
  dom::array lijst;
  if (lijstWaarde.get_array().get(lijst))
    bestand.fout(Place{lid, -1, -1}, QStringLiteral("\"%1\" is not a list").arg(QLatin1String(lid)));

  TranscriptDocument nieuw;
  importSupport::startDocument(nieuw, fnJSON, fnXML);
  // The recording's language, where the recognizer names it (whisper.cpp under "result").
  std::string_view taal;
  if ((!object["language"].get_string().get(taal) || !object.at_pointer("/result/language").get_string().get(taal)) &&
      !taal.empty())
    nieuw.dialogue().setLanguage(uitUtf8(taal));

  TurnBuilder builder(nieuw, options);
  QString found;
  if (std::string_view(lid) == "word_segments") {
    readWordSegments(bestand, object, lijst, builder, options);
    found = QStringLiteral("WhisperX JSON with word times");
  } else {
    const Shape shape = shapeOf(lijst);
    readSegments(bestand, lijst, lid, builder, options);
    found = std::string_view(lid) == "transcription"
                   ? QStringLiteral("whisper.cpp JSON") + (shape.speakers ? QStringLiteral(" with speakers") : QString())
                   : shapeName(shape);
  }
  builder.finish();

  importSupport::saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
  return found;
}
