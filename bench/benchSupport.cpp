// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchSupport.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace benchsupport {
long peakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
  }
  return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void keepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 2147483647);
  // One heap for every thread: another thread's heap is given back whole once empty, and
  // a document read on another thread would be faulted in anew every time.
  mallopt(M_ARENA_MAX, 1);
}

std::size_t fileSize(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : std::size_t(n);
}
}  // namespace benchsupport

bool benchsupport::initialiseWithFile(int* argc, char** argv, std::string& file) {
  benchmark::Initialize(argc, argv);
  if (*argc < 2) {
    std::fprintf(stderr, "usage: %s LARGE.xml [benchmark flags]\n", argv[0]);
    return false;
  }
  file = argv[1];
  return true;
}
