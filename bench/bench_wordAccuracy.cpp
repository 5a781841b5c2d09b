// SPDX-License-Identifier: GPL-3.0-or-later
// How close the corrected words' times come to the truth, on synthetic speech whose word
// times are known (bench/timing-set, made by make-timing-set.py): the recognizer's result
// there has substituted, missed, added, merged and split words and jittered times, and the
// true text is the correction. Prints, per kind of word, the median and 95th percentile of
// |start - true start| and |end - true end|, without and with the recording's loudness.
//   bench_wordAccuracy [SET_DIR]
// Goals: words left as heard keep exactly the recognizer's times; substituted words median
// <= 60 ms; words the recognizer missed (inserted by the correction) median <= 150 ms with
// the recording.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "transcript/wordTiming.h"
#include "waveform/peaks.h"

namespace {
struct TrueWord {
  QString text;
  qint64 start, end;
  QString kind;
};

struct Turn {
  std::vector<TrueWord> truth;
  QVector<TimedWord> heard;
  qint64 start = 0, end = 0;
};

qint64 ms(const QJsonValue& seconds) { return std::llround(seconds.toDouble() * 1000); }

double percentile(std::vector<qint64> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return double(v[size_t(std::min<double>(double(v.size() - 1), std::floor(p * double(v.size()))))]);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TRELISSO_TIMING_SET);
  QFile json(dir + "/recognizer.json");
  QFile tsv(dir + "/truth.tsv");
  if (!json.open(QIODevice::ReadOnly) || !tsv.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "No timing set in %s (make one with make-timing-set.py)\n", qPrintable(dir));
    return 2;
  }
  const QJsonArray segments = QJsonDocument::fromJson(json.readAll()).object()["segments"].toArray();
  std::vector<Turn> turns(size_t(segments.size()));
  for (qsizetype i = 0; i < segments.size(); ++i) {
    const QJsonObject s = segments[i].toObject();
    Turn& t = turns[size_t(i)];
    t.start = ms(s["start"]);
    t.end = ms(s["end"]);
    for (const QJsonValue& w : s["words"].toArray()) {
      const QJsonObject o = w.toObject();
      t.heard.push_back({o["word"].toString(), ms(o["start"]), ms(o["end"]), o["score"].toDouble()});
    }
  }
  tsv.readLine();
  while (!tsv.atEnd()) {
    const QStringList f = QString::fromUtf8(tsv.readLine()).trimmed().split('\t');
    if (f.size() < 5) continue;
    turns[size_t(f[0].toInt())].truth.push_back({f[1], f[2].toLongLong(), f[3].toLongLong(), f[4]});
  }
  const std::unique_ptr<WavPeaks> sound = WavPeaks::open(dir + "/speech.wav");

  for (const bool withSound : {false, true}) {
    std::map<QString, std::pair<std::vector<qint64>, std::vector<qint64>>> errors;
    int heardMoved = 0;
    int heardKept = 0;
    for (const Turn& t : turns) {
      QStringList words;
      for (const TrueWord& w : t.truth) words << w.text;
      const EnergyEnvelope envelope = envelopeOf(*sound, t.start - 200, t.end + 200);
      const QVector<TimedWordSpan> spans =
          timeWords(words.join(' '), t.heard, {t.start, t.end, withSound ? &envelope : nullptr});
      std::vector<TimedWordSpan> spoken;
      for (const TimedWordSpan& s : spans)
        if (s.spoken) spoken.push_back(s);
      if (spoken.size() != t.truth.size()) {
        std::fprintf(stderr, "word count differs in a turn\n");
        return 1;
      }
      for (size_t k = 0; k < spoken.size(); ++k) {
        const TrueWord& w = t.truth[k];
        errors[w.kind].first.push_back(std::abs(spoken[k].startMs - w.start));
        errors[w.kind].second.push_back(std::abs(spoken[k].endMs - w.end));
        if (w.kind == QLatin1String("unchanged")) {
          // Exactly the recognizer's own times?
          const bool same = std::any_of(t.heard.begin(), t.heard.end(), [&](const TimedWord& h) {
            return h.startMs == spoken[k].startMs && h.endMs == spoken[k].endMs;
          });
          ++(same ? heardKept : heardMoved);
        }
      }
    }
    std::printf("%s the recording's loudness\n", withSound ? "With" : "Without");
    std::printf("  %-12s %6s %12s %12s %12s %12s\n", "kind", "words", "start p50", "start p95", "end p50",
                "end p95");
    for (const auto& [kind, e] : errors)
      std::printf("  %-12s %6zu %9.0f ms %9.0f ms %9.0f ms %9.0f ms\n", qPrintable(kind), e.first.size(),
                  percentile(e.first, 0.5), percentile(e.first, 0.95), percentile(e.second, 0.5),
                  percentile(e.second, 0.95));
    std::printf("  words left as heard with exactly the recognizer's times: %d of %d\n", heardKept,
                heardKept + heardMoved);
  }
  return 0;
}
