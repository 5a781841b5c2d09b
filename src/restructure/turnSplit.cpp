// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/turnSplit.h"

#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "common/trim.h"
#include "restructure/turnWordMoves.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

int splitTurnAt(TranscriptDocument& doc, int turn, qsizetype position) {
  if (turn < 0 || turn >= doc.dialogue().count()) throw IndexError(QStringLiteral("There is no turn %1").arg(turn + 1));
  const XmlTurn first = doc.dialogue().turn(turn);
  const QString text = first.transcription().utterance();
  const QString left = trimText(text.left(position));
  const QString right = trimText(text.mid(std::clamp<qsizetype>(position, 0, text.size())));
  if (left.isEmpty() || right.isEmpty())
    throw IndexError(QStringLiteral("Put the caret between two words of the turn to split it there"));

  const qint64 begin = first.startTime();
  const qint64 end = std::max<qint64>(begin, first.endTime());
  // Timed before the text changes: the words of the whole turn, divided where the text is.
  // Only heard or stored words are data; times shared by length would only be a guess.
  const bool timed = first.recognition().word().count() > 0 || first.transcription().word().count() > 0;
  const TurnWords words = timed ? transcriptionWords(first) : TurnWords{};
  const qsizetype leftCount = spokenTokens(left).size();
  const bool divided = leftCount > 0 && leftCount < words.size() && leftCount + spokenTokens(right).size() == words.size();
  qint64 boundary;
  if (divided) {
    boundary = std::clamp(words.at(leftCount).startMs, begin, end);
  } else {
    const double share = double(left.size()) / double(left.size() + right.size());
    boundary = begin + roundHalfEven(double(end - begin) * share);
  }

  const XmlTurn second = doc.dialogue().insertAfter(first);
  second.setId(QStringLiteral("ingevoegd"));
  second.setSequenceNr(-1);
  second.setSpeakerId(first.speakerId());
  second.setStartTime(msTo32(boundary));
  second.setEndTime(msTo32(end));
  first.setEndTime(msTo32(boundary));
  first.transcription().setUtterance(left);
  second.transcription().setUtterance(right);
  splitHeardWords({first, second}, {begin, boundary});
  if (divided) {
    writeTranscriptionWords(first, words.mid(0, leftCount));
    writeTranscriptionWords(second, words.mid(leftCount));
  } else if (!words.isEmpty()) {
    // A word cut in two: both halves are timed again from their own heard words.
    for (const XmlTurn& t : {first, second}) {
      writeTranscriptionWords(t, {});
      refreshTranscriptionWords(t);
    }
  }
  return turn + 1;
}
