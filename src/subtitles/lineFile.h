#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// One text file held as a list of lines. The corrector writes its subtitles and text
// exports through it: UTF-8 with a byte-order mark, CR LF after every line.
class LineFile {
 public:
  LineFile() = default;
  virtual ~LineFile();
  LineFile(const LineFile&) = default;
  LineFile& operator=(const LineFile&) = default;

  QString fileName;      // where write writes; set by the caller
  QStringList lines;  // the lines to write

  // Writes lines to fileName (see writeLines). Throws FileError naming the path;
  // the lines and any earlier file stay as they were.
  void write() const;
};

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
