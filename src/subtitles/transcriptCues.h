#pragma once
#include "subtitles/cue.h"

class TranscriptDocument;

// One cue per turn (start, end, the stored transcription text, and the speaker when
// showSpeakers, made a voice tag with the in-text marks), shaped and with overlaps
// mended: what every subtitle renderer writes. Throws TrelissoError when no transcript
// is open and ConversionError for a turn without integer times.
// With wordTimes each cue carries the starts of its words, and a long turn is divided
// where its words start rather than at times shared out by length.
Cues transcriptCues(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes = false);
