// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/speakerTiers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/sharedSlice.h"
#include "common/trim.h"
#include "common/twoCores.h"
#include "transcript/speakerText.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"
#include "transcript/xmlRecords.h"

namespace {
bool fitsXml(char16_t c) {
  return c >= 0x20 ? c < 0xFFFE : c == '\t' || c == '\n';
}

// Whether tierText has nothing to mend in v but perhaps blanks at its ends.
bool fitsTier(QStringView v) {
  for (const QChar c : v) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0xD800) continue;  // nearly every character: no question
    if (!fitsXml(u) || QChar::isSurrogate(u)) return false;
  }
  return true;
}

// Line breaks as LF, blanks for what XML cannot hold (control characters, U+FFFE, U+FFFF
// and halves of surrogate pairs without their other half), trimmed.
QString tierText(const QString& raw) {
  if (fitsTier(raw)) return trimText(raw);
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char16_t c = raw[i].unicode();
    if (c == '\r') {
      out += QLatin1Char('\n');
      if (i + 1 < raw.size() && raw[i + 1] == QLatin1Char('\n')) ++i;
    } else if (QChar::isHighSurrogate(c) && i + 1 < raw.size() && raw[i + 1].isLowSurrogate()) {
      out += raw[i];
      out += raw[++i];
    } else {
      out += fitsXml(c) && !QChar::isSurrogate(c) ? QChar(c) : QLatin1Char(' ');
    }
  }
  return trimText(out);
}

// A turn with its words, before the turns of its speaker are mended into a tier.
struct TimedTurn {
  TierSpan span;
  TurnWords words;  // as timed: their texts made fit for XML when they join a tier
  // Whether the words are already as a tier holds them: tokens (no blanks) of a text
  // fitsTier found nothing to mend in.
  bool wordsFit = false;
};

struct ReadTurn {
  std::optional<TimedTurn> turn;  // none for a turn without text
  size_t speaker = 0;             // in its piece's speaker ids
  std::exception_ptr fault;
};

// The speakerIds of a piece of turns as the tree holds them, each once: made strings only
// after the turns are read (a string each, on two cores, would wait on the heap).
struct PieceSpeakers {
  std::vector<const char*> ids;
  size_t of(const char* id) {
    for (size_t k = 0; k < ids.size(); ++k)
      if (std::strcmp(ids[k], id) == 0) return k;
    ids.push_back(id);
    return ids.size() - 1;
  }
};

// The transcription texts of turns[begin, end), sharing one block: a string each, on two
// cores, would wait on the heap.
std::vector<QString> utterancesOf(const std::vector<XmlTurn>& turns, size_t begin, size_t end) {
  std::vector<const char*> utf8(end - begin);
  qsizetype bytes = 0;
  for (size_t i = begin; i < end; ++i) {
    const pugi::xml_node node = turns[i].node();
    utf8[i - begin] = xmlrec::childText(xmlrec::child(node, "transcription"), "utterance");
    bytes += qsizetype(std::strlen(utf8[i - begin]));
  }
  // No more UTF-16 units than UTF-8 bytes: the block is made once and filled in place.
  QString block(bytes, Qt::Uninitialized);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  std::vector<qsizetype> starts(end - begin + 1);
  QChar* at = block.data();
  for (size_t k = 0; k < utf8.size(); ++k) {
    starts[k] = at - block.constData();
    at = decoder.appendToBuffer(at, QByteArrayView(utf8[k]));
  }
  starts.back() = at - block.constData();
  block.truncate(starts.back());
  std::vector<QString> texts(utf8.size());
  for (size_t k = 0; k < texts.size(); ++k)
    texts[k] = sharedSlice(block, starts[k], starts[k + 1] - starts[k]);
  return texts;
}

// A turn's text, times and words, or none for a turn without text. utterance: its
// transcription's text.
ReadTurn readTurn(const XmlTurn& turn, int index, const QString& utterance, PieceSpeakers& speakers) {
  const bool fits = fitsTier(utterance);
  QString text = fits ? trimText(utterance) : tierText(utterance);
  if (text.isEmpty()) return {};
  const std::optional<std::pair<qint32, qint32>> times = turnTimes(turn);
  if (!times)
    throw ConversionError(QStringLiteral("Turn %1 has no start or end time: ELAN and Praat place every "
                                         "annotation in time; give it its times or delete it")
                              .arg(index + 1));
  TimedTurn t{{times->first, times->second, std::move(text)}, {}, fits};
  if (hasWordElements(turn)) t.words = transcriptionWords(turn, utterance, nullptr);
  return {std::move(t), speakers.of(turn.node().attribute("speakerId").value()), {}};
}

