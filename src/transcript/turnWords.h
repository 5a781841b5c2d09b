// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>
#include <utility>

#include "transcript/transcriptXml.h"
#include "transcript/wordTiming.h"

// The timed words of a turn's transcription: what exports, the spoken-word light, the word
// grid and restructuring read. They are kept as the transcription's word elements and
// made again from the heard words (the recognition's word elements) by timeWords whenever
// they no longer are the transcription's words.

// A spoken word of the corrected text. probability: the recognizer's (0..1) for a word
// left as heard, else -1.
struct TurnWord {
  QString text;
  qint64 startMs = 0;
  qint64 endMs = 0;
  double probability = -1;
};
using TurnWords = QVector<TurnWord>;

// The words the recognizer heard in turn, in order.
QVector<TimedWord> heardWords(const XmlTurn& turn);
// What the transcription's words are timed against: the heard words, or without those
// (files of other tools) the stored words.
QVector<TimedWord> referenceWords(const XmlTurn& turn);
// The transcription's word elements as they are stored (possibly for an older text).
TurnWords storedWords(const XmlTurn& turn);
// Whether words are the spoken tokens of text, in order.
bool wordsFitText(const TurnWords& words, const QString& text);
// The spoken words of the transcription with their times: the stored ones when they fit
// its text, else timed from the heard words (or, without those, from the stored words:
// files of other tools) within the turn's times.
TurnWords transcriptionWords(const XmlTurn& turn, const EnergyEnvelope* envelope = nullptr);
// The same for a transcription text already read (utterance: its utterance as it stands).
TurnWords transcriptionWords(const XmlTurn& turn, const QString& utterance, const EnergyEnvelope* envelope);
// Whether the turn's recognition or transcription holds word elements.
bool hasWordElements(const XmlTurn& turn);
// The turn's start and end (ms) when it has both, read in one walk over its attributes;
// throws ConversionError as startTime() does for one that is no integer.
std::optional<std::pair<qint32, qint32>> turnTimes(const XmlTurn& turn);
// The words of text timed against heard words inside the turn's times.
TurnWords timedWords(const QString& text, const QVector<TimedWord>& heard, const XmlTurn& turn,
                     const EnergyEnvelope* envelope = nullptr);
// The words of text (the turn's transcription now or about to be) timed against the turn's
// heard words, or without those against its stored words.
TurnWords retimedWords(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope = nullptr);
// The words a turn keeps for text: timed as retimedWords, but none for a turn with
// neither heard nor stored words, whose times would be an estimate, not data.
TurnWords wordsToStore(const XmlTurn& turn, const QString& text, const EnergyEnvelope* envelope = nullptr);
// Replaces the transcription's word elements by words.
void writeTranscriptionWords(const XmlTurn& turn, const TurnWords& words);
// Writes the transcription's words (wordsToStore) when the stored ones do not fit its
// text; returns whether it wrote.
bool refreshTranscriptionWords(const XmlTurn& turn, const EnergyEnvelope* envelope = nullptr);
