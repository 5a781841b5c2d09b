// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>

// Header only, for the transcript, the exports and the waveform alike.

// Runs work(i) for every i in [0, n), on this thread and one more, each taking the next
// i when it is done with one: a core that is busy with other work, or slower, simply
// takes fewer. An exception thrown by work comes out here once both have stopped.
template <class Work>
void onTwoCores(size_t n, Work work) {
  std::atomic<size_t> volgende{0};
  const auto lus = [&] {
    for (size_t i; (i = volgende.fetch_add(1)) < n;) work(i);
  };
  auto ander = std::async(n > 1 ? std::launch::async : std::launch::deferred, lus);
  try {
    lus();
  } catch (...) {
    volgende = n;  // the other stops after its current piece
    throw;
  }
  ander.get();
}

// work(i) for every i in [0, n), on two cores as onTwoCores, taken in pieces of piece
// indices: for many small items, where one fetch each would cost more than the item.
template <class Work>
void onTwoCoresInPieces(size_t n, size_t piece, Work work) {
  onTwoCores((n + piece - 1) / piece, [&](size_t p) {
    for (size_t i = p * piece, end = std::min(n, i + piece); i < end; ++i) work(i);
  });
}
