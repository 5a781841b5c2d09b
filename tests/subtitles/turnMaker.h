// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "transcript/transcriptDocument.h"

// Appends a turn with its times, speaker and transcription to the open document.
inline void voegTurnToe(TranscriptDocument& c, int st, int et, const QString& spk, const QString& tekst) {
  const XmlTurn turn = c.addTurn();
  turn.setStartTime(st);
  turn.setEndTime(et);
  turn.setSpeakerId(spk);
  turn.transcription().setUtterance(tekst);
}
