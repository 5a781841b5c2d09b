// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "transcript/turnWords.h"

// Words travel with their text when turns are joined or split: the heard words (the
// recognition's) and the timed words of the transcription both.

// Appends the words of `absorbed` (in order) to `into`: copies of their heard words, their
// recognized text after into's (trimmed, one blank between), and the transcription's timed words after into's. Call it
// before the absorbed turns are removed and before into's text changes; the joined
// transcription must then be into's text and theirs, in that order, joined by blanks.
void joinTurnWords(const XmlTurn& into, const std::vector<XmlTurn>& absorbed);

// Shares the heard words of pieces.front() (the turn being split; the others are its new
// pieces, in order, starting at starts) out by where each word's middle lies; the
// recognized text of each piece becomes that of its words.
void splitHeardWords(const std::vector<XmlTurn>& pieces, const std::vector<qint64>& starts);
