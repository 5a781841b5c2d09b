// SPDX-License-Identifier: GPL-3.0-or-later
// How long the corrector's window stops answering while a recovery copy is written:
//   bench_recovery LARGE.xml [benchmark flags]
// The real main window, offscreen, opens LARGE (make it with make-large-transcript), one
// key is typed into the memo, and the recovery copy comes a second later. A 1-ms timer
// ticks from the key until the copy is written; the longest gap between two ticks (over
// all rounds, the first change of the document among them) is the longest the window did
// not answer (goal: under 50 ms on the 100,000-turn file). Beside
// it, in the same run, the bare save of the same document that a copy on the window's
// thread would cost.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "benchSupport.h"
#include "platform/dialogs.h"
#include "platform/qtMediaPlayer.h"
#include "transcript/transcriptDocument.h"
#include "workbench/correctorWindow.h"

namespace {
std::string gLarge;

void untilIdle() {
  QEventLoop loop;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                   &QEventLoop::quit, Qt::QueuedConnection);
  loop.exec();
}

bool copyWritten(const CorrectorWindow& w, int count) {
  const auto* log = w.findChild<QPlainTextEdit*>(QStringLiteral("meExpert"));
  return log && log->toPlainText().count(QStringLiteral("Recovery copy written")) >= count;
}

void BM_RecoveryCopyStall(benchmark::State& st) {
  QtDialogs dialogs;
  QtMediaPlayer player;
  CorrectorWindow w(dialogs, player);
  w.show();
  w.openAtStart(QString::fromStdString(gLarge));
  untilIdle();
  w.findChild<QSpinBox*>(QStringLiteral("sbRecoveryCopy"))->setValue(1);
  auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("meTranscriptie"));
  memo->setFocus();
  TranscriptDocument bare;
  bare.load(QString::fromStdString(gLarge));
  const QString bareCopy = QDir::tempPath() + QStringLiteral("/bench-recovery-bare.xml");

  auto* herstel = w.findChild<QTimer*>(QStringLiteral("recoveryTimer"));
  double longestMs = 0;
  double bareMs = 0;
  int copies = 0;
  for (auto _ : st) {
    QElapsedTimer klok;
    klok.start();
    qint64 vorige = 0;
    qint64 langste = 0;
    QTimer tik;
    tik.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tik, &QTimer::timeout, [&] {
      const qint64 nu = klok.nsecsElapsed();
      langste = std::max(langste, nu - vorige);
      vorige = nu;
    });
    tik.start(1);
    // From the key on: whatever the change sets going counts.
    QKeyEvent neer(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(memo, &neer);
    QKeyEvent op(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(memo, &op);
    ++copies;
    while (!copyWritten(w, copies) && klok.elapsed() < 60000) QCoreApplication::processEvents();
    // The gap the copy's end closes counts too.
    const qint64 klaar = klok.nsecsElapsed();
    langste = std::max(langste, klaar - vorige);
    tik.stop();
    if (!copyWritten(w, copies)) st.SkipWithError("no recovery copy was written");
    if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
      std::fprintf(stderr, "round %d: written after %.1f ms, longest stall %.1f ms\n", copies, klaar / 1e6,
                   langste / 1e6);
    longestMs = std::max(longestMs, double(langste) / 1e6);
    st.SetIterationTime(double(langste) / 1e9);
    st.PauseTiming();
    bareMs += benchsupport::timeMs([&] { bare.save(bareCopy); });
    // The next round starts with nothing pending.
    while (herstel->isActive()) QCoreApplication::processEvents();
    untilIdle();
    st.ResumeTiming();
  }
  QFile::remove(bareCopy);
  st.counters["longest_stall_ms"] = longestMs;
  st.counters["bare_save_ms"] = bareMs / std::max(1, copies);
  st.counters["turns"] = w.session().document().turnCount();
}
BENCHMARK(BM_RecoveryCopyStall)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (!benchsupport::initialiseWithFile(&argc, argv, gLarge)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // The window asks nothing on the way out: the copy stays in the test folder.
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"))
      .removeRecursively();
  return 0;
}
