// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

class TranscriptDocument;

// The transcript as a Word document (.docx, a ZIP of WordprocessingML): a title, the
// recording's name, and per turn with text the speaker's name in bold with the turn's
// start time ("hh:mm:ss"), then its text (line breaks kept). The speaker's name is what
// follows " - " in the speaker text, or the whole text; a recognizer label is named by
// the document's speakers. The current turn stays as it was. Throws TrelissoError when
// no transcript is open, ConversionError for a turn without integer times.
QByteArray makeDocx(const TranscriptDocument& transcript);

// makeDocx written to pad through a safe replace: a failed write leaves an existing
// file as it was. Throws FileError naming pad.
void writeDocx(const TranscriptDocument& transcript, const QString& pad);

// The DOCX file proposed for a transcript: interview.xml gives interview.docx.
QString docxNameFor(const QString& xmlNaam);
