// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/glue.h"

#include "restructure/turnWordMoves.h"
#include "transcript/transcriptDocument.h"

namespace {
// Merges turn i + 1 into turn i and removes it.
void plakVolgendeIn(TranscriptDocument& cx, int i) {
  const XmlTurn doel = cx.dialogue().turn(i);
  const XmlTurn weg = cx.dialogue().turn(i + 1);
  // Read the times first: a turn without them stops the glue before either has changed.
  const qint32 eind = weg.endTime();
  const QString transcriptie = weg.transcription().utterance();
  joinTurnWords(doel, {weg});
  doel.setEndTime(eind);
  const XmlTranscription doelTranscriptie = doel.transcription();
  doelTranscriptie.setUtterance(doelTranscriptie.utterance() + QLatin1Char(' ') + transcriptie);
  cx.dialogue().remove(i + 1);
}
}  // namespace

int glueWithPrevious(TranscriptDocument& doc, int turn) {
  // A turn outside the list has no neighbour to glue to.
  if (turn <= 0 || turn >= doc.dialogue().count()) return turn;
  plakVolgendeIn(doc, turn - 1);
  return turn - 1;
}

int glueWithNext(TranscriptDocument& doc, int turn) {
  if (turn < 0 || turn >= doc.dialogue().count() - 1) return turn;
  plakVolgendeIn(doc, turn);
  return turn;
}
