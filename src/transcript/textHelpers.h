// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "common/trim.h"

// Text helpers of the corrector; trimText comes from common/trim.h.

// One line, single blanks, trimmed of characters up to U+0020.
QString normaliseBlanks(const QString& tekst);

// The two nearest-blank searches differ in their tie rule and in what they give when
// the text has no blank; both count positions from 1.

// The blank nearest to position c of t, the left one at equal distance; 1 when the
// search reaches the start without finding one (the caption editor then starts the
// sentence at the first character).
int nearestBlankLeftOnTie(const QString& t, int c);
// The blank nearest to position p of s, the right one at equal distance; 0 when s holds
// no blank (the cue shaper then leaves the text whole).
qint32 nearestBlankRightOnTie(const QString& s, qint32 p);
