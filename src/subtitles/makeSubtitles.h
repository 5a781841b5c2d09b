#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/srtWriter.h"

class TCXMLfile;

// Fills srts with one cue per turn of the open transcript (start, end, the stored
// transcription text, and the speaker id when toonSprekers), makes the speakers voice
// tags when toonSprekers, shapes the cues and renders the SRT lines into srts.deRegels,
// which it returns; srts.schrijfBestand then writes them. The current turn of the
// container stays as it was. Throws TrelissoError when no transcript is open and
// ConversionError for a turn without integer times.
const QStringList& maakSubtitles(TSrtWriter& srts, const TCXMLfile& transcript, bool toonSprekers);

// The SRT file proposed for a transcript: interview.xml gives interview.srt.
QString srtNameFor(const QString& xmlNaam);
