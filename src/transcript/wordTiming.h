// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <optional>
#include <vector>

// The times of the words of a corrected turn, from the words the recognizer heard.

// A word the recognizer heard, with its times in ms and its probability (-1: none given).
struct TimedWord {
  QString text;
  qint64 startMs = 0;
  qint64 endMs = 0;
  double probability = -1;
};

// The loudness of a recording: one value per 10 ms frame, the first frame starting at
// startMs. Only the order of the values counts.
struct EnergyEnvelope {
  qint64 startMs = 0;
  std::vector<float> frames;
};

// What is known of the turn besides its words; everything is optional.
struct TurnTiming {
  std::optional<qint64> startMs;
  std::optional<qint64> endMs;
  const EnergyEnvelope* envelope = nullptr;
};

// One blank-separated token of the corrected text (from 0, in UTF-16 units) and its time.
struct TimedWordSpan {
  int begin = 0;
  int length = 0;
  qint64 startMs = 0;
  qint64 endMs = 0;
  // A word with letters or digits. Tokens of punctuation only and bracketed marks
  // ("[SP_1 - Jan]", "[SPK=]") are not spoken: they take no time (start = end) and stand
  // where the pause they are in starts: at the end of the spoken word before them, else
  // at the turn's start, else at the start of the spoken word after them.
  bool spoken = false;
  // The word is a heard word left as it was, apart from letter case and punctuation.
  bool heard = false;
  // The recognizer's probability of a heard word; -1 for every other token.
  double probability = -1;
};

// Every token of text, in order, with its time:
// - a word left as heard keeps the recognizer's times;
// - a changed word takes the times of the heard word it replaces; the corrected words are
//   matched to the heard words by the least edit distance over words, a substitution
//   costing the character difference of the two (letter case and punctuation aside), and
//   two corrected words matching one heard word (or the reverse) share or join its times;
// - added words share the pause between the words around them (or the turn's edges) by
//   their length; with an envelope each of their boundaries moves to the quietest frame
//   within 150 ms, inside that pause;
// - the time of a heard word that was removed goes to the changed words around it
//   (to both, halved, when both changed); words left as heard never move.
// Starts never go back, every start <= end, and with the turn's times all lie inside the
// turn (heard words outside it are cut to it). Words overlap only where the heard words
// whose times they take overlap, as the recognizer gave them. Without heard words, the
// words share the turn.
// The spoken tokens of text (words with letters or digits, marks aside), as written.
QStringList spokenTokens(const QString& text);
// Every token of text as timeWords reads it: blank-separated, a bracketed mark one token
// with the blanks inside it; spoken: a word with letters or digits, marks aside.
struct TextToken {
  int begin = 0;  // from 0, in UTF-16 units
  int length = 0;
  bool spoken = false;
  bool mark = false;
};
std::vector<TextToken> textTokens(const QString& text);

// The tokens of textTokens one at a time, for readers that stop at the first that does not
// suit them. next() gives false past the last.
class TextTokenCursor {
public:
  explicit TextTokenCursor(QStringView text) : c_(text.data()), n_(int(text.size())) {}
  bool next(TextToken& token) {
    while (i_ < n_ && c_[i_].isSpace()) ++i_;
    if (i_ == n_) return false;
    const int begin = i_;
    if (c_[i_] == QLatin1Char('[')) {
      int k = i_ + 1;
      while (k < n_ && c_[k] != QLatin1Char(']') && c_[k] != QLatin1Char('\n')) ++k;
      if (k < n_ && c_[k] == QLatin1Char(']')) {
        i_ = k + 1;
        token = {begin, i_ - begin, false, true};
        return true;
      }
    }
    bool spoken = false;
    for (; i_ < n_ && !c_[i_].isSpace(); ++i_) spoken = spoken || c_[i_].isLetterOrNumber();
    token = {begin, i_ - begin, spoken, false};
    return true;
  }

private:
  const QChar* c_;
  int n_;
  int i_ = 0;
};

QVector<TimedWordSpan> timeWords(const QString& text, const QVector<TimedWord>& heard, const TurnTiming& turn = {});
