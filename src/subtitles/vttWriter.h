#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/srtWriter.h"

class TranscriptDocument;

// WebVTT from the same cues as the SRT: "WEBVTT", then per cue its number, the time
// line "hh:mm:ss.zzz --> hh:mm:ss.zzz" and its display lines, the speaker as a voice
// tag "<v Name>" when showSpeakers. Text is escaped as WebVTT asks ("&", "<", ">"), so
// no transcript text can end a cue or open a tag; empty display lines are left out, as
// an empty line would end the cue. The current turn stays as it was. Throws
// TrelissoError when no transcript is open.
QStringList makeVtt(SubtitleWriter& srts, const TranscriptDocument& transcript, bool showSpeakers);

// The lines of the cues srts holds after shaping (and mendOverlaps).
QStringList vttLines(const SubtitleWriter& srts);

// The WebVTT file proposed for a transcript: interview.xml gives interview.vtt.
QString vttNameFor(const QString& xmlNaam);
