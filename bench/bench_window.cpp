// SPDX-License-Identifier: GPL-3.0-or-later
// The corrector's real main window, offscreen, beside the bare pugixml load of the same
// file:  bench_window LARGE.xml SMALL.xml [benchmark flags]
// (make LARGE with make-large-transcript, SMALL with make-large-transcript SMALL.xml 100).
// Open: as the program starts on LARGE (its read begun, the window created and shown,
// LARGE opened) until turn 1 is shown and the event loop is idle. Next turn and one key
// typed into the memo are timed on both files: their cost must not grow with the number
// of turns. BM_TypeKeyBeside types on both in turns and gives the median ratio. Peak memory is measured in child processes, each a fresh start of this
// program.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "benchSupport.h"
#include "platform/dialogs.h"
#include "platform/qtMediaPlayer.h"
#include "transcript/readAhead.h"
#include "workbench/correctorWindow.h"

namespace {
std::string gLarge;
std::string gSmall;

// Runs the event loop until it has nothing left to do and would wait.
void untilIdle() {
  QEventLoop loop;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                   &QEventLoop::quit, Qt::QueuedConnection);
  loop.exec();
  // The queued quit came in after one more pass: idle now.
}

// Started as the program starts on a file: its read begins before the window is built.
struct Window {
  std::unique_ptr<TranscriptReadAhead> vooruit;
  QtDialogs dialogs;
  QtMediaPlayer player;
  std::unique_ptr<CorrectorWindow> w;

  explicit Window(const std::string& file)
      : vooruit(std::make_unique<TranscriptReadAhead>(QString::fromStdString(file))),
        w(std::make_unique<CorrectorWindow>(dialogs, player)) {
    // A window typed in before left a recovery copy; its question would wait for an answer.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"))
        .removeRecursively();
    w->show();
    w->openAtStart(QString::fromStdString(file), vooruit.get());
    vooruit.reset();
    untilIdle();
  }
  bool showsFirstTurn() const {
    const auto* nr = w->findChild<QLabel*>(QStringLiteral("laTurnNum"));
    return w->isVisible() && nr && nr->text() == QLatin1String("1") && w->session().currentTurn() == 0;
  }
};

void BM_BareLoad(benchmark::State& st) {
  for (auto _ : st) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(gLarge.c_str(), pugi::parse_full));
  }
}

void BM_WindowOpen(benchmark::State& st) {
  for (auto _ : st) {
    auto venster = std::make_unique<Window>(gLarge);
    st.PauseTiming();
    if (!venster->showsFirstTurn()) st.SkipWithError("the window does not show turn 1");
    venster.reset();
    st.ResumeTiming();
  }
}

// The window's start and the bare load in turns, round after round; the ratio of their
// sums.
void BM_WindowBesideBare(benchmark::State& st) {
  benchsupport::Beside b;
  std::unique_ptr<Window> venster;
  for (auto _ : st) {
    st.SetIterationTime(b.round([&] { venster = std::make_unique<Window>(gLarge); },
                                [] {
                                  pugi::xml_document doc;
                                  benchmark::DoNotOptimize(doc.load_file(gLarge.c_str(), pugi::parse_full));
                                }));
    if (!venster->showsFirstTurn()) st.SkipWithError("the window does not show turn 1");
    venster.reset();
  }
  st.counters["bare_ms"] = b.baselinePerRound();
  st.counters["ratio"] = b.ratio();
}

const std::string& fileFor(const benchmark::State& st) {
  return st.range(0) == 0 ? gSmall : gLarge;
}

void BM_NextTurn(benchmark::State& st) {
  Window venster(fileFor(st));
  auto* volgende = venster.w->findChild<QToolButton*>(QStringLiteral("btNext"));
  for (auto _ : st) {
    volgende->click();
    untilIdle();
  }
  st.counters["turns"] = venster.w->session().document().turnCount();
}

// One key typed into the memo and the window idle again; the key is taken back
// untimed, so every key lands in the same text.
struct Typist {
  Window venster;
  QPlainTextEdit* memo;
  explicit Typist(const std::string& file)
      : venster(file), memo(venster.w->findChild<QPlainTextEdit*>(QStringLiteral("meTranscriptie"))) {
    memo->setFocus();
  }
  void press(int key, const QString& tekst) const {
    QKeyEvent neer(QEvent::KeyPress, key, Qt::NoModifier, tekst);
    QApplication::sendEvent(memo, &neer);
    QKeyEvent op(QEvent::KeyRelease, key, Qt::NoModifier, tekst);
    QApplication::sendEvent(memo, &op);
  }
  // Milliseconds for n keys.
  double type(int n) const {
    double ms = 0;
    for (int i = 0; i < n; ++i) {
      ms += benchsupport::timeMs([this] {
        press(Qt::Key_A, QStringLiteral("a"));
        untilIdle();
      });
      press(Qt::Key_Backspace, QString());
      untilIdle();
    }
    return ms;
  }
};

