#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/srtWriter.h"

class TCXMLfile;

// WebVTT from the same cues as the SRT: "WEBVTT", then per cue its number, the time
// line "hh:mm:ss.zzz --> hh:mm:ss.zzz" and its display lines, the speaker as a voice
// tag "<v Name>" when toonSprekers. Text is escaped as WebVTT asks ("&", "<", ">"), so
// no transcript text can end a cue or open a tag; empty display lines are left out, as
// an empty line would end the cue. The current turn stays as it was. Throws
// TrelissoError when no transcript is open.
QStringList maakVtt(TSrtWriter& srts, const TCXMLfile& transcript, bool toonSprekers);

// The lines of the cues srts holds after shaping (and herstelOverlap).
QStringList vttRegels(const TSrtWriter& srts);

// The WebVTT file proposed for a transcript: interview.xml gives interview.vtt.
QString vttNameFor(const QString& xmlNaam);
