// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// Header only, like xmlChecks.h, which uses it.

// How many '<' each stretch of 256 bytes of a file holds, counted while the file is
// read: every element below a node begins with one within the node's source, so a node
// whose source holds fewer than the levels left cannot nest too deep, whatever its length.
class TagCounts {
 public:
  TagCounts(const char* base, size_t size) : base_(base), size_(size), blocks_((size >> 8) + 1, 0) {}

  // Adds the '<' of bytes [van, tot).
  void count(size_t van, size_t tot) {
    for (size_t b = van >> 8; (b << 8) < tot; ++b) {
      const size_t s = std::max(van, b << 8);
      const size_t e = std::min(tot, (b + 1) << 8);
      blocks_[b] += static_cast<std::uint16_t>(e - s == 256 ? countWhole(base_ + s)
                                                            : std::count(base_ + s, base_ + e, '<'));
    }
  }

  // Whether [begin, end) lies in the counted bytes.
  bool known(const char* begin, const char* end) const {
    return begin >= base_ && end > begin && end <= base_ + size_;
  }
  // Whether [begin, end) may hold `room` '<': the stretches it touches are counted whole,
  // so this never says fewer than there are.
  bool holdsAtLeast(const char* begin, const char* end, int room) const {
    int n = 0;
    for (size_t b = size_t(begin - base_) >> 8, last = size_t(end - 1 - base_) >> 8; b <= last && n < room;
         ++b)
      n += blocks_[b];
    return n >= room;
  }

 private:
  // A whole stretch, sixteen bytes at a time where the processor has SSE2: each of the
  // sixteen byte counters reaches at most sixteen.
  static unsigned countWhole(const char* p) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i haak = _mm_set1_epi8('<');
    __m128i tel = _mm_setzero_si128();
    for (int i = 0; i < 256; i += 16)
      tel = _mm_sub_epi8(tel, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), haak));
    const __m128i som = _mm_sad_epu8(tel, _mm_setzero_si128());
    return unsigned(_mm_cvtsi128_si32(som) + _mm_extract_epi16(som, 4));
#else
    return unsigned(std::count(p, p + 256, '<'));
#endif
  }

  const char* base_;
  size_t size_;
  std::vector<std::uint16_t> blocks_;
};
