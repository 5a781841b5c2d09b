#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/srtWriter.h"

class TranscriptDocument;

// Fills srts with one cue per turn of the open transcript (start, end, the stored
// transcription text, and the speaker id when showSpeakers), makes the speakers voice
// tags when showSpeakers, shapes the cues and renders the SRT lines into srts.lines,
// which it returns; srts.write then writes them. The current turn of the
// container stays as it was. Throws TrelissoError when no transcript is open and
// ConversionError for a turn without integer times.
const QStringList& makeSubtitles(SubtitleWriter& srts, const TranscriptDocument& transcript, bool showSpeakers);

// The SRT file proposed for a transcript: interview.xml gives interview.srt.
QString srtNameFor(const QString& xmlNaam);
