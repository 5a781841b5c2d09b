// SPDX-License-Identifier: GPL-3.0-or-later
// Import of large recognizer results, each beside a baseline measured in the same run:
//   bench_import [DIR] [benchmark flags]
// DIR holds large.json, large.srt, large.word.srt, large.ctm, large-<shape>.json,
// large.vtt and large.tsv as make-large-input-import writes them; without DIR they are
// generated into a temporary folder first.
// JSON import (plain, and with the recognizer's speakers and word times kept), writing
// the transcript included, runs beside python3 loading the same
// file with its C JSON parser (the whole process, as a tool of the field runs it), and so
// does the import of every other recognizer's JSON shape; the SRT and WebVTT imports
// beside ffmpeg converting them to SRT (where ffmpeg is installed), the SRT, TSV and
// CTM imports beside a bare read of their file into memory and beside saving
// the transcript they made (the format-independent part). Peak memory is
// measured in fresh child processes (this program run with --peak).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include "benchSupport.h"
#include "import/importFormats.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace {
QString gDir;
QString gUit;  // the transcripts go here, not beside the inputs

QString pad(const char* naam) { return gDir + QLatin1Char('/') + QLatin1String(naam); }

QByteArray kaleLezing(const QString& bestand) {
  QFile f(bestand);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The import the window would run for the file, saved under gUit; the number of turns.
// recognizerDetail: with the recognizer's speakers and word times kept.
int importeer(const QString& bestand, TranscriptDocument* doel = nullptr, bool recognizerDetail = false) {
  TranscriptDocument eigen;
  TranscriptDocument& c = doel ? *doel : eigen;
  const ImportOptions opties{.fnXML = gUit + QStringLiteral("/out.xml"),
                             .useSpeakers = recognizerDetail,
                             .keepWords = recognizerDetail};
  importFormatFor(bestand)->import(c, bestand, opties);
  return c.turnCount();
}

void BM_BareRead(benchmark::State& st, const char* naam) {
  for (auto _ : st) benchmark::DoNotOptimize(kaleLezing(pad(naam)).size());
  st.counters["MiB"] = double(benchsupport::fileSize(pad(naam).toStdString())) / 1048576.0;
}

void BM_Import(benchmark::State& st, const char* naam) {
  int turns = 0;
  for (auto _ : st) turns = importeer(pad(naam));
  st.counters["turns"] = turns;
}

void BM_ImportSpeakersAndWords(benchmark::State& st) {
  int turns = 0;
  for (auto _ : st) turns = importeer(pad("large.json"), nullptr, true);
  st.counters["turns"] = turns;
}

// Saving the transcript an import made (serialising it and replacing the file): the
// part of the import that does not depend on the input format.
void BM_SaveResult(benchmark::State& st, const char* naam) {
  TranscriptDocument c;
  importeer(pad(naam), &c);
  const QString xml = gUit + QStringLiteral("/saved.xml");
  for (auto _ : st) c.save(xml);
  st.counters["MiB"] = double(benchsupport::fileSize(xml.toStdString())) / 1048576.0;
}

// The import and the save of the transcript it made, in turns, round after round; the
// ratio of their sums. The document made is kept, as the window keeps it.
void BM_ImportBesideSave(benchmark::State& st, const char* naam) {
  benchsupport::Beside b;
  const QString xml = gUit + QStringLiteral("/saved.xml");
  for (auto _ : st) {
    TranscriptDocument c;
    const double invoer = benchsupport::timeMs([&] { importeer(pad(naam), &c); });
    b.add(invoer, benchsupport::timeMs([&] { c.save(xml); }));
    st.SetIterationTime(invoer / 1000.0);
  }
  st.counters["save_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

void draaiPython(benchmark::State& st, const QString& code, const QStringList& extra) {
  for (auto _ : st) {
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), code} + extra);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      st.SkipWithError("python3 failed");
      break;
    }
  }
}

void BM_PythonJsonLoad(benchmark::State& st, const char* naam) {
  draaiPython(st, QStringLiteral("import json,sys; json.load(open(sys.argv[1]))"), {pad(naam)});
}

// Python's own start, which json.load's figure includes.
void BM_PythonStart(benchmark::State& st) { draaiPython(st, QStringLiteral("pass"), {}); }

// ffmpeg converting the same SRT or WebVTT to SRT: a subtitle tool of another kind doing
// the same read, whole process included. Not installed by the test set-up; skipped without it.
QString gFfmpeg;

void BM_Ffmpeg(benchmark::State& st, const char* naam) {
  if (gFfmpeg.isEmpty()) {
    st.SkipWithError("ffmpeg is not installed: no comparison");
    return;
  }
  const QString uit = gUit + QStringLiteral("/ffmpeg.srt");
  for (auto _ : st) {
    QProcess p;
    p.start(gFfmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                      QStringLiteral("-y"), QStringLiteral("-i"), pad(naam), uit});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      st.SkipWithError("ffmpeg failed");
      break;
    }
  }
}

