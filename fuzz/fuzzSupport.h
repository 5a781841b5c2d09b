// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared by the fuzz programs: the readers take file names, so each input is written
// to a private scratch folder first.
namespace fuzz {

// Scratch folder of this process (under $TMPDIR), removed at exit.
QString map();
// Writes the input to map()/naam and returns the path.
QString schrijf(const QString& naam, const uint8_t* data, size_t size);
QString schrijf(const QString& naam, const QByteArray& bytes);
QByteArray lees(const QString& pad);
// Removes a file left by the previous input.
void weg(const QString& pad);
bool bestaat(const QString& pad);

// A broken promise of the code under test: prints and aborts, so libFuzzer keeps the input.
[[noreturn]] void fout(const char* wat, const QString& detail = QString());

}  // namespace fuzz
