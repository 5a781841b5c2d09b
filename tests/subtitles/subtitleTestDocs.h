// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Transcripts the subtitle tests share: turns with timed words, a hostile set, and a long
// generated interview.
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"
#include "transcript/wordTiming.h"
#include "turnMaker.h"

namespace subtitletest {

// A turn whose spoken words start at starts (one per spoken token) and last wordMs each;
// the turn runs from the first word to the end of the last.
inline XmlTurn timedTurn(TranscriptDocument& c, const QString& speaker, const QString& text,
                         const std::vector<qint64>& starts, qint64 wordMs = 250) {
  const QStringList spoken = spokenTokens(text);
  TurnWords words;
  for (qsizetype i = 0; i < spoken.size(); ++i)
    words.push_back({spoken[i], starts[size_t(i)], starts[size_t(i)] + wordMs});
  voegTurnToe(c, int(starts.front()), int(starts.back() + wordMs), speaker, text);
  const XmlTurn turn = c.dialogue().turn(c.turnCount() - 1);
  writeTranscriptionWords(turn, words);
  return turn;
}

// Word starts from `from`, every stepMs, with the pauses (after word index, ms) added.
inline std::vector<qint64> evenStarts(const QString& text, qint64 from, qint64 stepMs,
                                      std::vector<std::pair<int, qint64>> pauses = {}) {
  std::vector<qint64> starts;
  qint64 t = from;
  const qsizetype n = spokenTokens(text).size();
  for (qsizetype i = 0; i < n; ++i) {
    starts.push_back(t);
    t += stepMs;
    for (const auto& [after, ms] : pauses)
      if (after == int(i)) t += ms;
  }
  return starts;
}

// What breaks readers: overlapping turns, turns of no length or reversed, markup, empty
// turns, words longer than a line, speakers changing at every word, times past a day.
inline void makeHostile(TranscriptDocument& c) {
  c.create(QStringLiteral("/tmp/hostile.xml"));
  voegTurnToe(c, 1000, 5000, QStringLiteral("SP_1 - Jan"), QStringLiteral("Een lange beurt die de volgende overlapt."));
  voegTurnToe(c, 3000, 4000, QStringLiteral("SP_2 - Piet"), QStringLiteral("Ik praat er doorheen."));
  voegTurnToe(c, 3000, 3000, QStringLiteral("SP_2 - Piet"), QStringLiteral("Nul lang."));
  voegTurnToe(c, 3000, 3500, QStringLiteral("SP_1 - Jan"), QStringLiteral("Zelfde begin."));
  voegTurnToe(c, 6000, 5500, QStringLiteral("SP_1 - Jan"), QStringLiteral("Eind voor begin."));
  voegTurnToe(c, 6500, 9000, QStringLiteral("SP_1 - Jan"),
              QStringLiteral("<font color=\"red\">Rood</font> en <i>schuin</i> {\\an8}boven & a < b > c --> d"));
  voegTurnToe(c, 9000, 9500, QStringLiteral("SP_2 - Piet"), QString());
  voegTurnToe(c, 9500, 9600, QStringLiteral("SP_2 - Piet"), QStringLiteral("   \n  [lacht]  "));
  voegTurnToe(c, 10000, 12000, QString(), QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherung "
                                                      "en https://example.org/een/heel/lang/adres/zonder/spaties"));
  QString wisselend;
  for (int i = 0; i < 30; ++i) wisselend += QStringLiteral("[SP_%1 - S%1] w%2 ").arg(i % 2 + 1).arg(i);
  voegTurnToe(c, 12000, 15000, QStringLiteral("SP_1 - S1"), wisselend);
  for (int i = 0; i < 20; ++i)
    voegTurnToe(c, 15000 + 150 * i, 15150 + 150 * i, QStringLiteral("SP_%1 - S%1").arg(i % 2 + 1), QStringLiteral("woord%1").arg(i));
  voegTurnToe(c, 20000, 21000, QStringLiteral("x\r\n<v>y"), QStringLiteral("a|b||c\r\rd"));
  voegTurnToe(c, 90000000, 90001000, QStringLiteral("SP_1 - Jan"), QStringLiteral("Na een dag."));
}

// A long interview of two speakers: sentences of a few words to a few clauses, spoken at
// about 14 characters a second, with pauses between turns and now and then inside them.
inline void makeInterview(TranscriptDocument& c, int turns, unsigned seed = 33) {
  c.create(QStringLiteral("/tmp/interview.xml"));
  c.dialogue().setLanguage(QStringLiteral("en"));
  const QStringList vocabulary = QStringLiteral(
      "the harbour ships were loaded by hand and we worked through the night my father drove a crane "
      "near the water when containers arrived everything changed people left the office grain came in")
                                     .split(QLatin1Char(' '));
  std::mt19937 rng(seed);
  qint64 t = 500;
  for (int i = 0; i < turns; ++i) {
    QStringList words;
    const int sentences = 1 + int(rng() % 4);
    for (int s = 0; s < sentences; ++s) {
      const int n = 2 + int(rng() % 14);
      for (int w = 0; w < n; ++w) {
        QString word = vocabulary[qsizetype(rng() % vocabulary.size())];
        if (w == 0) word[0] = word[0].toUpper();
        if (w == n - 1) word += (rng() % 5 == 0) ? QStringLiteral("?") : QStringLiteral(".");
        else if (rng() % 7 == 0) word += QLatin1Char(',');
        words << word;
      }
    }
    const QString text = words.join(QLatin1Char(' '));
    std::vector<qint64> starts;
    for (const QString& w : words) {
      starts.push_back(t);
      t += qint64(w.size() + 1) * 1000 / 14;
      if (w.endsWith(QLatin1Char('.')) && rng() % 3 == 0) t += 400;
    }
    timedTurn(c, i % 2 ? QStringLiteral("SP_2 - Piet") : QStringLiteral("SP_1 - Jan"), text, starts, 200);
    t += 300 + qint64(rng() % 900);
  }
}

}  // namespace subtitletest
