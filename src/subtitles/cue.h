// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <vector>

// One subtitle cue, a plain value: the shaping functions make them, each format's
// renderer writes them.
struct Cue {
  qint32 id = 0;      // from 1; -1 for a piece split off a long cue until numbering
  qint64 start = 0;   // ms
  qint64 end = 0;     // ms
  QString text;       // "|" separates display lines
  QString speaker;    // a voice tag "<v name>" once tagged; empty when the cue shows none
  // When known: the start of each spoken word of text (a token with a letter or digit,
  // voice tags aside), in order.
  std::vector<qint64> wordStarts = {};
  // The speaker's tag opens the first display line (WebVTT) instead of standing on a line
  // of its own, and SRT leaves it out: the text names the speaker where it changes.
  bool speakerInline = false;
};
using Cues = std::vector<Cue>;

// How long a cue's text and its display lines may be, in characters.
struct CueRules {
  float maxCueLength = 95.0f;   // longest text that stays one cue
  float maxLineLength = 45.0f;  // longest text that stays one display line
};
