// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

// How cues are made from the turns. Classic: one cue per turn, divided by characters
// (the original shaping, kept for the files and users that rely on it). Rules: cues cut
// at word times to the limits below, as subtitlers deliver them.
enum class SubtitleStyle { Classic, Rules };

// The common delivery rules of broadcasters and streaming services.
struct SubtitleRules {
  int maxChars = 42;     // characters a line
  int maxLines = 2;      // lines a cue
  double maxCps = 17.0;  // characters a second, line breaks aside
  qint64 minDurationMs = 833;
  qint64 maxDurationMs = 7000;
  qint64 minGapMs = 83;  // between one cue's end and the next one's start
};

// What a subtitle export takes.
struct SubtitleOptions {
  bool showSpeakers = false;
  bool wordTimes = false;  // WebVTT: a timestamp before each word
  SubtitleStyle style = SubtitleStyle::Classic;
  SubtitleRules rules = {};
};
