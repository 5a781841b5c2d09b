// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <future>
#include <memory>

#include "transcript/transcriptDocument.h"

// A transcript named when the program starts, read on another core while the window is
// built and handed over when the window opens it: the start then takes about as long as
// the longer of the two, not both.
class TranscriptReadAhead {
 public:
  // Starts reading `path` when it names a transcript (.xml); otherwise does nothing.
  explicit TranscriptReadAhead(const QString& path);
  // Waits for a read nobody took, and drops it.
  ~TranscriptReadAhead();
  TranscriptReadAhead(const TranscriptReadAhead&) = delete;
  TranscriptReadAhead& operator=(const TranscriptReadAhead&) = delete;

  // Hands the document read for `path` to `doel`, as its load would have read
  // it: true when it did. Once only; a read that failed throws its error here.
  bool handOver(const QString& path, TranscriptDocument& doel);

 private:
  QString path_;
  std::future<std::unique_ptr<TranscriptDocument>> read_;
};
