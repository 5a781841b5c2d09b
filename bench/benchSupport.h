#pragma once
#include <cstddef>
#include <string>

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
// Size of a file in bytes (0 when it cannot be read).
std::size_t fileSize(const std::string& path);
}  // namespace benchsupport