BENCHMARK(BM_PythonStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PythonJsonLoad, json, "large.json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, json, "large.json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportSpeakersAndWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRead, srt, "large.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, srt, "large.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveResult, srt, "large.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ffmpeg, srt, "large.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
// Every other recognizer's JSON, and Whisper's WebVTT and TSV, beside their baselines.
#define TRELISSO_JSON_SHAPE(shape)                                                                          \
  BENCHMARK_CAPTURE(BM_PythonJsonLoad, shape, "large-" #shape ".json")->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK_CAPTURE(BM_Import, shape, "large-" #shape ".json")->Unit(benchmark::kMillisecond)->UseRealTime();
TRELISSO_JSON_SHAPE(whisper)
TRELISSO_JSON_SHAPE(timestamped)
TRELISSO_JSON_SHAPE(faster)
TRELISSO_JSON_SHAPE(cpp)
BENCHMARK_CAPTURE(BM_PythonJsonLoad, whisper_segments, "large-whisper-segments.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, whisper_segments, "large-whisper-segments.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PythonJsonLoad, whisperx_noalign, "large-whisperx-noalign.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, whisperx_noalign, "large-whisperx-noalign.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, vtt, "large.vtt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Ffmpeg, vtt, "large.vtt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRead, tsv, "large.tsv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, tsv, "large.tsv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRead, wordsrt, "large.word.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, wordsrt, "large.word.srt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRead, ctm, "large.ctm")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, ctm, "large.ctm")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_SaveResult, ctm, "large.ctm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportBesideSave, ctm, "large.ctm")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class Verhoudingen : public benchmark::ConsoleReporter {
 public:
  Verhoudingen() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) tijd[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void druk() const {
    const auto verhouding = [&](const char* wat, const std::string& a, const std::string& b) {
      if (tijd.count(a) && tijd.count(b)) std::printf("%-44s %6.2f\n", wat, tijd.at(a) / tijd.at(b));
    };
    std::printf("\nratios (time / baseline):\n");
    verhouding("JSON import / python3 json.load", "BM_Import/json/real_time", "BM_PythonJsonLoad/json/real_time");
    verhouding("JSON import, speakers and words / json.load", "BM_ImportSpeakersAndWords/real_time",
               "BM_PythonJsonLoad/json/real_time");
    for (const char* vorm : {"whisper", "whisper_segments", "timestamped", "faster", "cpp", "whisperx_noalign"}) {
      const std::string v = vorm;
      verhouding((v + " JSON import / json.load").c_str(), "BM_Import/" + v + "/real_time",
                 "BM_PythonJsonLoad/" + v + "/real_time");
    }
    verhouding("WebVTT import / ffmpeg WebVTT to SRT", "BM_Import/vtt/real_time", "BM_Ffmpeg/vtt/real_time");
    verhouding("TSV import / bare read", "BM_Import/tsv/real_time", "BM_BareRead/tsv/real_time");
    verhouding("SRT import / bare read", "BM_Import/srt/real_time", "BM_BareRead/srt/real_time");
    verhouding("word-level SRT import / bare read", "BM_Import/wordsrt/real_time", "BM_BareRead/wordsrt/real_time");
    verhouding("CTM import / bare read", "BM_Import/ctm/iterations:3/real_time", "BM_BareRead/ctm/real_time");
    verhouding("SRT import / ffmpeg SRT to SRT", "BM_Import/srt/real_time", "BM_Ffmpeg/srt/real_time");
    verhouding("SRT import / saving its transcript", "BM_Import/srt/real_time", "BM_SaveResult/srt/real_time");
    verhouding("CTM import / saving its transcript", "BM_Import/ctm/iterations:3/real_time",
               "BM_SaveResult/ctm/iterations:3/real_time");
  }
  std::map<std::string, double> tijd;
};

// Peak memory of one bare read or import in a fresh process of this program, in KiB.
long piekVan(const char* wat, const char* naam) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--peak"), QLatin1String(wat), pad(naam), gUit});
  p.waitForFinished(-1);
  return p.readAllStandardOutput().trimmed().toLong();
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && std::string(argv[1]) == "--peak") {
    gUit = QString::fromLocal8Bit(argv[4]);
    const QString bestand = QString::fromLocal8Bit(argv[3]);
    if (std::string(argv[2]) == "read")
      benchmark::DoNotOptimize(kaleLezing(bestand).size());
    else
      importeer(bestand);
    std::printf("%ld\n", benchsupport::peakRssKiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  QTemporaryDir tijdelijk;
  gUit = tijdelijk.path();
  if (argc > 1) {
    gDir = QString::fromLocal8Bit(argv[1]);
  } else {
    gDir = tijdelijk.path();
    std::printf("generating inputs in %s\n", qPrintable(gDir));
    const int code =
        QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/make-large-input-import"), {gDir});
    if (code != 0) {
      std::fprintf(stderr, "make-large-input-import failed\n");
      return 1;
    }
  }
  gFfmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (gFfmpeg.isEmpty()) std::printf("ffmpeg is not installed: the SRT import is not compared with it\n");
  const char* const invoer[] = {"large.json", "large-whisper.json", "large.srt", "large.vtt", "large.word.srt",
                                "large.ctm"};
  std::printf("peak memory (fresh process, MiB)      file  bare read     import\n");
  for (const char* naam : invoer) {
    std::printf("%-30s %12.1f %10.1f %10.1f\n", naam,
                double(benchsupport::fileSize(pad(naam).toStdString())) / 1048576.0,
                double(piekVan("read", naam)) / 1024.0, double(piekVan("import", naam)) / 1024.0);
    std::fflush(stdout);
  }
  benchsupport::keepFreedMemory();
  // One untimed import of the largest input first: the heap's pages are then faulted in
  // for every benchmark, not charged to whichever runs first.
  importeer(pad("large.ctm"));
  Verhoudingen reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.druk();
  return 0;
}
