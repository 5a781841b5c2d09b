// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>
#include <QtGlobal>

#include <vector>

#include "exports/byteWriter.h"

class TranscriptDocument;

// The transcript as the annotation tools of the field hold it (ELAN, Praat and ELAN's
// tab-delimited text): per speaker a tier of turns and a tier of their words, in time
// order, none overlapping within its tier, each at least 1 ms long. Plain values, made
// once and written by one renderer per format.

// A stretch of a tier: [startMs, endMs) and what is said in it.
struct TierSpan {
  qint64 startMs = 0;
  qint64 endMs = 0;
  QString text;
};

struct SpeakerTier {
  QString name;     // the speaker's name; empty for turns without a speaker
  QString id;       // the turns tier's name, unique among all tiers: the name, else the speaker text
  QString wordsId;  // the words tier's name: id + " - words"
  QVector<TierSpan> turns;
  QVector<TierSpan> words;  // within the turns, in order
};

struct SpeakerTiers {
  std::vector<SpeakerTier> speakers;  // in the order they first speak
  qint64 endMs = 0;                   // the last end of a turn
};

// The tiers of the transcript's turns with text (empty turns are silence), by speaker.
// - Text is trimmed, line breaks become LF, and characters XML cannot hold become blanks;
//   a speaker's name is one line.
// - A turn ending before it starts, or where it starts, lasts 1 ms.
// - Turns of one speaker cannot overlap in a tier: a turn lying within an earlier one of
//   the same speaker joins it (its text after, its words in time order); turns that only
//   overlap are divided at the middle of the overlap, as the subtitles are.
// - Words are the turn's corrected words with their times (transcriptionWords), for turns
//   whose words the recognizer heard or a tool stored; a turn without either has none, since
//   words shared out by length are an estimate, not data. They are cut to their turn; a
//   word left without time of its own joins the word before it (or, the first, the one after).
// Throws TrelissoError when no transcript is open and ConversionError naming the turn for a
// turn with text and without integer times.
SpeakerTiers speakerTiers(const TranscriptDocument& transcript);

// The tiers as the files hold them, one after the other: per speaker its turns, then its
// words.
struct TierInOrder {
  const SpeakerTier* speaker;
  const QString* name;  // the tier's id
  const QVector<TierSpan>* spans;
  bool words;    // the words tier (under the speaker's turns tier)
  size_t first;  // of its spans among all tiers' spans
};
std::vector<TierInOrder> tiersInOrder(const SpeakerTiers& tiers);

// The recording the transcript names (its folder and file name), absolute; a relative one is
// taken from the transcript's folder. Empty when it names none.
QString recordingPath(const TranscriptDocument& transcript);

// text appended as UTF-8, where escape gives a replacement for an ASCII character (nullptr:
// the character itself). For many pieces, a ByteWriter is faster.
using AsciiEscape = ByteWriter::AsciiEscape;
void appendUtf8(QByteArray& out, QStringView text, AsciiEscape escape);

// Seconds with ms, as the three formats write them: 1500 gives "1.500".
void appendSeconds(QByteArray& out, qint64 ms);
// A whole number in decimal.
void appendNumber(QByteArray& out, qint64 n);
