// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// The transcript for a word processor, made from the lines of an FA export (or whatever
// the Word view holds after the user's edits): seven header lines, then per block of
// one speaker a tab and the block's start time ("hh:nn:ss"), and the speaker's name, a
// tab and the block's text.

// Fills uit (emptied first) with the Word transcript of the lines; fnWord names the
// file it is meant for, whose file name heads the transcript. A time line whose number
// cannot be read throws ConversionError, with uit holding the lines made so far.
void makeWordTranscript(const QStringList& regels, const QString& fnWord, QStringList& uit);
QStringList makeWordTranscript(const QStringList& regels, const QString& fnWord);

// The Word file proposed for a transcript: interview.xml gives interview_word.txt.
QString wordNameFor(const QString& xmlNaam);
