// SPDX-License-Identifier: GPL-3.0-or-later
// SRT (both styles), FA export and word-processor transcript of a large transcript, each
// beside opening that transcript (TranscriptDocument::load) in the same run:
//   bench_subtitles [LARGE.xml] [benchmark flags]
// Without a file it makes its own: 100,000 turns with their recognized words, two named
// speakers in runs, one turn in ten long enough to be divided into several cues, some
// with a speaker mark or a bracketed sound in the text, some empty.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "benchSupport.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/lineFile.h"
#include "subtitles/srtWriter.h"
#include "subtitles/transcriptCues.h"
#include "transcript/transcriptDocument.h"

namespace {
QString gFile;
QString gOut;

// Built through the container itself, so the file is laid out as the corrector saves it.
void maakTranscript(const QString& pad, int turns) {
  const QStringList woordenlijst = QStringLiteral(
      "ja nee dat was toen in de oorlog mijn vader werkte bij spoorwegen café weet u nog hoe het begon")
                                       .split(QLatin1Char(' '));
  TranscriptDocument c;
  c.create(pad);
  for (const auto& [id, naam] : {std::pair{"SP_1", "Jan"}, std::pair{"SP_2", "Piet"}}) {
    const XmlSpeaker s = c.speakers().add();
    s.setId(QString::fromLatin1(id));
    s.setName(QString::fromLatin1(naam));
  }
  std::mt19937 rng(4711);
  qint32 t = 0;
  bool jan = true;
  for (int i = 1; i <= turns; ++i) {
    if (rng() % 3 == 0) jan = !jan;
    const XmlTurn turn = c.addTurn();
    turn.setStartTime(t);
    turn.setSpeakerId(jan ? QStringLiteral("SP_1 - Jan") : QStringLiteral("SP_2 - Piet"));
    const XmlWordList woorden = turn.recognition().word();
    const int aantal = i % 10 == 0 ? 60 + int(rng() % 60) : 10;  // long turns: 300 to 700 characters
    QStringList tekst;
    for (int w = 1; w <= aantal; ++w) {
      const XmlWord woord = woorden.add();
      tekst << woordenlijst[qsizetype(rng() % woordenlijst.size())];
      woord.setNr(w);
      woord.setStartMs(t);
      t += 200 + qint32(rng() % 300);
      woord.setEndMs(t);
      woord.setProb(50 + qint32(rng() % 50));
      woord.setText(tekst.last());
      t += 60;
    }
    turn.setEndTime(t);
    turn.recognition().setUtterance(tekst.join(QLatin1Char(' ')));
    if (i % 10 == 5) tekst.insert(tekst.size() / 2, jan ? QStringLiteral("\n[SP_2 - Piet]\n") : QStringLiteral("\n[SP_1 - Jan]\n"));
    if (i % 20 == 3) tekst << QStringLiteral("[lacht] mmmm\u2026 .");
    if (i % 50 == 7) tekst.clear();
    turn.transcription().setUtterance(tekst.join(QLatin1Char(' ')));
  }
  c.save(pad);
}

TranscriptDocument& geopend() {
  static TranscriptDocument c;
  if (c.dialogue().isNull()) c.load(gFile);
  return c;
}

// The speaker table's marks of that transcript, as the window passes them.
const QStringList& marks() {
  static const QStringList m = speakerMarks(geopend());
  return m;
}

void BM_Open(benchmark::State& st) {
  for (auto _ : st) {
    TranscriptDocument c;
    c.load(gFile);
    benchmark::DoNotOptimize(c.dialogue().turn(0).transcription().utterance());
  }
}

void subtitles(benchmark::State& st, bool sprekers) {
  TranscriptDocument& c = geopend();
  for (auto _ : st) writeLines(makeSubtitles(c, sprekers), gOut + "/large.srt");
  st.counters["cues"] = double(transcriptCues(c, sprekers).size());
}
void BM_Subtitles(benchmark::State& st) { subtitles(st, false); }
void BM_SubtitlesWithSpeakers(benchmark::State& st) { subtitles(st, true); }

SubtitleOptions byTheRules(bool sprekers) {
  SubtitleOptions o;
  o.style = SubtitleStyle::Rules;
  o.showSpeakers = sprekers;
  return o;
}

void rulesSubtitles(benchmark::State& st, bool sprekers) {
  TranscriptDocument& c = geopend();
  for (auto _ : st) writeLines(makeSubtitles(c, byTheRules(sprekers)), gOut + "/large-rules.srt");
  st.counters["cues"] = double(subtitleCues(c, byTheRules(sprekers)).size());
}
void BM_RulesSubtitles(benchmark::State& st) { rulesSubtitles(st, false); }
void BM_RulesSubtitlesWithSpeakers(benchmark::State& st) { rulesSubtitles(st, true); }

// The rules style (every turn's words timed, cut and written) and the open, timed in turns;
// goal: ratio <= 1.
void BM_RulesBesideOpen(benchmark::State& st) {
  TranscriptDocument& c = geopend();
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round([&] { writeLines(makeSubtitles(c, byTheRules(true)), gOut + "/large-rules.srt"); },
                                [] {
                                  TranscriptDocument d;
                                  d.load(gFile);
                                  benchmark::DoNotOptimize(d.turnCount());
                                }));
  st.counters["open_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

void BM_FAexport(benchmark::State& st) {
  TranscriptDocument& c = geopend();
  qsizetype regels = 0;
  for (auto _ : st) regels = writeFaExport(makeFaExport(c, marks()), gOut + "/large.txt").size();
  st.counters["lines"] = double(regels);
}

void BM_WordTranscript(benchmark::State& st) {
  const QString fa = gOut + "/large-fa.txt";
  const QStringList faRegels = writeFaExport(makeFaExport(geopend(), marks()), fa);
  const QString word = gOut + "/large_word.txt";
  for (auto _ : st) writeLines(makeWordTranscript(faRegels, word), word);
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Subtitles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubtitlesWithSpeakers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesSubtitles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesSubtitlesWithSpeakers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesBesideOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FAexport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordTranscript)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time (the median when repeated) so the ratios to opening can
// be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> tijden;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        tijden[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  QTemporaryDir dir;
  gOut = dir.path();
  if (argc > 1) {
    gFile = QString::fromLocal8Bit(argv[1]);
  } else {
    gFile = dir.filePath("large.xml");
    maakTranscript(gFile, 100000);
  }
  std::printf("transcript %s, %.1f MiB\n", gFile.toLocal8Bit().constData(),
              double(benchsupport::fileSize(gFile.toStdString())) / 1048576.0);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto open = reporter.tijden.find("BM_Open");
  if (open != reporter.tijden.end() && open->second > 0) {
    std::printf("\ntime relative to opening the transcript (target: below 1):\n");
    for (const auto& [naam, tijd] : reporter.tijden)
      if (naam != "BM_Open") std::printf("  %-26s %.3f\n", naam.c_str(), tijd / open->second);
  }
  std::printf("peak memory %ld KiB\n", benchsupport::peakRssKiB());
  return 0;
}
