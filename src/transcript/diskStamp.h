// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

// What a file held when the document read or wrote it: its size, its time and a hash of
// its bytes. Another program that writes the file changes at least one of them; a copy
// that only touched it (same bytes, new time) is told apart by the hash.
struct DiskStamp {
  bool exists = false;
  qint64 size = -1;
  qint64 modifiedMs = 0;
  quint64 hash = 0;

  // The stamp of the file at path now (exists false when it cannot be read).
  static DiskStamp of(const QString& path);
  // Whether the file at path still holds what this stamp says. Cheap while size and time
  // agree; otherwise its bytes are read and hashed.
  bool matches(const QString& path) const;
  bool operator==(const DiskStamp& other) const = default;
};
