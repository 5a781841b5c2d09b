// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/recoveryWriter.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

#include "transcript/documentBytes.h"

RecoveryWriter::~RecoveryWriter() {
  if (pending_.valid()) pending_.wait();
}

void RecoveryWriter::write(const QString& path, QList<QByteArray> pieces) {
  if (pending_.valid()) return;
  path_ = path;
  pending_ = std::async(std::launch::async, [this, path, pieces = std::move(pieces)] {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why = writePieces(path, pieces);
    // Reported on the window's thread; a writer gone by then has waited for this.
    QMetaObject::invokeMethod(this, &RecoveryWriter::report, Qt::QueuedConnection);
    return why;
  });
}

void RecoveryWriter::wait() {
  if (pending_.valid()) report();
}

void RecoveryWriter::report() {
  // The queued report of a copy that wait() reported already finds nothing.
  if (!pending_.valid()) return;
  const QString why = pending_.get();
  emit finished(path_, why);
}