// Turns of one speaker in time order, none overlapping, each at least 1 ms: mended in
// place, those that joined an earlier one left out.
std::vector<TimedTurn*> mendTurns(std::vector<TimedTurn*> turns) {
  const auto byStart = [](const TimedTurn* a, const TimedTurn* b) {
    return a->span.startMs < b->span.startMs;
  };
  if (!std::is_sorted(turns.begin(), turns.end(), byStart))
    std::stable_sort(turns.begin(), turns.end(), byStart);
  std::vector<TimedTurn*> out;
  out.reserve(turns.size());
  for (TimedTurn* t : turns) {
    t->span.endMs = std::max(t->span.endMs, t->span.startMs + 1);
    if (!out.empty() && t->span.startMs < out.back()->span.endMs) {
      TimedTurn& a = *out.back();
      if (t->span.endMs <= a.span.endMs) {
        a.span.text += QLatin1Char(' ') + t->span.text;
        a.words += t->words;
        a.wordsFit = a.wordsFit && t->wordsFit;
        continue;
      }
      const qint64 middle = roundHalfEven((double(a.span.endMs) + double(t->span.startMs)) / 2.0);
      const qint64 cut = std::clamp(middle, a.span.startMs + 1, t->span.endMs - 1);
      a.span.endMs = cut;
      t->span.startMs = cut;
    }
    out.push_back(t);
  }
  return out;
}

// The words of a mended turn, appended to tier: in time order within the turn, none
// overlapping; a word without time of its own joins its neighbour.
void appendWords(QVector<TierSpan>& tier, const TierSpan& turn, TurnWords& timed, bool fit) {
  const auto byStart = [](const TurnWord& a, const TurnWord& b) { return a.startMs < b.startMs; };
  if (!std::is_sorted(timed.cbegin(), timed.cend(), byStart))
    std::stable_sort(timed.begin(), timed.end(), byStart);
  const qsizetype first = tier.size();
  QString waiting;  // words before the first that has time
  qint64 previousEnd = turn.startMs;
  for (TurnWord& timedWord : timed) {
    TierSpan w{timedWord.startMs, timedWord.endMs,
               fit ? std::move(timedWord.text) : tierText(timedWord.text)};
    if (w.text.isEmpty()) continue;
    w.startMs = std::max(w.startMs, previousEnd);
    w.endMs = std::min(w.endMs, turn.endMs);
    if (w.endMs <= w.startMs) {
      if (tier.size() > first)
        tier.last().text += QLatin1Char(' ') + w.text;
      else
        waiting += (waiting.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
      continue;
    }
    if (!waiting.isEmpty()) {
      w.text = waiting + QLatin1Char(' ') + w.text;
      waiting.clear();
    }
    previousEnd = w.endMs;
    tier.push_back(std::move(w));
  }
  // No word had time of its own: together they take the turn.
  if (!waiting.isEmpty()) tier.push_back({turn.startMs, turn.endMs, waiting});
}

// Names unique among the tiers: a speaker's name, else its speaker text, else numbered.
QString uniqueName(QSet<QString>& taken, const QString& name, const QString& fallback) {
  QString candidate = name;
  if (taken.contains(candidate)) candidate = fallback;
  for (int n = 2; taken.contains(candidate); ++n) candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
  taken.insert(candidate);
  return candidate;
}
}  // namespace

