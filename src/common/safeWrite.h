// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <functional>

// Header only, so both programs write their files the same safe way.

// Why a file cannot be created: a folder that is missing or refuses writing is named,
// not only the file.
inline QString whyNotWritable(const QString& path, const QString& errorString) {
  const QFileInfo file(path);
  const QString folder = QDir::toNativeSeparators(file.absolutePath());
  const QFileInfo folderInfo(file.absolutePath());
  if (!folderInfo.exists()) return QStringLiteral("the folder %1 does not exist").arg(folder);
  if (!folderInfo.isDir()) return QStringLiteral("%1 is not a folder").arg(folder);
  if (!folderInfo.isWritable()) return QStringLiteral("the folder %1 is not writable").arg(folder);
  return errorString;
}

// Writes path through a temporary file in its folder that replaces it only when every
// byte has been written: fill writes the content and returns false on a failed write.
// Returns an empty text on success, otherwise the reason; then the old file is as it
// was and no temporary file is left. The last buffered bytes are flushed and checked
// before the commit, because QSaveFile::commit() does not see a failure of the flush
// its close makes (a full disk) and would rename a short file over the target.
inline QString saveAtomically(const QString& path, const std::function<bool(QSaveFile&)>& fill,
                              QFileDevice::Permissions permissions = {}) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return whyNotWritable(path, f.errorString());
  errno = 0;
  const bool written = (!permissions || f.setPermissions(permissions)) && fill(f) && f.flush() &&
                       f.error() == QFileDevice::NoError;
  if (!written) {
    // A failed flush leaves Qt's error text empty; the system's says "No space left".
    const int cause = errno;
    QString why = f.errorString();
    if (cause != 0 && (why.isEmpty() || why == QLatin1String("Unknown error"))) why = qt_error_string(cause);
    f.cancelWriting();
    return why.isEmpty() ? QStringLiteral("write error") : why;
  }
  if (!f.commit()) return f.errorString();
  return {};
}

// Copies from to to with the same safe write (a kept-aside copy before a file is
// replaced); returns an empty text on success, otherwise the reason.
inline QString copyAtomically(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return source.errorString();
  return saveAtomically(to, [&source](QSaveFile& f) {
    char block[1 << 16];
    for (;;) {
      const qint64 n = source.read(block, sizeof block);
      if (n < 0) return false;
      if (n == 0) return true;
      if (f.write(block, n) != n) return false;
    }
  });
}

// The same for bytes in memory.
inline QString saveAtomically(const QString& path, const QByteArray& bytes,
                              QFileDevice::Permissions permissions = {}) {
  return saveAtomically(
      path, [&bytes](QSaveFile& f) { return f.write(bytes) == bytes.size(); }, permissions);
}
