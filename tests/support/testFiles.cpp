// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testFiles.h"

#include <QDir>
#include <QFile>

namespace testfiles {
// Locates fixtures below the compiled-in TRELISSO_TEST_DATA folder and reads or writes whole files
// for tests.
QString dataPath(const QString& name) { return QDir(QStringLiteral(TRELISSO_TEST_DATA)).filePath(name); }

// An unreadable file and an empty one look the same to the caller.
QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}
}  // namespace testfiles
