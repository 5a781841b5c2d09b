// SPDX-License-Identifier: GPL-3.0-or-later
// Restructuring, tidying and search and replace over a large transcript, each beside
// opening the same transcript (TranscriptDocument::load) in the same run:  bench_restructure [benchmark flags]
// The transcripts (10,000 and 100,000 turns of ten recognized words) are generated in
// the temporary folder: one turn in ten holds a known speaker mark, speakers change
// every one to four turns, and one turn in twenty-five is empty.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "benchSupport.h"
#include "restructure/restructure.h"
#include "restructure/searchReplace.h"
#include "transcript/transcriptDocument.h"

namespace {
// The words go into the XML unescaped, so none may hold <, > or &. "uh" must stay in the list: it
// is what BM_ZoekVervang looks for, on average one word in twenty.
const char* const kWoorden[] = {"ja",     "nee",  "dat",   "was",    "toen",       "in",   "de",
                                "oorlog", "mijn", "vader", "werkte", "spoorwegen", "café", "weet",
                                "u",      "nog",  "hoe",   "het",    "begon",      "uh"};
// Each mark joins an id and a name that must match the speaker table maakTranscript writes. The
// same strings serve as speakerId, as marks inside the text and as the result of marks().
const char* const kMarks[] = {"[SP_1 - Interviewer]", "[SP_2 - Verteller]"};

std::string bestand(int turns) {
  return QDir::temp().filePath(QStringLiteral("bench-restructure-%1.xml").arg(turns)).toStdString();
}

// Writes the file straight from its format strings, one turn at a time, so that generating the
// input does not depend on the document code being measured. Ends the program if the file can't be
// opened.
void maakTranscript(int turns) {
  std::FILE* f = std::fopen(bestand(turns).c_str(), "wb");
  if (!f) {
    std::perror("bench transcript");
    std::exit(1);
  }
  // The fixed seed gives the same transcript every run, so figures can be compared between runs.
  // Both sizes start from it, so the small file's turns are also the first 10,000 of the large
  // one.
  std::mt19937 rng(2024);
  std::fputs(
      "<?xml version=\"1.0\"?>\n<conversation>\n  <speakers>\n"
      "    <speaker id=\"SP_1\" name=\"Interviewer\" />\n    <speaker id=\"SP_2\" name=\"Verteller\" />\n"
      "  </speakers>\n  <audioFile filename=\"large.wav\" uri=\"\" sampleSize=\"16\" sampleRate=\"16000\" "
      "duration=\"0\" />\n  <dialogue language=\"nl\">\n",
      f);
  long t = 0;
  int spreker = 0;
  int runOver = 0;
  for (int i = 1; i <= turns; ++i) {
    // The test reads runOver before lowering it: a draw of 3 gives the new speaker this turn and
    // three more, a draw of 0 only this one. Hence runs of one to four turns.
    if (runOver-- <= 0) {
      spreker = 1 - spreker;
      runOver = int(rng() % 4);
    }
    const long start = t;
    std::string tekst, woorden;
    for (int w = 1; w <= 10; ++w) {
      const char* woord = kWoorden[rng() % (sizeof kWoorden / sizeof *kWoorden)];
      const long duur = 200 + long(rng() % 300);
      if (!tekst.empty()) tekst += ' ';
      tekst += woord;
      // Only the utterance gets the dots; the word element below keeps the bare word.
      if (rng() % 20 == 0) tekst += "...";
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "        <word nr=\"%d\" startMs=\"%ld\" endMs=\"%ld\" prob=\"%u\">\n"
                    "          <text>%s</text>\n        </word>\n",
                    w, t, t + duur, 50 + unsigned(rng() % 50), woord);
      woorden += buf;
      // Leaves 60 ms of silence after each word. The turn's endTime is taken after this step, so
      // it lies 60 ms past its last word and equals the next turn's start.
      t += duur + 60;
    }
    std::string getypt = tekst;
    // Tested before the multiples of ten, so turn 50 is empty rather than marked: in 100 turns, 4
    // are empty and 8 hold a mark. The recognition keeps its text either way.
    if (i % 25 == 0) {
      getypt.clear();
    } else if (i % 10 == 0) {
      // Puts the other speaker's mark before the first space in the second half, so the text
      // changes speaker halfway. With ten words of this list there is such a space; without one,
      // insert would throw.
      getypt.insert(getypt.find(' ', getypt.size() / 2), std::string(" ") + kMarks[1 - spreker]);
    }
    std::fprintf(
        f,
        "    <turn id=\"%04d\" sequenceNr=\"%d\" startTime=\"%ld\" endTime=\"%ld\" speakerId=\"%s\">\n"
        "      <recognition id=\"%04d\">\n        <utterance>%s</utterance>\n%s      </recognition>\n"
        "      <transcription id=\"%04d\">\n        <utterance>%s</utterance>\n      </transcription>\n"
        "    </turn>\n",
        i, i, start, t, kMarks[spreker], i, tekst.c_str(), woorden.c_str(), i, getypt.c_str());
  }
  std::fputs("  </dialogue>\n</conversation>\n", f);
  std::fclose(f);
}

