// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testfiles {
// Path of a fixture in tests/data.
QString dataPath(const QString& name);
// Whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes bytes to dir/name and returns the path.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
}  // namespace testfiles
