// SPDX-License-Identifier: GPL-3.0-or-later
// Open, save, turn access and the DOCX, ELAN, Praat and tab-delimited exports of a large
// transcript, each beside the bare pugixml operation or the open of the same file:
//   bench_transcript LARGE.xml [benchmark flags]   (make it with make-large-transcript).
// Peak memory is measured in child processes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <pugixml.hpp>
#include <random>
#include <vector>

#include "benchSupport.h"
#include "common/twoCores.h"
#include "common/utf8Check.h"
#include "common/xmlChecks.h"
#include "exports/docxExport.h"
#include "exports/exportFormats.h"
#include "exports/speakerTiers.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
std::string gFile;

void BM_BareLoad(benchmark::State& st) {
  for (auto _ : st) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(gFile.c_str(), pugi::parse_full));
  }
}

void BM_Open(benchmark::State& st) {
  for (auto _ : st) {
    TranscriptDocument c;
    c.load(QString::fromStdString(gFile));
    benchmark::DoNotOptimize(c.turnCount() + c.speakerCount());
    benchmark::DoNotOptimize(c.dialogue().turn(0).transcription().utterance());
  }
}

// The open and the bare load in turns, round after round; the ratio of their sums.
void BM_OpenBesideBare(benchmark::State& st) {
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round(
        [] {
          TranscriptDocument c;
          c.load(QString::fromStdString(gFile));
          benchmark::DoNotOptimize(c.turnCount());
        },
        [] {
          pugi::xml_document doc;
          benchmark::DoNotOptimize(doc.load_file(gFile.c_str(), pugi::parse_full));
        }));
  st.counters["bare_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

// The word-processor export of the whole transcript, beside BM_Open.
void BM_DocxExport(benchmark::State& st) {
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  qsizetype grootte = 0;
  for (auto _ : st) grootte = makeDocx(c).size();
  st.counters["MiB"] = double(grootte) / 1048576.0;
}

// The word times of every turn made again from its heard words (what the model does for a
// turn the user changed), beside the open of the file. Goal: ratio <= 0.5. Arg 1: on two
// cores in pieces of turns, as the exports read every turn (the open uses two as well).
void BM_WordTimesBesideOpen(benchmark::State& st) {
  const bool twoCores = st.range(0) != 0;
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  const int n = c.turnCount();
  std::vector<XmlTurn> turns;
  for (int i = 0; i < n; ++i) turns.push_back(c.dialogue().turn(i));
  qsizetype words = 0;
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round(
        [&] {
          if (!twoCores) {
            words = 0;
            for (const XmlTurn& t : turns) words += retimedWords(t, t.transcription().utterance()).size();
            return;
          }
          std::atomic<qsizetype> counted{0};
          onTwoCoresInPieces(turns.size(), 512, [&](size_t i) {
            counted += retimedWords(turns[i], turns[i].transcription().utterance()).size();
          });
          words = counted;
        },
        [] {
          TranscriptDocument o;
          o.load(QString::fromStdString(gFile));
          benchmark::DoNotOptimize(o.turnCount());
        }));
  st.counters["words"] = double(words);
  st.counters["open_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

// The ELAN, Praat and tab-delimited exports of the whole transcript (each turn's words timed
// again from its heard words, as for turns the user changed), beside the open of the file.
// Goal: ratio <= 1.
void BM_TierExportBesideOpen(benchmark::State& st) {
  static const char* const kKeys[] = {"eaf", "textgrid", "tsv"};
  const ExportFormat& format = *exportFormat(QLatin1String(kKeys[st.range(0)]));
  st.SetLabel(format.key);
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  qsizetype size = 0;
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round([&] { size = format.render(c, {}).size(); },
                                [] {
                                  TranscriptDocument o;
                                  o.load(QString::fromStdString(gFile));
                                  benchmark::DoNotOptimize(o.turnCount());
                                }));
  st.counters["MiB"] = double(size) / 1048576.0;
  st.counters["open_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

// Their common part: the turns and words by speaker, mended (speakerTiers), for its share.
void BM_SpeakerTiers(benchmark::State& st) {
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  for (auto _ : st) benchmark::DoNotOptimize(speakerTiers(c).speakers.size());
}

// The open's checks one by one, for each one's share of the open.
QByteArray fileBytes() {
  QFile f(QString::fromStdString(gFile));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void BM_CheckUtf8(benchmark::State& st) {
  const QByteArray bytes = fileBytes();
  for (auto _ : st) benchmark::DoNotOptimize(placeOutsideUtf8(bytes));
}

void BM_CheckReferences(benchmark::State& st) {
  const QByteArray bytes = fileBytes();
  for (auto _ : st) benchmark::DoNotOptimize(mayHoldCharacterReference(bytes));
}

void BM_CheckTags(benchmark::State& st) {
  const QByteArray bytes = fileBytes();
  for (auto _ : st) {
    TagCounts tags(bytes.constData(), size_t(bytes.size()));
    tags.count(0, size_t(bytes.size()));
    benchmark::DoNotOptimize(tags);
  }
}

// The one walk over the tree: depth, with the '<' counted as the open has them, and the
// texts as when the file holds "&#", which takes every node.
void BM_CheckTree(benchmark::State& st) {
  QByteArray bytes = fileBytes();
  TagCounts tags(bytes.constData(), size_t(bytes.size()));
  tags.count(0, size_t(bytes.size()));
  pugi::xml_document doc;
  doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), pugi::parse_full);
  const bool texts = st.range(0) != 0;
  for (auto _ : st)
    benchmark::DoNotOptimize(
        walkTree(doc.document_element(), 100, texts, {"dialogue", "turn"}, &tags).faults.tooDeep);
}

void BM_BareSave(benchmark::State& st) {
  pugi::xml_document doc;
  doc.load_file(gFile.c_str(), pugi::parse_full);
  const std::string out = QDir::temp().filePath("bench-bare-save.xml").toStdString();
  for (auto _ : st) benchmark::DoNotOptimize(doc.save_file(out.c_str(), "  ", pugi::format_indent));
  std::remove(out.c_str());
}

void BM_Save(benchmark::State& st) {
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  const QString out = QDir::temp().filePath("bench-save.xml");
  for (auto _ : st) c.save(out);
  QFile::remove(out);
}

void BM_TurnAccess(benchmark::State& st) {
  TranscriptDocument c;
  c.load(QString::fromStdString(gFile));
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, c.turnCount() - 1);
  for (auto _ : st) benchmark::DoNotOptimize(c.dialogue().turn(pick(rng)).startTime());
  st.counters["turns"] = c.turnCount();
}

BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_WordTimesBesideOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SpeakerTiers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TierExportBesideOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CheckUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnAccess);
BENCHMARK(BM_DocxExport)->Unit(benchmark::kMillisecond);

