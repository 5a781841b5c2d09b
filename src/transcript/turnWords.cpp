// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/turnWords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "common/sharedSlice.h"
#include "transcript/timeCode.h"
#include "transcript/xmlRecords.h"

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

// A number from_chars reads whole, or none.
[[gnu::noinline]] bool wholeInt(const char* text, qint32& value) {
  const char* const end = text + std::strlen(text);
  const auto r = std::from_chars(text, end, value);
  return end != text && r.ec == std::errc() && r.ptr == end;
}

// Up to nine digits cannot overflow and are read here, inline; longer ones are read whole.
inline bool plainInt(const char* text, qint32& value) {
  const bool negative = *text == '-';
  const char* const p = text + (negative ? 1 : 0);
  qint32 v = 0;
  int digits = 0;
  for (unsigned d; digits < 9 && (d = unsigned(p[digits]) - '0') < 10; ++digits) v = v * 10 + qint32(d);
  if (digits > 0 && p[digits] == 0) {
    value = negative ? -v : v;
    return true;
  }
  return wholeInt(text, value);
}

// Whether s is the name lit, without a call per compare (most of the words' reading).
template <size_t N>
bool isName(const char* s, const char (&lit)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (s[i] != lit[i]) return false;
  return true;
}

// A word element's times and probability when each is the first attribute of its name and
// a plain number; otherwise the accessors read it, with their trimming and messages.
// Node: pugi::xml_node or its record, xmlrec::Node.
template <class Node>
bool plainTimes(const Node& word, qint32& start, qint32& end, double& probability) {
  const char* s = nullptr;
  const char* e = nullptr;
  const char* p = nullptr;
  for (auto a = word.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    if (!s && isName(name, "startMs"))
      s = a.value();
    else if (!e && isName(name, "endMs"))
      e = a.value();
    else if (!p && isName(name, "prob"))
      p = a.value();
    else
      continue;
    // Later ones of the same names are not what the accessors read.
    if (s && e && p) break;
  }
  qint32 percent = 0;
  if (!s || !e || !plainInt(s, start) || !plainInt(e, end) || (p && !plainInt(p, percent))) return false;
  probability = p ? percent / 100.0 : -1.0;
  return true;
}

// The text of a word element: of its first "text" child, as child("text").text() reads it.
template <class Node>
const char* wordText(const Node& word) {
  for (Node c = word.first_child(); c; c = c.next_sibling())
    if (isName(c.name(), "text")) return c.text().get();
  return "";
}

template <class Node>
Node nextWord(const Node& word) {
  for (Node c = word.next_sibling(); c; c = c.next_sibling())
    if (isName(c.name(), "word")) return c;
  return Node();
}

// In document order, past the list's index: reading a turn's words builds nothing, so
// exports can read every turn without an index entry per word list.
TurnWords wordsOf(const XmlWordList& list) {
  TurnWords words;
  const pugi::xml_node parent = list.node();
  for (pugi::xml_node c = parent ? parent.child(XmlWord::tagName) : pugi::xml_node(); c; c = nextWord(c)) {
    qint32 s = 0;
    qint32 e = 0;
    double p = -1;
    if (plainTimes(c, s, e, p)) {
      words.push_back({QString::fromUtf8(wordText(c)), s, e, p});
      continue;
    }
    const XmlWord w(list.document(), c);
    words.push_back({w.text(), w.startMs(), w.endMs(), w.hasProb() ? w.prob() / 100.0 : -1.0});
  }
  return words;
}

bool sameText(QStringView token, const char* utf8) {
  qsizetype k = 0;
  for (; k < token.size(); ++k) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    if (c == 0 || c >= 0x80) break;
    if (token[k].unicode() != c) return false;
  }
  if (k == token.size()) return utf8[k] == 0;
  return QAnyStringView::equal(token.mid(k), QUtf8StringView(utf8 + k));
}

// The words of the word elements from firstWord on when each is the next token of text as
// written (as a string sharing text's block); empty when one is not. Cut to a turn's times
// [first, last], starts in order, as timeWords cuts heard words; else as stored.
enum class Cut { ToTurn, None };

template <class Node>
std::optional<TurnWords> wordsAsWritten(const Node& firstWord, const QString& text, Cut cut,
                                        std::optional<qint64> first = {}, std::optional<qint64> last = {}) {
  const auto inTurn = [&](qint64 ms) {
    return std::min(std::max(ms, first.value_or(ms)), last.value_or(ms));
  };
  TurnWords words;
  // A token a blank, at most: room for every word without a second allocation.
  words.reserve(std::count(text.cbegin(), text.cend(), QLatin1Char(' ')) + 1);
  TextTokenCursor tokens(text);
  TextToken token;
  qint64 lastStart = std::numeric_limits<qint64>::min();
  for (Node c = firstWord; c; c = nextWord(c)) {
    qint32 s = 0;
    qint32 e = 0;
    double p = -1;
    if (!tokens.next(token) || !token.spoken || !plainTimes(c, s, e, p)) return std::nullopt;
    const QStringView written = QStringView(text).mid(token.begin, token.length);
    if (!sameText(written, wordText(c))) return std::nullopt;
    QString w = sharedSlice(text, token.begin, token.length);
    if (cut == Cut::None) {
      words.push_back({std::move(w), s, e, p});
      continue;
    }
    const qint64 start = inTurn(std::max<qint64>(s, lastStart));
    words.push_back({std::move(w), start, inTurn(std::max<qint64>(e, start)), p});
    lastStart = start;
  }
  if (tokens.next(token)) return std::nullopt;
  return words;
}

