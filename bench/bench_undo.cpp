// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of a long session on a large transcript:  bench_undo LARGE.xml [benchmark flags]
// (make it with make-large-transcript). 50 steps alternate a restructure (a speaker mark
// typed into a turn, the turns split at marks), a search and replace of a three-word
// phrase taken from a turn (a misheard name corrected everywhere: tens to hundreds of
// turns) and a glue of two turns. Goals: the history keeps at most the document's own
// memory (ratio_to_document <= 1), and undo plus redo of one step takes at most one open
// of the file (ratio <= 1).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QStringList>

#include <cstdio>
#include <random>

#include "benchSupport.h"
#include "restructure/glue.h"
#include "restructure/restructure.h"
#include "restructure/searchReplace.h"
#include "transcript/transcriptDocument.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/undoHistory.h"

namespace {
std::string gFile;
const QStringList kMarks = {QStringLiteral("[SP_1 - Interviewer]"), QStringLiteral("[SP_2 - Verteller]")};

double heapMiB() {
  return double(mallinfo2().uordblks) / 1048576.0;
}

// The 50 steps on an open session; returns the number kept.
void fiftySteps(TranscriptSession& session) {
  std::mt19937 rng(50);
  for (int k = 0; k < 50; ++k) {
    const int turn = int(rng() % unsigned(session.turnCount() - 1));
    switch (k % 3) {
      case 0:
        session.changeDocument(QStringLiteral("Restructure"), [&](TranscriptDocument& d, int&, QUndoCommand&) {
          const XmlTurn t = d.dialogue().turn(turn);
          QStringList words = t.transcription().utterance().split(' ');
          words.insert(words.size() / 2, kMarks[k % 2]);
          t.transcription().setUtterance(words.join(' '));
          splitTurnsAtSpeakers(d, kMarks);
          return true;
        });
        break;
      case 1:
        session.changeDocument(QStringLiteral("Replace"), [&](TranscriptDocument& d, int&, QUndoCommand&) {
          const QStringList words = d.dialogue().turn(turn).transcription().utterance().split(' ');
          const QString phrase = words.mid(2, 3).join(' ');
          return searchReplace(d, phrase, phrase.toUpper()).replacements > 0;
        });
        break;
      default:
        session.changeDocument(QStringLiteral("Glue"), [&](TranscriptDocument& d, int& current, QUndoCommand&) {
          current = glueWithNext(d, turn);
          return true;
        });
    }
  }
}

void BM_UndoHistoryMemory(benchmark::State& st) {
  for (auto _ : st) {
    const double start = heapMiB();
    TranscriptSession session;
    session.document().load(QString::fromStdString(gFile));
    session.markOpen();
    session.startHistory(100, 0);
    const double document = heapMiB() - start;
    double copy = 0;
    {
      const XmlConversation c = copyConversation(session.document().conversation());
      copy = heapMiB() - start - document;
    }
    fiftySteps(session);
    const double withHistory = heapMiB();
    const double estimate = double(session.history().bytes()) / 1048576.0;
    const int steps = session.history().count();
    session.history().clear();
    const double history = withHistory - heapMiB();
    st.counters["steps"] = steps;
    st.counters["document_MiB"] = document;
    st.counters["history_MiB"] = history;
    st.counters["history_estimate_MiB"] = estimate;
    st.counters["ratio_to_document"] = history / document;
    // What a step kept before: a copy of the document each.
    st.counters["copy_per_step_MiB"] = copy;
  }
}

// Undo and redo of each kind of step, beside an open of the file.
void BM_UndoRedoBesideOpen(benchmark::State& st) {
  TranscriptSession session;
  session.document().load(QString::fromStdString(gFile));
  session.markOpen();
  session.startHistory(100, 0);
  fiftySteps(session);
  benchsupport::Beside b;
  for (auto _ : st)
    st.SetIterationTime(b.round(
        [&] {
          // The last three steps: a restructure, a replace and a glue.
          for (int k = 0; k < 3; ++k) session.stepThroughHistory(true);
          for (int k = 0; k < 3; ++k) session.stepThroughHistory(false);
        },
        [] {
          for (int k = 0; k < 3; ++k) {
            TranscriptDocument o;
            o.load(QString::fromStdString(gFile));
            benchmark::DoNotOptimize(o.turnCount());
          }
        }));
  st.counters["open_ms"] = b.baselinePerRound() / 3;
  st.counters["ratio"] = b.ratio();
}

BENCHMARK(BM_UndoHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UndoRedoBesideOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
  if (!benchsupport::initialiseWithFile(&argc, argv, gFile)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
