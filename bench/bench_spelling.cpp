// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of a turn shown: its misspelt words (Hunspell, Dutch) and its doubtful words,
// on a turn of 1,000 characters, beside the plain reading of its spoken tokens.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "spelling/speller.h"
#include "transcript/doubtfulWords.h"
#include "transcript/wordTiming.h"

namespace {
// About 1,000 characters of Dutch with some misspelt words, and its words scored.
QString turnText() {
  const QString sentence = QStringLiteral("Goedemorgen, het weer is vandaag mooij en we gaan wandelen door het park. ");
  QString text;
  while (text.size() < 1000) text += sentence;
  return text.left(1000);
}
TurnWords scoredWords(const QString& text) {
  TurnWords words;
  int i = 0;
  for (const QString& t : spokenTokens(text)) words.push_back({t, i * 300, i * 300 + 250, (i++ % 7) / 7.0});
  return words;
}
const QString kText = turnText();
const TurnWords kWords = scoredWords(kText);
QTemporaryDir gDir;
const Speller& dutch() {
  static const Speller speller(dictionaryFor(QStringLiteral("nl")), gDir.filePath(QStringLiteral("words.txt")));
  return speller;
}
}  // namespace

static void BM_MarksOf1000CharTurn(benchmark::State& st) {
  const Speller& speller = dutch();
  for (auto _ : st) {
    benchmark::DoNotOptimize(speller.misspelt(kText));
    benchmark::DoNotOptimize(doubtfulSpans(kText, kWords, 0.5));
  }
}

static void BM_TokensOf1000CharTurn(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(spokenTokens(kText));
}

BENCHMARK(BM_MarksOf1000CharTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TokensOf1000CharTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
