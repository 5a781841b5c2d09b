// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include "subtitles/cue.h"
#include "subtitles/subtitleRules.h"

class TranscriptDocument;

// WebVTT: "WEBVTT", then per cue its number, the time line "hh:mm:ss.zzz --> hh:mm:ss.zzz"
// and its display lines, the speaker as a voice tag "<v Name>"; a cue with word starts
// has a timestamp "<hh:mm:ss.zzz>" before each word that starts inside it (karaoke-style
// captions). Text is escaped as WebVTT
// asks ("&", "<", ">"), so no transcript text can end a cue or open a tag; empty display
// lines are left out, as an empty line would end the cue.
QStringList vttLines(const Cues& cues);

// The WebVTT lines of the transcript's cues, the same cues as the SRT's; with wordTimes
// each word's start is written in the cue.
QStringList makeVtt(const TranscriptDocument& transcript, bool showSpeakers, bool wordTimes = false);
// The WebVTT lines of the cues of the style options ask for (see subtitleCues).
QStringList makeVtt(const TranscriptDocument& transcript, const SubtitleOptions& options);

// The WebVTT file proposed for a transcript: interview.xml gives interview.vtt.
QString vttNameFor(const QString& xmlName);
