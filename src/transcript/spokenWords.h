// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "transcript/wordTiming.h"

// A word of a text (from 0, in UTF-16 units) with the times of the heard word it is.
struct WordSpan {
  int begin = 0;
  int length = 0;
  qint64 startMs = 0;
  qint64 endMs = 0;
};

// The spoken words of text with their times from timeWords: a word left as heard keeps
// its times, a changed or added word gets the time it replaces or fills. Punctuation and
// speaker marks get no span.
QVector<WordSpan> alignWords(const QString& text, const QVector<TimedWord>& words, const TurnTiming& turn = {});

// The span being spoken at ms, or -1.
int spanAt(const QVector<WordSpan>& spans, qint64 ms);
