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
struct Cue {
  qint32 id = 0;  // from 1; -1 for a piece split off a long cue until numbering
  qint64 st = 0;  // start in ms
  qint64 et = 0;  // end in ms
  QString T;      // text; "|" separates display lines
  QString sp;     // speaker; empty when the cue shows none
};

// The cue list of an SRT file: filled by the caller, shaped into readable subtitles,
// rendered into lines and written with write.
class SubtitleWriter : public LineFile {
 public:
  qint32 cueCount = 0;      // valid cues at the front of cues
  float maxCueLength = 95.0f;  // longest text that stays one cue
  float maxLineLength = 45.0f;  // longest text that stays one display line
  std::vector<Cue> cues;     // entries behind cueCount mean nothing

  // cueCount := n; the array keeps its first entries, new ones are empty.
  // Throws IndexError for a negative n.
  void setCueCount(qint32 n);

  // Speakers and in-text "[SP..." marks become voice tags "<v name>".
  void voiceTagSpeakers();
  // Cleans the texts, divides cues longer than maxCueLength and breaks texts longer
  // than maxLineLength into two display lines; numbers the cues 1.. afterwards.
  void shapeCues();
  // Neighbours that overlap meet at the midpoint; no cue ends before it starts.
  void mendOverlaps();

  // s with the blank nearest its middle made a "|" when s is longer than maxLineLength;
  // a text without blanks stays whole.
  QString breakLine(const QString& s) const;

  // mendOverlaps, then the SRT lines of the cues into lines (emptied first).
  void renderSrt();
};
