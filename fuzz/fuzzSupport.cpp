// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "transcript/timeCode.h"

namespace fuzz {

// Creates one scratch folder per process on the first call of map() and puts every input written
// by schrijf inside it. The other file helpers take a full path, such as the one schrijf returns.
// A failure to set up the folder or write goes to fout, which ends the process.
QString map() {
  static QTemporaryDir* dir = [] {
    setNumberFormat();  // as both programs do at start
    auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/trelisso-fuzz-XXXXXX"));
    if (!d->isValid()) fout("no scratch folder", d->errorString());
    // abort() skips exit handlers, so after a finding the folder stays on disk.
    std::atexit([] { delete dir; });
    return d;
  }();
  return dir->path();
}

QString schrijf(const QString& naam, const QByteArray& bytes) {
  const QString pad = map() + QLatin1Char('/') + naam;
  QFile f(pad);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    fout("cannot write the input", pad);
  return pad;
}

QString schrijf(const QString& naam, const uint8_t* data, size_t size) {
  return schrijf(naam, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
}

QByteArray lees(const QString& pad) {
  QFile f(pad);
  // An unopenable file and an empty one both give empty bytes.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void weg(const QString& pad) { QFile::remove(pad); }

bool bestaat(const QString& pad) { return QFile::exists(pad); }

void fout(const char* wat, const QString& detail) {
  std::fprintf(stderr, "FUZZ FINDING: %s: %s\n", wat, detail.toUtf8().constData());
  std::abort();
}

}  // namespace fuzz
