// SRT, FA export and word-processor transcript of a large transcript, each beside
// opening that transcript (leesCXMLfile) in the same run:
//   bench_subtitles [LARGE.xml] [benchmark flags]
// Without a file it writes its own: 100,000 turns of two named speakers in runs, one
// turn in ten long enough to be divided into several cues, some with a speaker mark in
// the text, some empty, with the recognizer's words as make-large-transcript writes them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "benchSupport.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/maakSubtitles.h"
#include "subtitles/uLeesFile.h"
#include "transcript/obCXML.h"

namespace {
QString gFile;
QString gOut;

bool maakTranscript(const std::string& pad, long turns) {
  static const char* const kWords[] = {"ja",     "nee",   "dat",    "was",        "toen", "in",   "de",
                                       "oorlog", "mijn",  "vader",  "werkte",     "bij",  "spoorwegen",
                                       "café",   "weet",  "u",      "nog",        "hoe",  "het",  "begon"};
  std::FILE* f = std::fopen(pad.c_str(), "wb");
  if (!f) return false;
  std::mt19937 rng(4711);
  std::fputs("<?xml version=\"1.0\"?>\n<conversation>\n  <speakers>\n"
             "    <speaker id=\"SP_1\" name=\"Jan\" />\n    <speaker id=\"SP_2\" name=\"Piet\" />\n"
             "  </speakers>\n  <audioFile filename=\"large.wav\" uri=\"\" sampleSize=\"16\" sampleRate=\"16000\" "
             "duration=\"0\" />\n  <dialogue language=\"nl\">\n",
             f);
  long t = 0;
  int spreker = 1;
  for (long i = 1; i <= turns; ++i) {
    if (rng() % 3 == 0) spreker = 3 - spreker;
    const long aantal = i % 10 == 0 ? 60 + long(rng() % 60) : 10;  // long turns: 300 to 700 characters
    const long start = t;
    std::string tekst, woorden;
    for (long w = 1; w <= aantal; ++w) {
      const char* woord = kWords[rng() % (sizeof kWords / sizeof *kWords)];
      const long dur = 200 + long(rng() % 300);
      if (!tekst.empty()) tekst += ' ';
      tekst += woord;
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "        <word nr=\"%ld\" startMs=\"%ld\" endMs=\"%ld\" prob=\"%u\">\n"
                    "          <text>%s</text>\n        </word>\n",
                    w, t, t + dur, 50 + unsigned(rng() % 50), woord);
      woorden += buf;
      t += dur + 60;
    }
    std::string correctie = tekst;
    if (i % 10 == 5) correctie.insert(correctie.size() / 2, spreker == 1 ? "\n[SP_2 - Piet]\n" : "\n[SP_1 - Jan]\n");
    if (i % 50 == 7) correctie.clear();
    if (i % 20 == 3) correctie += " [lacht] mmmm\xE2\x80\xA6 .";
    std::fprintf(f,
                 "    <turn id=\"%04ld\" sequenceNr=\"%ld\" startTime=\"%ld\" endTime=\"%ld\" speakerId=\"%s\">\n"
                 "      <recognition id=\"%04ld\">\n        <utterance>%s</utterance>\n%s      </recognition>\n"
                 "      <transcription id=\"%04ld\">\n        <utterance>%s</utterance>\n      </transcription>\n"
                 "    </turn>\n",
                 i, i, start, t, spreker == 1 ? "SP_1 - Jan" : "SP_2 - Piet", i, tekst.c_str(), woorden.c_str(), i,
                 correctie.c_str());
  }
  std::fputs("  </dialogue>\n</conversation>\n", f);
  return std::fclose(f) == 0;
}

TCXMLfile& geopend() {
  static TCXMLfile c;
  if (c.deDialoog.isNull()) {
    c.leesCXMLfile(gFile);
    c.lijstSprekers = sprekerMarkeringen(c);
  }
  return c;
}

void BM_Open(benchmark::State& st) {
  for (auto _ : st) {
    TCXMLfile c;
    c.leesCXMLfile(gFile);
    benchmark::DoNotOptimize(c.deTurn.transcription().utterance());
  }
}

void subtitles(benchmark::State& st, bool sprekers) {
  TCXMLfile& c = geopend();
  TleesSRTs srts;  // one object reused, as the window does
  srts.fileNaam = gOut + "/large.srt";
  for (auto _ : st) {
    maakSubtitles(srts, c, sprekers);
    srts.schrijfBestand();
  }
  st.counters["cues"] = srts.aantalCues;
}
void BM_Subtitles(benchmark::State& st) { subtitles(st, false); }
void BM_SubtitlesWithSpeakers(benchmark::State& st) { subtitles(st, true); }

void BM_FAexport(benchmark::State& st) {
  TCXMLfile& c = geopend();
  qsizetype regels = 0;
  for (auto _ : st) regels = schrijfFAexport(maakFAexport(c), gOut + "/large.txt").size();
  st.counters["lines"] = double(regels);
}

void BM_WordTranscript(benchmark::State& st) {
  const QString fa = gOut + "/large-fa.txt";
  const QStringList faRegels = schrijfFAexport(maakFAexport(geopend()), fa);
  const QString word = gOut + "/large_word.txt";
  for (auto _ : st) schrijfRegels(maakWordTranscript(faRegels, word), word);
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Subtitles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubtitlesWithSpeakers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FAexport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordTranscript)->Unit(benchmark::kMillisecond);

// Keeps each run's time so the ratios to opening can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> tijden;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) tijden[r.benchmark_name()] = r.GetAdjustedRealTime();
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
    if (!maakTranscript(gFile.toStdString(), 100000)) {
      std::fprintf(stderr, "cannot write %s\n", gFile.toLocal8Bit().constData());
      return 1;
    }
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
