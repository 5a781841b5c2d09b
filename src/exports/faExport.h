// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

class TranscriptDocument;

// The text for a forced-alignment tool: per turn with text, its start, speaker, text and
// end, each as lines of their own in a fixed bracketed form.

// s with "Speaker: " put behind the "[" of every bracketed part that is one of the
// marks (letter case ignored), trimmed.
QString labelSpeakerMarks(const QString& s, const QStringList& knownMarks);

// The FA entries of the open transcript, four per turn whose trimmed transcription is
// not empty: "[StartTime: 1500ms]", "[Speaker: " + speaker id + "]", the text with its
// known speaker marks labelled (line breaks kept), "[EndTime: 4000ms]"; every entry
// tidied of blank runs, ellipsis spacing and drawn-out m's. sprekerMarks are the known
// marks (the speaker table's); the current turn stays as it was. Throws TrelissoError
// when no transcript is open and ConversionError for a turn without integer times.
QStringList makeFaExport(const TranscriptDocument& transcript, const QStringList& sprekerMarks);

// The lines of the FA file: every entry cut at its line breaks (CR LF, CR or LF) and
// every line trimmed. What the file holds and what the Word view shows.
QStringList faFileLines(const QStringList& entries);
// faFileLines of the transcript's entries (makeFaExport).
QStringList faExportLines(const TranscriptDocument& transcript, const QStringList& sprekerMarks);

// Writes faFileLines of the entries to pad and returns them. Throws FileError naming pad.
QStringList writeFaExport(const QStringList& regels, const QString& pad);

// The marks of the document's speaker list, "[" + id + " - " + name + "]" each, as the
// window's speaker table gives them.
QStringList speakerMarks(const TranscriptDocument& transcript);

// The FA file proposed for a transcript: interview.xml gives interview.txt.
QString faNameFor(const QString& xmlNaam);
