// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

class TranscriptDocument;

// The corrected transcript as WhisperX writes its result: "segments" (one per turn, with
// start, end, text, speaker and the timed words: word, start, end and the recognizer's
// score for a word left as heard), "word_segments" (all words in order) and "language".
// Times in seconds with ms. Other tools that read WhisperX, and this program's import,
// read it back with the same turns, speakers and word times. Throws TrelissoError when no
// transcript is open and ConversionError for a turn without integer times.
QByteArray makeWhisperxJson(const TranscriptDocument& transcript);

// The file proposed for a transcript: interview.xml gives interview.corrected.json.
QString whisperxNameFor(const QString& xmlName);
