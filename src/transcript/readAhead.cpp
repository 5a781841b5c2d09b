// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/readAhead.h"

#include <QFileInfo>

namespace {
// The constructor and handOver both compare paths in this form, so a relative and an absolute
// spelling of one file match.
QString vergelijkbaar(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}
}  // namespace

TranscriptReadAhead::TranscriptReadAhead(const QString& path) {
  if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0) return;
  path_ = vergelijkbaar(path);
  // The path is captured by value because the read may outlast the caller's string.
  read_ = std::async(std::launch::async, [path] {
    // A name that does not exist is the window's to report, as with any other open.
    if (!QFileInfo::exists(path)) return std::unique_ptr<TranscriptDocument>();
    auto c = std::make_unique<TranscriptDocument>();
    c->load(path);
    return c;
  });
}

TranscriptReadAhead::~TranscriptReadAhead() {
  // Nothing is pending when no read started or handOver took it; wait() does not rethrow a failed
  // load's error.
  if (read_.valid()) read_.wait();
}

bool TranscriptReadAhead::handOver(const QString& path, TranscriptDocument& doel) {
  if (!read_.valid() || vergelijkbaar(path) != path_) return false;
  // get() empties the future, so a second call returns false above.
  const std::unique_ptr<TranscriptDocument> gelezen = read_.get();
  if (!gelezen) return false;
  doel.takeDocumentFrom(*gelezen);
  doel.setFileName(path);
  return true;
}
