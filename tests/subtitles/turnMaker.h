#pragma once
#include <QString>

#include "transcript/transcriptDocument.h"

// Appends a turn with its times, speaker and transcription to the open document.
inline void voegTurnToe(TCXMLfile& c, int st, int et, const QString& spk, const QString& tekst) {
  const IXMLTurn turn = c.maakTurn();
  turn.setStartTime(st);
  turn.setEndTime(et);
  turn.setSpeakerId(spk);
  turn.transcription().setUtterance(tekst);
}
