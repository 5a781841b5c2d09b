#include "benchSupport.h"

#include <malloc.h>
#include <sys/resource.h>

#include <filesystem>

namespace benchsupport {
long peakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void keepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 2147483647);
}

std::size_t fileSize(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : std::size_t(n);
}
}  // namespace benchsupport
