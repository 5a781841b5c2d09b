#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/cue.h"

class TranscriptDocument;

// WebVTT: "WEBVTT", then per cue its number, the time line "hh:mm:ss.zzz --> hh:mm:ss.zzz"
// and its display lines, the speaker as a voice tag "<v Name>". Text is escaped as WebVTT
// asks ("&", "<", ">"), so no transcript text can end a cue or open a tag; empty display
// lines are left out, as an empty line would end the cue.
QStringList vttLines(const Cues& cues);

// The WebVTT lines of the transcript's cues, the same cues as the SRT's.
QStringList makeVtt(const TranscriptDocument& transcript, bool showSpeakers);

// The WebVTT file proposed for a transcript: interview.xml gives interview.vtt.
QString vttNameFor(const QString& xmlName);
