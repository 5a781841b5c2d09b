// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace benchsupport {
// Peak resident memory of this process so far, in KiB.
long peakRssKiB();
// Resident memory of this process now, in KiB (-1 when it cannot be read).
long residentKiB();
// Makes freed memory stay with the process and every allocation come from the heap,
// as GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=2147483647
// does for a program without this call. On this virtual machine a page fault costs
// more than parsing the bytes in it; with memory warm after the first iteration, a
// figure and the baseline beside it compare the work, not the order they ran in.
// Call it after measuring peak memory.
void keepFreedMemory();
// Google Benchmark's flags taken, the large transcript named first: false (after a
// usage line) when none is named.
bool initialiseWithFile(int* argc, char** argv, std::string& file);
// Size of a file in bytes (0 when it cannot be read).
std::size_t fileSize(const std::string& path);

// Wall time of work() in milliseconds.
template <class F>
double timeMs(F&& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// A figure and its baseline timed in turns, round after round: on a virtual machine
// whose speed changes from one second to the next, both see the same changes, and the
// ratio of their sums holds where two benchmarks run one after the other do not.
struct Beside {
  double figureMs = 0;
  double baselineMs = 0;
  int rounds = 0;
  std::vector<double> roundRatios;
  // Times one round; returns the figure's time in seconds, for SetIterationTime.
  template <class Figure, class Baseline>
  double round(Figure&& figure, Baseline&& baseline) {
    const double b = timeMs(baseline);
    const double f = timeMs(figure);
    add(f, b);
    return f / 1000.0;
  }
  void add(double figure, double baseline) {
    figureMs += figure;
    baselineMs += baseline;
    ++rounds;
    if (baseline > 0) roundRatios.push_back(figure / baseline);
  }
  double baselinePerRound() const { return rounds > 0 ? baselineMs / rounds : 0; }
  double ratio() const { return baselineMs > 0 ? figureMs / baselineMs : 0; }
  // The middle of the rounds' own ratios: a round that another process slowed on one
  // side only moves it no more than any other round.
  double medianRatio() const {
    if (roundRatios.empty()) return 0;
    std::vector<double> r = roundRatios;
    const auto middle = r.begin() + std::ptrdiff_t(r.size() / 2);
    std::nth_element(r.begin(), middle, r.end());
    if (r.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(r.begin(), middle)) / 2;
  }
};
}  // namespace benchsupport
