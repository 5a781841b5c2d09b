// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <vector>

// The tokens of a turn's text as its subtitles show them: split as the word times split
// it (transcript/wordTiming.h), so the n-th spoken token is the n-th of the turn's timed
// words, with the markup taken out (cueMarkup.h).
struct ShownToken {
  QString text;         // without markup; may be empty
  bool spoken = false;  // takes a word time
  bool mark = false;    // a bracketed mark: "[SP_2 - Piet]", "[laughs]"
  // Still a word once the markup is out: the markup of "<font color=red>" is spoken as
  // two tokens that show nothing.
  bool shown() const;
};
std::vector<ShownToken> shownTokens(const QString& text);
