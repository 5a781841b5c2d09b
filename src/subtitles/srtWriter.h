#pragma once
#include <QString>
#include <QtGlobal>

#include <vector>

#include "subtitles/lineFile.h"

// A speaker's name as a voice tag may hold it ("<v " + annotation + ">"): "&", "<" and
// ">" as character references, control characters (line breaks among them) as blanks.
QString voiceAnnotation(const QString& naam);
// Text with "&", "<" and ">" as character references, as a WebVTT cue holds it.
QString escapedForCue(QStringView tekst);

// One subtitle cue.
struct TCue {
  qint32 id = 0;  // from 1; -1 for a piece split off a long cue until numbering
  qint64 st = 0;  // start in ms
  qint64 et = 0;  // end in ms
  QString T;      // text; "|" separates display lines
  QString sp;     // speaker; empty when the cue shows none
};

// The cue list of an SRT file: filled by the caller, shaped into readable subtitles,
// rendered into deRegels and written with schrijfBestand.
class TSrtWriter : public TLineFile {
 public:
  qint32 aantalCues = 0;      // valid cues at the front of Cues
  float maxSTlengte = 95.0f;  // longest text that stays one cue
  float maxRGlengte = 45.0f;  // longest text that stays one display line
  std::vector<TCue> Cues;     // entries behind aantalCues mean nothing

  // aantalCues := n; the array keeps its first entries, new ones are empty.
  // Throws IndexError for a negative n.
  void maakRecords(qint32 n);

  // Speakers and in-text "[SP..." marks become voice tags "<v name>".
  void herschrijfSprekers();
  // Cleans the texts, divides cues longer than maxSTlengte and breaks texts longer
  // than maxRGlengte into two display lines; numbers the cues 1.. afterwards.
  void maakMooi();
  // Neighbours that overlap meet at the midpoint; no cue ends before it starts.
  void herstelOverlap();

  // s with the blank nearest its middle made a "|" when s is longer than maxRGlengte;
  // a text without blanks stays whole.
  QString breekRegel(const QString& s) const;

  // herstelOverlap, then the SRT lines of the cues into deRegels (emptied first).
  void schrijfSRTResultaat();
};