// The speaker table's marks, as the window passes them.
const QStringList& marks() {
  static const QStringList m = {QString::fromUtf8(kMarks[0]), QString::fromUtf8(kMarks[1])};
  return m;
}

void open(TranscriptDocument& cx, int turns) {
  cx.load(QString::fromStdString(bestand(turns)));
}

using Klok = std::chrono::steady_clock;

// Each iteration opens a fresh copy of the transcript untimed and times only the work.
template <class F>
void meet(benchmark::State& st, F werk) {
  const int turns = int(st.range(0));
  int over = 0;
  for (auto _ : st) {
    TranscriptDocument cx;
    open(cx, turns);
    // The clock starts after the load and is read again before the count and the document's
    // destruction, so neither is charged to the work.
    const auto begin = Klok::now();
    werk(cx);
    st.SetIterationTime(std::chrono::duration<double>(Klok::now() - begin).count());
    over = cx.dialogue().count();
  }
  st.counters["turns after"] = over;
}

// Has its own loop because meet leaves the load, the very thing measured here, out of its time.
void BM_Open(benchmark::State& st) {
  const int turns = int(st.range(0));
  for (auto _ : st) {
    TranscriptDocument cx;
    const auto begin = Klok::now();
    cx.load(QString::fromStdString(bestand(turns)));
    st.SetIterationTime(std::chrono::duration<double>(Klok::now() - begin).count());
    benchmark::DoNotOptimize(cx.turnCount());
  }
}

// Runs the three steps on one document, each on what the one before left. Gluing comes last, so it
// also sees the turns the split made.
void BM_Restructure(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) {
    removeEmptyTurns(cx, 0);
    splitTurnsAtSpeakers(cx, marks());
    glueTurnsOfOneSpeaker(cx, 0);
  });
}
void BM_VerwijderLegeTurns(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) { removeEmptyTurns(cx, 0); });
}
void BM_MaakTurnPerSpreker(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) { splitTurnsAtSpeakers(cx, marks()); });
}
void BM_PlakTurnsMetZelfdeSpreker(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) { glueTurnsOfOneSpeaker(cx, 0); });
}
void BM_MooiTurns(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) { tidyTurns(cx, marks()); });
}
void BM_ZoekVervang(benchmark::State& st) {
  meet(st, [](TranscriptDocument& cx) { benchmark::DoNotOptimize(searchReplace(cx, "uh", "eh").replacements); });
}

// The argument reaches the benchmark as st.range(0). The minimum time and manual timing become
// part of the reported name, which main spells out to find the figures: change them in both
// places.
#define RESTRUCTURE_BENCH(fn) \
  BENCHMARK(fn)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)
RESTRUCTURE_BENCH(BM_Open);
RESTRUCTURE_BENCH(BM_Restructure);
RESTRUCTURE_BENCH(BM_VerwijderLegeTurns);
RESTRUCTURE_BENCH(BM_MaakTurnPerSpreker);
RESTRUCTURE_BENCH(BM_PlakTurnsMetZelfdeSpreker);
RESTRUCTURE_BENCH(BM_MooiTurns);
RESTRUCTURE_BENCH(BM_ZoekVervang);

// Keeps every figure so the ratios to opening can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Leaves out aggregates such as mean and median. If a name is reported more than once, its
    // last run stays.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int turns : {10000, 100000}) maakTranscript(turns);
  RatioReporter rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  std::printf("\nRatio to opening the same transcript (restructure = empty + split + glue):\n");
  for (int turns : {10000, 100000}) {
    // Completes a key such as BM_Open/10000/min_time:1.000/manual_time. A name that doesn't match
    // is skipped without a message, as is one the benchmark flags filtered out.
    const std::string n = "/" + std::to_string(turns) + "/min_time:1.000/manual_time";
    const auto open = rapport.ms.find("BM_Open" + n);
    if (open == rapport.ms.end()) continue;
    std::printf("  %6d turns: open %.1f ms", turns, open->second);
    for (const char* naam : {"BM_Restructure", "BM_MooiTurns", "BM_ZoekVervang"}) {
      const auto it = rapport.ms.find(naam + n);
      // naam + 3 drops the "BM_" prefix.
      if (it != rapport.ms.end())
        std::printf("; %s %.1f ms (%.2f)", naam + 3, it->second, it->second / open->second);
    }
    std::printf("\n");
  }
  std::printf("Peak memory: %ld KiB\n", benchsupport::peakRssKiB());
  for (int turns : {10000, 100000}) std::remove(bestand(turns).c_str());
  return 0;
}
