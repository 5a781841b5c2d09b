#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

// A word the recognizer heard, with its times in ms.
struct TimedWord {
  QString text;
  qint64 startMs = 0;
  qint64 endMs = 0;
};

// A word of a text (from 0, in UTF-16 units) with the times of the heard word it is.
struct WordSpan {
  int begin = 0;
  int length = 0;
  qint64 startMs = 0;
  qint64 endMs = 0;
};

// The words of text that are the heard words, in order: the longest run of words in
// common, compared without letter case and surrounding punctuation. A word the user
// changed matches nothing and gets no span; the words around it keep theirs.
QVector<WordSpan> alignWords(const QString& text, const QVector<TimedWord>& words);

// The span being spoken at ms, or -1.
int spanAt(const QVector<WordSpan>& spans, qint64 ms);
