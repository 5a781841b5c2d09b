// SPDX-License-Identifier: GPL-3.0-or-later
// Word times of a corrected turn: any text, any heard words with any 64-bit times, any
// turn and loudness. The promises: one span per token in text order, starts never after
// ends, starts never back in time, no overlap unless the heard words overlap, inside the
// turn, words left as heard keep sane heard times.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "fuzzSupport.h"
#include "transcript/wordTiming.h"

namespace {
qint64 anyTime(FuzzedDataProvider& fdp) {
  return fdp.ConsumeBool() ? fdp.ConsumeIntegral<qint64>() : fdp.ConsumeIntegralInRange<qint64>(-100, 20000);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  // A small vocabulary makes words that match, nearly match and split.
  static const char* const vocabulary[] = {"every", "one", "everyone", "Messenger", "messager", "the", "a",
                                           "[SPK=]", "[SP_1 - Jan]", "-", ".", "", "  ", "\n", "x"};
  const auto word = [&] {
    return fdp.ConsumeBool() ? QString::fromUtf8(vocabulary[fdp.ConsumeIntegralInRange<size_t>(0, std::size(vocabulary) - 1)])
                             : QString::fromUtf8(fdp.ConsumeRandomLengthString(12));
  };
  QVector<TimedWord> heard(fdp.ConsumeIntegralInRange(0, 60));
  qint64 clock = 0;
  bool sane = true;  // times in order, inside the turn, as a recognizer writes them
  for (TimedWord& w : heard) {
    w.text = word();
    if (fdp.ConsumeBool()) {
      w.startMs = clock + fdp.ConsumeIntegralInRange(0, 300);
      w.endMs = w.startMs + fdp.ConsumeIntegralInRange(0, 600);
      clock = w.endMs;
    } else {
      w.startMs = anyTime(fdp);
      w.endMs = anyTime(fdp);
      sane = false;
    }
    w.probability = fdp.ConsumeProbability<double>();
  }
  QString text;
  const int words = fdp.ConsumeIntegralInRange(0, 80);
  for (int k = 0; k < words; ++k) text += word() + (fdp.ConsumeBool() ? QStringLiteral(" ") : QStringLiteral("\n"));
  TurnTiming turn;
  if (fdp.ConsumeBool()) turn.startMs = fdp.ConsumeBool() ? anyTime(fdp) : 0;
  if (fdp.ConsumeBool()) turn.endMs = fdp.ConsumeBool() ? anyTime(fdp) : clock + 500;
  if (turn.startMs && *turn.startMs > 0) sane = false;
  if (turn.endMs && *turn.endMs < clock) sane = false;
  EnergyEnvelope envelope;
  if (fdp.ConsumeBool()) {
    envelope.startMs = anyTime(fdp);
    envelope.frames.resize(fdp.ConsumeIntegralInRange<size_t>(0, 3000));
    for (float& f : envelope.frames) f = fdp.ConsumeFloatingPoint<float>();
    turn.envelope = &envelope;
  }
  text += QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

  const QVector<TimedWordSpan> spans = timeWords(text, heard, turn);
  // The turn as the function sees it: times beyond 2^50 ms are cut, an end before the start is the start.
  const auto bounded = [](qint64 ms) { return std::clamp(ms, -(qint64(1) << 50), qint64(1) << 50); };
  const std::optional<qint64> first = turn.startMs ? std::optional(bounded(*turn.startMs)) : std::nullopt;
  std::optional<qint64> last = turn.endMs ? std::optional(bounded(*turn.endMs)) : std::nullopt;
  if (first && last) last = std::max(*first, *last);

  int textAt = 0;
  qint64 timeAt = std::numeric_limits<qint64>::min();
  qint64 startAt = timeAt;
  for (const TimedWordSpan& s : spans) {
    if (s.begin < textAt || s.length <= 0 || s.begin + s.length > text.size())
      fuzz::fout("spans are not tokens of the text in order", QString::number(s.begin));
    for (int k = textAt; k < s.begin; ++k)
      if (!text.at(k).isSpace()) fuzz::fout("a token of the text has no span", QString::number(k));
    if (text.at(s.begin).isSpace()) fuzz::fout("a span starts on a blank");
    textAt = s.begin + s.length;
    if (s.startMs > s.endMs) fuzz::fout("a word ends before it starts", QString::number(s.startMs));
    if (s.startMs < startAt) fuzz::fout("time goes back", QString::number(s.startMs));
    // Heard words in order never overlap, so neither do the words timed from them.
    if (sane && s.startMs < timeAt) fuzz::fout("words overlap", QString::number(s.startMs));
    startAt = s.startMs;
    timeAt = s.endMs;
    if ((first && s.startMs < *first) || (last && s.endMs > *last)) fuzz::fout("a word lies outside its turn");
    if (s.heard != (s.probability >= 0)) fuzz::fout("a probability for a word not heard as it is");
    if (s.heard && sane) {
      const bool found = std::any_of(heard.begin(), heard.end(), [&](const TimedWord& w) {
        return w.startMs == s.startMs && w.endMs == s.endMs && w.probability == s.probability;
      });
      if (!found) fuzz::fout("a word left as heard lost its time", QString::number(s.startMs));
    }
  }
  for (int k = textAt; k < text.size(); ++k)
    if (!text.at(k).isSpace()) fuzz::fout("a token of the text has no span", QString::number(k));
  return 0;
}
