// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "transcript/turnWords.h"

// Words the recognizer was unsure of, placed in the text the memo shows.
struct DoubtfulSpan {
  qsizetype start = 0;   // in text, from 0
  qsizetype length = 0;
  double probability = 0;  // the recognizer's, 0..1
  qint64 startMs = 0;      // when the word was spoken
};

// The words of `words` (the spoken tokens of text, in order) with a probability below
// threshold (0..1), found in text one after the other. Words added or changed by hand
// (probability -1) are not doubtful. Costs one pass over text.
QVector<DoubtfulSpan> doubtfulSpans(const QString& text, const TurnWords& words, double threshold);