// Runs work in a fresh child and returns the child's peak memory in KiB.
template <class F>
long peakOf(F work) {
  int fd[2];
  if (pipe(fd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    work();
    const long kib = benchsupport::peakRssKiB();
    (void)!write(fd[1], &kib, sizeof kib);
    _exit(0);
  }
  long kib = -1;
  (void)!read(fd[0], &kib, sizeof kib);
  waitpid(pid, nullptr, 0);
  close(fd[0]);
  close(fd[1]);
  return kib;
}
}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::initialiseWithFile(&argc, argv, gFile)) return 1;
  const long base = peakOf([] {});
  const long bare = peakOf([] {
    pugi::xml_document doc;
    doc.load_file(gFile.c_str(), pugi::parse_full);
  });
  const long open = peakOf([] {
    TranscriptDocument c;
    c.load(QString::fromStdString(gFile));
    (void)c.dialogue().turn(0).transcription().utterance();
  });
  std::printf("file %.1f MiB; peak memory above start: bare load %ld KiB, open %ld KiB, ratio %.2f\n",
              double(benchsupport::fileSize(gFile)) / 1048576.0, bare - base, open - base,
              double(open - base) / double(bare - base));
  benchsupport::keepFreedMemory();
  {
    // One untimed open first: the heap's pages are then faulted in for every benchmark,
    // not charged to whichever runs first.
    TranscriptDocument c;
    c.load(QString::fromStdString(gFile));
  }
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
