// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "subtitles/cue.h"
#include "subtitles/subtitleRules.h"

class TranscriptDocument;

// The classic style: one cue per turn (start, end, the stored transcription text with its
// markup taken out, and the speaker when showSpeakers, made a voice tag with the in-text
// marks), shaped by characters and with overlaps mended, then made readable (no empty cue,
// none without length, in order of start: readableCues.h). Throws TrelissoError when no
// transcript is open and ConversionError for a turn without integer times.
// With wordTimes each cue carries the starts of its words, and a long turn is divided
// where its words start rather than at times shared out by length.
Cues transcriptCues(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes = false);

// The cues of the style options ask for: what every subtitle renderer writes.
Cues subtitleCues(const TranscriptDocument& transcript, const SubtitleOptions& options);
