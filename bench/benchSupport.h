#pragma once
#include <cstddef>
#include <string>

namespace benchsupport {
// Peak resident memory of this process so far, in KiB.
long peakRssKiB();
// Size of a file in bytes (0 when it cannot be read).
std::size_t fileSize(const std::string& path);
}  // namespace benchsupport
