// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

#include "subtitles/subtitleRules.h"

// A subtitle file held against the delivery rules and against what breaks a reader.

// A cue as a player shows it: tags and ASS blocks taken out, WebVTT's character
// references decoded, empty lines left out.
struct ShownCue {
  int number = 0;  // from 1, in file order
  qint64 start = 0;
  qint64 end = 0;
  QStringList lines;
};

// The cues of an SRT or WebVTT file (told apart by the "WEBVTT" header). Throws FileError
// when it cannot be read and FormatError (with the line) for a time line it cannot read.
std::vector<ShownCue> readShownCues(const QString& path);

// One rule: how many cues break it, the worst of them, and how many of those could not
// keep it (one word alone longer than a line; a cue that has no room to be longer).
struct RuleResult {
  QString rule;   // "characters a line (at most 42)"
  int broken = 0;
  int excused = 0;
  QString worst;  // "51 in cue 17 at 00:01:02,000"
  QString excuse; // why the excused ones could not keep it
};

// Every rule, the ones that break a reader first.
std::vector<RuleResult> checkCues(const std::vector<ShownCue>& cues, const SubtitleRules& rules);
// The report: one line per rule.
QStringList checkReport(const std::vector<RuleResult>& results);
