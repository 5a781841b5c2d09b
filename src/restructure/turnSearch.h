// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

class TranscriptDocument;

// Finding text and times among the turns, for the window's Find and Go to.

struct TextPlace {
  int turn = -1;          // from 0
  qsizetype position = 0;  // in the turn's stored transcription, from 0
  bool operator==(const TextPlace&) const = default;
};

// The next place of needle (ignoring letter case) after `from` (its position counts
// from the character after it), or before it when backward, going on through the turns
// and wrapping round at the end. `from.turn` -1: from the start (or the end, backward).
std::optional<TextPlace> findText(const TranscriptDocument& doc, const QString& needle, TextPlace from, bool backward);

// The turn being spoken at ms: the last turn starting at or before it (the first turn
// before every start); -1 without turns.
int turnAtTime(const TranscriptDocument& doc, qint64 ms);

// A clock time as people type it: "83", "1:23", "01:02:03", with ".5" or ",500" for the
// fraction of a second; nothing for anything else.
std::optional<qint64> clockTimeToMs(const QString& text);

// Every turn of speaker `from` (by id, speakerIdOf) gets speaker `into`; `from` leaves
// the speaker list. Returns how many turns changed. Throws IndexError when either id is
// no speaker of the document or they are one speaker.
int mergeSpeakers(TranscriptDocument& doc, const QString& from, const QString& into);
