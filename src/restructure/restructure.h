// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

class TranscriptDocument;

// The whole-document operations of "Restructure". sprekerMarks are the known speaker
// marks, brackets included, matched ignoring case (the speaker table's marks).
//
// Removes turns without text; their time goes half to the turn before, half to the
// one after. Returns the turn current afterwards: `turn` when it is still a turn,
// otherwise the last one (-1 when none is left).
int removeEmptyTurns(TranscriptDocument& doc, int turn);
// Splits turns at the known speaker marks typed into them; the pieces share the turn's
// time by their length, or, when the turn's recognition holds timed words, each piece
// after the first starts at its first word's start and each before the last ends at its
// last word's end. A piece opened by a mark gets the id of the speaker it names.
void splitTurnsAtSpeakers(TranscriptDocument& doc, const QStringList& sprekerMarks);
// Glues each run of turns of one speaker (by id, speakerIdOf) into its first turn. Returns the turn current
// afterwards, as removeEmptyTurns does.
int glueTurnsOfOneSpeaker(TranscriptDocument& doc, int turn);
// Renumbers the turns 1.. and tidies their transcriptions (blanks, ellipses, known
// speaker marks on lines of their own); what saving does first.
void tidyTurns(TranscriptDocument& doc, const QStringList& sprekerMarks);
// Gives every turn whose speaker is neither a known mark nor one of the document's
// speakers the speaker defSpk; returns how many.
int setDefaultSpeaker(TranscriptDocument& doc, const QStringList& sprekerMarks, const QString& defSpk);
