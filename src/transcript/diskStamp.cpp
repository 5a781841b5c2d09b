// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/diskStamp.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string_view>

namespace {
// A hash of the whole file, read in pieces so a large transcript needs no second copy.
bool hashOf(const QString& path, quint64& hash) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  quint64 h = 0xcbf29ce484222325ULL;
  QByteArray piece;
  while (!(piece = f.read(1 << 20)).isEmpty())
    h = (h ^ std::hash<std::string_view>{}(std::string_view(piece.constData(), size_t(piece.size())))) *
        0x100000001b3ULL;
  // An empty read means either the end of the file or an error, so only error() tells a full hash
  // from a partial one. On failure the caller's hash stays untouched.
  if (f.error() != QFileDevice::NoError) return false;
  hash = h;
  return true;
}
}  // namespace

DiskStamp DiskStamp::of(const QString& path) {
  DiskStamp s;
  const QFileInfo info(path);
  if (!info.isFile()) return s;
  s.size = info.size();
  s.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  // A file that is there but cannot be read keeps exists false, and matches then fails for as long
  // as a file stands at the path.
  s.exists = hashOf(path, s.hash);
  return s;
}

bool DiskStamp::matches(const QString& path) const {
  const QFileInfo info(path);
  if (!info.isFile()) return !exists;
  if (!exists || info.size() != size) return false;
  if (info.lastModified().toMSecsSinceEpoch() == modifiedMs) return true;
  quint64 now = 0;
  return hashOf(path, now) && now == hash;
}
