// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

class TranscriptDocument;

// The tiers of speakerTiers as ELAN's tab-delimited text, for spreadsheets and R: a line of
// column names, then one line per annotation, tier by tier as in the ELAN export (a
// speaker's turns, then their words): tier, begin, end and duration each as hh:mm:ss.ms and
// as seconds, and the text, whose tabs and line breaks become blanks. UTF-8 without a
// byte-order mark, LF line ends. Throws as speakerTiers does.
QByteArray makeTabDelimited(const TranscriptDocument& transcript);

// The file proposed for a transcript: interview.xml gives interview.tiers.tsv (interview.tsv
// is where Whisper puts its own).
QString tabDelimitedNameFor(const QString& xmlName);
