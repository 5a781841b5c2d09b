// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/cue.h"
#include "subtitles/subtitleRules.h"

class TranscriptDocument;

// The SRT lines of the cues: number, time line, display lines (the speaker's tag first,
// as the original program wrote it: stored files and tools reading them expect it; the
// rules style names the speaker in the text instead), an empty line. Empty display lines
// are left out: they would end the cue.
QStringList srtLines(const Cues& cues);

// The SRT lines of the transcript's cues (see transcriptCues).
QStringList makeSubtitles(const TranscriptDocument& transcript, bool showSpeakers);
// The SRT lines of the cues of the style options ask for (see subtitleCues).
QStringList makeSubtitles(const TranscriptDocument& transcript, const SubtitleOptions& options);

// The SRT file proposed for a transcript: interview.xml gives interview.srt.
QString srtNameFor(const QString& xmlName);