// The first word element of a turn's recognition or transcription; null without one.
pugi::xml_node firstWordOf(const XmlTurn& turn, const char* part) {
  const pugi::xml_node turnNode = turn.node();
  const pugi::xml_node list = turnNode ? xmlrec::child(turnNode, part) : pugi::xml_node();
  return list ? xmlrec::child(list, XmlWord::tagName) : pugi::xml_node();
}

// wordsAsWritten through the records where they are readable.
template <class... Args>
std::optional<TurnWords> readWordsAsWritten(const pugi::xml_node& firstWord, const Args&... args) {
  if (xmlrec::recordsReadable()) return wordsAsWritten(xmlrec::Node(firstWord), args...);
  return wordsAsWritten(firstWord, args...);
}

// A turn nobody corrected: every token of text is the heard word at its place as written.
// Its words are then the heard ones, cut to the turn as timeWords cuts them, read straight
// from the word elements (most turns of a transcript, so exports stay fast). Empty: not such a turn.
std::optional<TurnWords> wordsAsHeard(const XmlTurn& turn, const QString& text) {
  const pugi::xml_node firstWord = firstWordOf(turn, "recognition");
  // Without heard words the turn's times are not read here either.
  if (!firstWord) return std::nullopt;
  std::optional<qint64> first;
  std::optional<qint64> last;
  if (const std::optional<std::pair<qint32, qint32>> times = turnTimes(turn)) {
    first = times->first;
    last = std::max<qint64>(times->first, times->second);
  }
  return readWordsAsWritten(firstWord, text, Cut::ToTurn, first, last);
}
}  // namespace

// Odd numbers are left to the accessors, with their trimming and messages.
std::optional<std::pair<qint32, qint32>> turnTimes(const XmlTurn& turn) {
  const char* s = nullptr;
  const char* e = nullptr;
  for (pugi::xml_attribute a = turn.node().first_attribute(); a && !(s && e); a = a.next_attribute()) {
    const char* name = a.name();
    if (!s && isName(name, "startTime"))
      s = a.value();
    else if (!e && isName(name, "endTime"))
      e = a.value();
  }
  if (!s || !e) return std::nullopt;
  qint32 start = 0;
  qint32 end = 0;
  if (plainInt(s, start) && plainInt(e, end)) return std::pair(start, end);
  return std::pair(turn.startTime(), turn.endTime());
}

QVector<TimedWord> heardWords(const XmlTurn& turn) {
  return asHeard(wordsOf(turn.recognition().word()));
}

TurnWords storedWords(const XmlTurn& turn) {
  return wordsOf(turn.transcription().word());
}

bool wordsFitText(const TurnWords& words, const QString& text) {
  TextTokenCursor cursor(text);
  qsizetype i = 0;
  for (TextToken t; cursor.next(t);) {
    if (!t.spoken) continue;
    if (i == words.size() || QStringView(text).mid(t.begin, t.length) != words[i].text) return false;
    ++i;
  }
  return i == words.size();
}

TurnWords timedWords(const QString& text, const QVector<TimedWord>& heard, const XmlTurn& turn,
                     const EnergyEnvelope* envelope) {
  TurnWords words;
  for (const TimedWordSpan& s : timeWords(text, heard, timingOf(turn, envelope)))
    if (s.spoken)
      words.push_back({text.mid(s.begin, s.length), s.startMs, s.endMs, s.heard ? s.probability : -1.0});
  return words;
}

QVector<TimedWord> referenceWords(const XmlTurn& turn) {
  QVector<TimedWord> heard = heardWords(turn);
  return heard.isEmpty() ? asHeard(storedWords(turn)) : heard;
}

TurnWords retimedWords(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope) {
  if (std::optional<TurnWords> words = wordsAsHeard(turn, text)) return *std::move(words);
  const QVector<TimedWord> heard = referenceWords(turn);
  if (heard.isEmpty() && !turn.hasTimes()) return {};
  return timedWords(text, heard, turn, envelope);
}

TurnWords transcriptionWords(const XmlTurn& turn, const EnergyEnvelope* envelope) {
  return transcriptionWords(turn, turn.transcription().utterance(), envelope);
}

bool hasWordElements(const XmlTurn& turn) {
  return firstWordOf(turn, "transcription") || firstWordOf(turn, "recognition");
}

TurnWords transcriptionWords(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope) {
  // No words stored (most turns of an import without word times) fit only a text without
  // words, which times to none as well.
  if (const pugi::xml_node firstStored = firstWordOf(turn, "transcription")) {
    // Stored words of the text as written (a saved file's turns): read in one walk.
    if (std::optional<TurnWords> words = readWordsAsWritten(firstStored, text, Cut::None)) return *std::move(words);
    TurnWords stored = storedWords(turn);
    if (wordsFitText(stored, text)) return stored;
  }
  return retimedWords(turn, text, envelope);
}

TurnWords wordsToStore(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope) {
  if (std::optional<TurnWords> words = wordsAsHeard(turn, text)) return *std::move(words);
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
