#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/cue.h"

class TranscriptDocument;

// The SRT lines of the cues: number, time line, display lines (the speaker's tag first),
// an empty line.
QStringList srtLines(const Cues& cues);

// The SRT lines of the transcript's cues (see transcriptCues).
QStringList makeSubtitles(const TranscriptDocument& transcript, bool showSpeakers);

// The SRT file proposed for a transcript: interview.xml gives interview.srt.
QString srtNameFor(const QString& xmlName);
