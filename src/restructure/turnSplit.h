// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

class TranscriptDocument;

// Splits turn `turn` (from 0) at `position` of its transcription (counted from 0, the
// character the second turn begins with). The second turn starts where its first
// corrected word was spoken (without word times: at the text's share of the turn) and
// the first ends there, so no time is lost or doubled; each keeps its own corrected and
// heard words and the speaker. Returns the second turn. Throws IndexError when the turn
// does not exist or either side would hold no text.
int splitTurnAt(TranscriptDocument& doc, int turn, qsizetype position);
