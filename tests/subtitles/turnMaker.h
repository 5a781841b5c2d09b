#pragma once
#include <QString>

#include "transcript/transcriptDocument.h"

// Appends a turn with its times, speaker and transcription to the open document.
inline void voegTurnToe(TCXMLfile& c, int st, int et, const QString& spk, const QString& tekst) {
  c.maakTurn();
  c.deTurn.setStartTime(st);
  c.deTurn.setEndTime(et);
  c.deTurn.setSpeakerId(spk);
  c.deTurn.transcription().setUtterance(tekst);
}