SpeakerTiers speakerTiers(const TranscriptDocument& transcript) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  const XmlDialogue dialogue = transcript.dialogue();
  const QHash<QString, QString> names = speakerNamesById(transcript.speakers());
  // By speaker text: "[SP_2 - Piet]", "SP_2 - Piet" and a named "SP_2" are one speaker.
  QHash<QString, size_t> bySpeakerText;
  QHash<QString, size_t> bySpeakerId;  // the few ids thousands of turns repeat
  std::vector<QString> speakerTexts;
  std::vector<std::vector<TimedTurn*>> turnsOf;  // into readTurns

  // Each turn's text and words on two cores (the words are most of the work); in turn
  // order afterwards, so the first turn at fault is the one named.
  const int n = dialogue.count();
  std::vector<XmlTurn> turns;
  turns.reserve(size_t(n));
  for (int i = 0; i < n; ++i) turns.push_back(dialogue.turn(i));
  std::vector<ReadTurn> readTurns(static_cast<size_t>(n));
  constexpr size_t kPiece = 512;
  std::vector<PieceSpeakers> pieceSpeakers((size_t(n) + kPiece - 1) / kPiece);
  onTwoCores(pieceSpeakers.size(), [&](size_t piece) {
    const size_t begin = piece * kPiece;
    const size_t end = std::min(size_t(n), begin + kPiece);
    const std::vector<QString> utterances = utterancesOf(turns, begin, end);
    for (size_t i = begin; i < end; ++i) {
      try {
        readTurns[i] = readTurn(turns[i], int(i), utterances[i - begin], pieceSpeakers[piece]);
      } catch (...) {
        readTurns[i].fault = std::current_exception();
      }
    }
  });

  // A speaker's index by its id, looked up once per piece.
  const auto speakerOf = [&](const char* utf8) {
    const QString id = QString::fromUtf8(utf8);
    auto known = bySpeakerId.constFind(id);
    if (known == bySpeakerId.constEnd()) {
      const QString speakerText = tierText(speakerTextOf(id, names)).simplified();
      auto same = bySpeakerText.constFind(speakerText);
      if (same == bySpeakerText.constEnd()) {
        same = bySpeakerText.insert(speakerText, speakerTexts.size());
        speakerTexts.push_back(speakerText);
        turnsOf.emplace_back();
      }
      known = bySpeakerId.insert(id, *same);
    }
    return *known;
  };
  std::vector<size_t> speakerIndex;
  for (size_t i = 0; i < readTurns.size(); ++i) {
    ReadTurn& r = readTurns[i];
    if (r.fault) std::rethrow_exception(r.fault);
    if (i % kPiece == 0) {
      speakerIndex.clear();
      for (const char* id : pieceSpeakers[i / kPiece].ids) speakerIndex.push_back(speakerOf(id));
    }
    if (r.turn) turnsOf[speakerIndex[r.speaker]].push_back(&*r.turn);
  }

  SpeakerTiers tiers;
  tiers.speakers.resize(speakerTexts.size());
  QSet<QString> taken;
  for (size_t s = 0; s < speakerTexts.size(); ++s) {
    SpeakerTier& tier = tiers.speakers[s];
    tier.name = speakerNameOf(speakerTexts[s]).simplified();
    const QString shown = tier.name.isEmpty() ? QStringLiteral("No speaker") : tier.name;
    tier.id = uniqueName(taken, shown, speakerTexts[s].isEmpty() ? shown : speakerTexts[s]);
    tier.wordsId =
        uniqueName(taken, tier.id + QStringLiteral(" - words"), tier.id + QStringLiteral(" - words"));
  }
  // Each speaker's tiers are mended apart from the others': a speaker a core.
  onTwoCores(speakerTexts.size(), [&](size_t s) {
    SpeakerTier& tier = tiers.speakers[s];
    const std::vector<TimedTurn*> mended = mendTurns(std::move(turnsOf[s]));
    tier.turns.reserve(qsizetype(mended.size()));
    qsizetype words = 0;
    for (const TimedTurn* t : mended) words += t->words.size();
    tier.words.reserve(words);
    for (TimedTurn* t : mended) {
      appendWords(tier.words, t->span, t->words, t->wordsFit);
      tier.turns.push_back(std::move(t->span));
      t->words = TurnWords();  // given back here, on this core
    }
  });
  for (const SpeakerTier& tier : tiers.speakers)
    if (!tier.turns.isEmpty()) tiers.endMs = std::max(tiers.endMs, tier.turns.last().endMs);
  return tiers;
}

std::vector<TierInOrder> tiersInOrder(const SpeakerTiers& tiers) {
  std::vector<TierInOrder> out;
  size_t first = 0;
  for (const SpeakerTier& s : tiers.speakers) {
    out.push_back({&s, &s.id, &s.turns, false, first});
    first += size_t(s.turns.size());
    out.push_back({&s, &s.wordsId, &s.words, true, first});
    first += size_t(s.words.size());
  }
  return out;
}

QString recordingPath(const TranscriptDocument& transcript) {
  const XmlAudioFile av = transcript.audioFile();
  if (av.isNull() || av.filename().isEmpty()) return {};
  const QString named = QDir::fromNativeSeparators(av.uri() + av.filename());
  if (QDir::isAbsolutePath(named)) return QDir::cleanPath(named);
  const QString folder =
      transcript.fileName().isEmpty() ? QDir::currentPath() : QFileInfo(transcript.fileName()).absolutePath();
  return QDir::cleanPath(QDir(folder).absoluteFilePath(named));
}

void appendNumber(QByteArray& out, qint64 n) {
  ByteWriter(out, 20).number(n);
}

void appendSeconds(QByteArray& out, qint64 ms) {
  ByteWriter(out, 24).seconds(ms);
}

void appendUtf8(QByteArray& out, QStringView text, AsciiEscape escape) {
  ByteWriter(out, text.size() * 6).utf8(text, escape);
}
