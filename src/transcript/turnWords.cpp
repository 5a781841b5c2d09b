#include "transcript/turnWords.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "transcript/timeCode.h"

namespace {
TurnTiming timingOf(const XmlTurn& turn, const EnergyEnvelope* envelope) {
  TurnTiming timing;
  if (turn.hasTimes()) {
    timing.startMs = turn.startTime();
    timing.endMs = turn.endTime();
  }
  timing.envelope = envelope;
  return timing;
}

QVector<TimedWord> asHeard(const TurnWords& words) {
  QVector<TimedWord> heard;
  heard.reserve(words.size());
  for (const TurnWord& w : words) heard.push_back({w.text, w.startMs, w.endMs, w.probability});
  return heard;
}

// In document order, past the list's index: reading a turn's words builds nothing, so
// exports can read every turn without an index entry per word list.
bool plainInt(const char* text, qint32& value) {
  const char* const end = text + std::strlen(text);
  const auto r = std::from_chars(text, end, value);
  return end != text && r.ec == std::errc() && r.ptr == end;
}

TurnWords wordsOf(const XmlWordList& list) {
  TurnWords words;
  const pugi::xml_node parent = list.node();
  for (pugi::xml_node c = parent ? parent.child(XmlWord::tagName) : pugi::xml_node(); c;
       c = c.next_sibling(XmlWord::tagName)) {
    // One pass over the attributes (each the first of its name, as the accessors take
    // them); a value they would trim or refuse goes their way, with their message.
    const char* start = nullptr;
    const char* end = nullptr;
    const char* prob = nullptr;
    for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
      const char* name = a.name();
      if (!start && std::strcmp(name, "startMs") == 0) start = a.value();
      else if (!end && std::strcmp(name, "endMs") == 0) end = a.value();
      else if (!prob && std::strcmp(name, "prob") == 0) prob = a.value();
    }
    qint32 s = 0;
    qint32 e = 0;
    qint32 p = 0;
    if (start && end && plainInt(start, s) && plainInt(end, e) && (!prob || plainInt(prob, p))) {
      words.push_back({QString::fromUtf8(c.child("text").text().get()), s, e, prob ? p / 100.0 : -1.0});
      continue;
    }
    const XmlWord w(list.document(), c);
    words.push_back({w.text(), w.startMs(), w.endMs(), w.hasProb() ? w.prob() / 100.0 : -1.0});
  }
  return words;
}
}  // namespace

QVector<TimedWord> heardWords(const XmlTurn& turn) {
  return asHeard(wordsOf(turn.recognition().word()));
}

TurnWords storedWords(const XmlTurn& turn) {
  return wordsOf(turn.transcription().word());
}

bool wordsFitText(const TurnWords& words, const QString& text) {
  const QStringList tokens = spokenTokens(text);
  if (tokens.size() != words.size()) return false;
  for (qsizetype i = 0; i < tokens.size(); ++i)
    if (tokens[i] != words[i].text) return false;
  return true;
}

TurnWords timedWords(const QString& text, const QVector<TimedWord>& heard, const XmlTurn& turn,
                     const EnergyEnvelope* envelope) {
  TurnWords words;
  for (const TimedWordSpan& s : timeWords(text, heard, timingOf(turn, envelope)))
    if (s.spoken) words.push_back({text.mid(s.begin, s.length), s.startMs, s.endMs, s.heard ? s.probability : -1.0});
  return words;
}

QVector<TimedWord> referenceWords(const XmlTurn& turn) {
  QVector<TimedWord> heard = heardWords(turn);
  return heard.isEmpty() ? asHeard(storedWords(turn)) : heard;
}

TurnWords retimedWords(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope) {
  const QVector<TimedWord> heard = referenceWords(turn);
  if (heard.isEmpty() && !turn.hasTimes()) return {};
  return timedWords(text, heard, turn, envelope);
}

TurnWords transcriptionWords(const XmlTurn& turn, const EnergyEnvelope* envelope) {
  const QString text = turn.transcription().utterance();
  TurnWords stored = storedWords(turn);
  // No words stored (most turns of an import without word times) fit only a text without
  // words, which times to none as well.
  if (!stored.isEmpty() && wordsFitText(stored, text)) return stored;
  return retimedWords(turn, text, envelope);
}

TurnWords wordsToStore(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope) {
  const QVector<TimedWord> heard = referenceWords(turn);
  if (heard.isEmpty()) return {};
  return timedWords(text, heard, turn, envelope);
}

void writeTranscriptionWords(const XmlTurn& turn, const TurnWords& words) {
  const XmlWordList list = turn.transcription().word();
  list.clear();
  for (qsizetype i = 0; i < words.size(); ++i) {
    const TurnWord& w = words[i];
    const XmlWord e = list.add();
    e.setNr(qint32(i));
    e.setStartMs(msTo32(w.startMs));
    e.setEndMs(msTo32(w.endMs));
    if (w.probability >= 0) e.setProb(msTo32(std::lround(w.probability * 100.0)));
    e.setText(w.text);
  }
}

bool refreshTranscriptionWords(const XmlTurn& turn, const EnergyEnvelope* envelope) {
  const QString text = turn.transcription().utterance();
  if (wordsFitText(storedWords(turn), text)) return false;
  const TurnWords words = wordsToStore(turn, text, envelope);
  if (words.isEmpty() && turn.transcription().word().count() == 0) return false;
  writeTranscriptionWords(turn, words);
  return true;
}
