// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

class TranscriptDocument;

// The transcript as an ELAN annotation file (EAF 3.0), from speakerTiers: per speaker a
// tier of type "turn" (time-aligned, the speaker's name as PARTICIPANT) with one annotation
// per turn, and under it a tier of type "word" with the stereotype Included_In: its
// annotations are the turn's words with their own times, the pauses between them left
// open. (A Time_Subdivision tier would have to fill its turn without gaps, stretching
// every word over the pause after it; Included_In keeps the times as heard, and ELAN still
// keeps each word with its turn.) Times in ms; the time slots are numbered in time order.
// The header's media descriptor names the recording, as a file URL and relative to the
// folder of eafPath (when empty, of the transcript), with its MIME type by its extension;
// the transcript's language is the LANGUAGE of every tier (ISO 639-3 where it is known).
// Throws as speakerTiers does.
QByteArray makeEaf(const TranscriptDocument& transcript, const QString& eafPath = {});

// The file proposed for a transcript: interview.xml gives interview.eaf.
QString eafNameFor(const QString& xmlName);

// The MIME type ELAN gives a media file of this name: "audio/x-wav", "video/mp4", ...
QString mediaMimeType(const QString& path);