void BM_TypeKey(benchmark::State& st) {
  Typist typist(fileFor(st));
  for (auto _ : st) st.SetIterationTime(typist.type(1) / 1000.0);
  st.counters["turns"] = typist.venster.w->session().document().turnCount();
}

// Keys on both files in turns, a burst on each per round, both windows open: a slower
// second of the machine falls on both, and the median of the rounds' ratios leaves out
// a round that it slowed on one side only.
constexpr int keysPerBurst = 20;
double gTypeKeyMedian = 0;

void BM_TypeKeyBeside(benchmark::State& st) {
  Typist large(gLarge);
  Typist small(gSmall);
  benchsupport::Beside b;
  for (auto _ : st) {
    const double s = small.type(keysPerBurst);
    const double l = large.type(keysPerBurst);
    b.add(l, s);
    st.SetIterationTime(l / 1000.0 / keysPerBurst);
  }
  st.counters["small_us"] = b.baselinePerRound() * 1000.0 / keysPerBurst;
  st.counters["median_ratio"] = gTypeKeyMedian = b.medianRatio();
  st.counters["ratio_of_sums"] = b.ratio();
}

BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WindowBesideBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
// Argument 0: SMALL, 1: LARGE.
BENCHMARK(BM_NextTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_TypeKeyBeside)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(31);

// Remembers each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// Peak memory of a fresh run of this program in the given mode, in KiB.
long peakOfChild(const char* self, const char* mode) {
  int fd[2];
  if (pipe(fd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], STDOUT_FILENO);
    execl(self, self, "--peak", mode, gLarge.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  char buf[64] = {};
  const ssize_t n = read(fd[0], buf, sizeof buf - 1);
  close(fd[0]);
  waitpid(pid, nullptr, 0);
  return n > 0 ? std::atol(buf) : -1;
}

// The child's side: do one thing, print the peak and leave.
int runPeakMode(int argc, char** argv, const std::string& mode, const std::string& file) {
  if (mode == "empty") {
  } else if (mode == "bare") {
    pugi::xml_document doc;
    doc.load_file(file.c_str(), pugi::parse_full);
  } else {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (mode == "window") {
      Window venster(file);
      if (!venster.showsFirstTurn()) return 1;
    } else {
      QtDialogs dialogs;
      QtMediaPlayer player;
      CorrectorWindow w(dialogs, player);
      w.show();
      untilIdle();
    }
  }
  std::printf("%ld\n", benchsupport::peakRssKiB());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 4 && std::strcmp(argv[1], "--peak") == 0) return runPeakMode(1, argv, argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LARGE.xml SMALL.xml [benchmark flags]\n", argv[0]);
    return 1;
  }
  gLarge = argv[1];
  gSmall = argv[2];

  const char* self = "/proc/self/exe";
  const long empty = peakOfChild(self, "empty");
  const long bare = peakOfChild(self, "bare");
  const long leeg = peakOfChild(self, "no-file");
  const long venster = peakOfChild(self, "window");
  std::printf(
      "file %.1f MiB; peak memory: bare load %ld KiB above an empty process; window %ld KiB above the window "
      "without a file (%ld KiB in all); ratio %.2f\n",
      double(benchsupport::fileSize(gLarge)) / 1048576.0, bare - empty, venster - leeg, venster,
      double(venster - leeg) / double(bare - empty));

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Recovery copies of an earlier run must not be offered: a question would wait.
  QStandardPaths::setTestModeEnabled(true);
  benchsupport::keepFreedMemory();
  {
    // One untimed window on the large file first: the heap's pages are then faulted in
    // for every benchmark, not charged to whichever runs first.
    Window warm(gLarge);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* a, const char* b) {
    const auto ia = reporter.perIteration.find(a);
    const auto ib = reporter.perIteration.find(b);
    if (ia == reporter.perIteration.end() || ib == reporter.perIteration.end() || ib->second <= 0) return;
    std::printf("%s / %s: %.2f\n", a, b, ia->second / ib->second);
  };
  ratio("BM_WindowOpen/iterations:5", "BM_BareLoad/iterations:5");
  ratio("BM_NextTurn/1", "BM_NextTurn/0");
  ratio("BM_TypeKey/1/manual_time", "BM_TypeKey/0/manual_time");
  if (gTypeKeyMedian > 0)
    std::printf("BM_TypeKeyBeside, large / small, median of the rounds: %.2f\n", gTypeKeyMedian);
  return 0;
}
