// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class TranscriptDocument;

// The transcript as a Praat TextGrid (the long text format, UTF-8), from speakerTiers: per
// speaker an interval tier of turns (named after the speaker) and one of their words
// ("Jan - words"); the time between them is empty intervals, so each tier covers the whole
// recording from 0 to its duration (a WAV's, read from its header), or without a recording
// Trelisso can measure to the last turn's end. Seconds with ms. Throws as speakerTiers does.
QByteArray makeTextGrid(const TranscriptDocument& transcript);

// The duration of the transcript's recording in ms, where it is a WAV file whose header
// can be read; else 0.
qint64 recordingDurationMs(const TranscriptDocument& transcript);

// The file proposed for a transcript: interview.xml gives interview.TextGrid.
QString textGridNameFor(const QString& xmlName);
