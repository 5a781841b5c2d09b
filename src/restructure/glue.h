// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TranscriptDocument;

// Glues turn `turn` to its neighbour: times, both texts and the recognized words go
// into the earlier turn and the later one is removed. Returns the turn that is current
// afterwards: the earlier one, or `turn` itself when nothing was glued (at the first
// (prev) or last (next) turn, or a turn outside the dialogue).
int glueWithPrevious(TranscriptDocument& doc, int turn);
int glueWithNext(TranscriptDocument& doc, int turn);
