// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringView>

#include "subtitles/cue.h"

// A speaker's name as a voice tag may hold it ("<v " + annotation + ">"): "&", "<" and
// ">" as character references, control characters (line breaks among them) as blanks.
QString voiceAnnotation(const QString& name);
// Text with "&", "<" and ">" as character references, as a WebVTT cue holds it.
QString escapedForCue(QStringView text);

// Speakers and in-text "[SP..." marks become voice tags "<v name>".
void voiceTagSpeakers(Cues& cues);
// Cleans the texts, divides cues longer than rules.maxCueLength and breaks texts longer
// than rules.maxLineLength into two display lines; numbers the cues 1.. afterwards. A
// divided cue's pieces share its time by length, or with word starts for every word,
// each piece starts where its first word does.
void shapeCues(Cues& cues, const CueRules& rules = {});
// Neighbours that overlap meet at the midpoint; no cue ends before it starts.
void mendOverlaps(Cues& cues);
// The number of spoken words of a cue's text: tokens with a letter or digit, voice tags
// ("<v name>") aside.
qsizetype spokenWordCount(QStringView text);
// s with the blank nearest its middle made a "|" when s is longer than maxLineLength;
// a text without blanks stays whole.
QString breakLine(const QString& s, float maxLineLength);
