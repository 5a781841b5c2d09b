// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows cost while nobody uses them:
//   bench_idle TRELISSO VELOMAR TRANSCRIPT.xml [SECONDS] [benchmark flags]
// Each program is started offscreen (Trelisso on the transcript, with its recording
// beside it), left to settle (its first turn played), then left alone for SECONDS (default 30) while its CPU
// time (user and system, all threads, from /proc) is counted. Beside it the same for a
// bare Qt window, the least a Qt program costs idle. Goal: under 20 ms each in 30 s.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
std::string gSelf;
std::string gTrelisso;
std::string gVelomar;
std::string gTranscript;
int gSeconds = 30;
// Opening a transcript plays its first turn (the demo's lasts 18.7 s): idle starts after.
constexpr int kSettleSeconds = 25;

// User plus system time of a process and all its threads, in ms.
double cpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) {
      stime = std::atoll(field.c_str());
      break;
    }
  }
  return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Starts argv offscreen, lets it settle, counts its CPU time over gSeconds.
double idleCpuMs(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
  const double before = cpuMs(pid);
  std::this_thread::sleep_for(std::chrono::seconds(gSeconds));
  const double after = cpuMs(pid);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return before < 0 || after < 0 ? -1 : after - before;
}

void BM_Idle(benchmark::State& st, int program) {
  for (auto _ : st) {
    double bare = idleCpuMs({gSelf, "--bare"});
    double ms = program == 0 ? idleCpuMs({gTrelisso, gTranscript}) : idleCpuMs({gVelomar});
    st.SetIterationTime(gSeconds);
    st.counters["cpu_ms"] = ms;
    st.counters["bare_qt_cpu_ms"] = bare;
    st.counters["seconds"] = gSeconds;
  }
}
BENCHMARK_CAPTURE(BM_Idle, trelisso, 0)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Idle, velomar, 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    return app.exec();
  }
  benchmark::Initialize(&argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TRELISSO VELOMAR TRANSCRIPT.xml [SECONDS] [benchmark flags]\n", argv[0]);
    return 1;
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  gSelf = n > 0 ? std::string(self, size_t(n)) : argv[0];
  gTrelisso = argv[1];
  gVelomar = argv[2];
  gTranscript = argv[3];
  if (argc > 4) gSeconds = std::max(1, std::atoi(argv[4]));
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
