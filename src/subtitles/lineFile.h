// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The corrector writes its subtitles and text exports as line files: UTF-8 with a
// byte-order mark, CR LF after every line.

// The bytes of a line file: UTF-8 with byte-order mark, each line followed by CR LF.
QByteArray lineFileBytes(const QStringList& regels);

// Writes the lines as UTF-8 with byte-order mark, each followed by CR LF (the last one
// too). The file is written aside and renamed over the target only when complete, so a
// failed write leaves an existing file untouched. Throws FileError naming the path.
void writeLines(const QStringList& regels, const QString& pad);

// Reads a text file as lines, split at CR LF, CR or LF; a line break at the end adds no
// empty line. UTF-8 unless a byte-order mark says UTF-16; the mark itself is dropped.
// Throws FileError naming the path, and FormatError with the place for bytes that are
// not UTF-8 text in a file without another mark.
QStringList readLines(const QString& pad);

// The path with its extension (from the last "." of the file name) replaced by
// `nieuw`, or with `nieuw` appended when it has none: interview.xml and ".srt" give
// interview.srt, and "_word.txt" gives interview_word.txt.
QString replaceExtension(const QString& pad, const QString& nieuw);
