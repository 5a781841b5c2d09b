// SPDX-License-Identifier: GPL-3.0-or-later
// Word times of one corrected turn (timeWords), beside the least any alignment does: the
// text cut into case-folded words.  bench_wordTiming [benchmark flags]
// Turns are made up: N heard words, about 10 % of them changed (6 % respelled, 2 % removed,
// 2 % added), capitals and punctuation as a typist puts them. Goal: 200 words < 1 ms.
#include <benchmark/benchmark.h>

#include <QStringList>

#include <random>

#include "benchSupport.h"
#include "transcript/wordTiming.h"

namespace {
struct Turn {
  QString text;
  QVector<TimedWord> heard;
  EnergyEnvelope envelope;
};

// changedPercent of the words changed; 100 gives a text that shares nothing with the heard words.
Turn makeTurn(int words, int changedPercent, unsigned seed = 11) {
  std::mt19937 rng(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto someWord = [&] {
    QString w;
    const int length = pick(1, 9);
    for (int k = 0; k < length; ++k) w += QChar(u'a' + pick(0, 25));
    return w;
  };
  QStringList vocabulary;
  for (int k = 0; k < 400; ++k) vocabulary << someWord();
  Turn t;
  QStringList said;
  qint64 clock = 0;
  for (int k = 0; k < words; ++k) {
    const QString w = vocabulary[pick(0, int(vocabulary.size()) - 1)];
    clock += pick(0, 3) == 0 ? pick(50, 400) : 0;
    t.heard.push_back({w, clock, clock + 60 * w.size() + pick(0, 100), 0.9});
    clock = t.heard.back().endMs;
    const int roll = pick(0, 99);
    if (changedPercent >= 100) {
      said << someWord() + "q";
    } else if (roll < changedPercent * 6 / 10) {
      QString changed = w;
      changed[pick(0, int(w.size()) - 1)] = QChar(u'a' + pick(0, 25));
      said << changed + (pick(0, 1) ? "e" : "");
    } else if (roll < changedPercent * 8 / 10) {
      continue;
    } else if (roll < changedPercent) {
      said << w << someWord();
    } else {
      said << (pick(0, 9) == 0 ? w.left(1).toUpper() + w.mid(1) + "," : w);
    }
  }
  t.text = said.join(' ');
  t.envelope.frames.resize(size_t(clock / 10 + 1));
  for (float& f : t.envelope.frames) f = float(pick(0, 1000));
  return t;
}

QStringList foldedWords(const QString& text) {
  QStringList uit = text.split(' ', Qt::SkipEmptyParts);
  for (QString& w : uit) w = w.toCaseFolded();
  return uit;
}

// range(0) words, range(1) % changed, range(2) 1: with the envelope.
void BM_TimeWords(benchmark::State& st) {
  const Turn t = makeTurn(int(st.range(0)), int(st.range(1)));
  const TurnTiming turn{0, t.heard.back().endMs + 500, st.range(2) != 0 ? &t.envelope : nullptr};
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round([&] { benchmark::DoNotOptimize(timeWords(t.text, t.heard, turn)); },
                                [&] { benchmark::DoNotOptimize(foldedWords(t.text)); }));
  st.counters["figure_ms"] = b.figureMs / std::max(1, b.rounds);
  st.counters["bare_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}
}  // namespace

BENCHMARK(BM_TimeWords)
    ->ArgNames({"words", "changed", "envelope"})
    ->Args({200, 10, 0})
    ->Args({200, 10, 1})
    ->Args({200, 100, 0})
    ->Args({5000, 10, 0})
    ->Args({5000, 100, 0})
    ->Args({50000, 10, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

BENCHMARK_MAIN();
