// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "subtitles/cue.h"

// What every reader of SRT and WebVTT takes (the W3C WebVTT parser drops a cue that ends
// before it starts or starts before the cue before it; ffmpeg drops empty cues), made
// true of cues shaped from turns that overlap, have no length or have no text.

// Whether a cue shows anything: a text with more than blanks, line breaks and voice tags.
bool hasText(const Cue& cue);
// Cues without text left out, the rest in order of start; cues that start together keep
// the order of the turns.
void orderCues(Cues& cues);
// orderCues, then: a cue that runs into the next ends where the next starts (overlapping
// turns are clipped, the earlier giving way); a cue left without length (a turn of no
// length, or two starting together) gets up to shortestMs, as far as the next cue's start,
// and a next cue that starts at the same time moves behind it. Afterwards every cue ends
// after it starts, and each starts where or after the one before it ends.
void keepReadable(Cues& cues, qint64 shortestMs);
