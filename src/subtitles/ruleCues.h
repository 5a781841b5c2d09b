// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "subtitles/cue.h"
#include "subtitles/subtitleRules.h"

class TranscriptDocument;

// The cues of the rules style: each turn's corrected words with their times
// (transcriptionWords) cut into cues that keep to rules. A cut falls between words, at a
// sentence end where it can, else a clause (",", ";", ":"), else a pause of 300 ms or
// more, else where the pieces come out even; a speaker change (a turn, or a speaker mark
// inside one) always starts a new cue. Lines are broken by balancedLines in the
// transcript's language. A cue too short or too fast to read is lengthened into the gap
// before the next cue, never over it (it never starts before its first word). With showSpeakers the first cue after a speaker change starts with the
// name ("Jan: ") and every cue carries the voice tag. Markup is taken out; the cues are
// readable (readableCues.h). Throws TrelissoError when no transcript is open and
// ConversionError for a turn without integer times.
Cues ruleCues(const TranscriptDocument& transcript, const SubtitleOptions& options);

// The characters a reader reads of a cue's text: line breaks aside.
qsizetype readingLength(const QString& text);
