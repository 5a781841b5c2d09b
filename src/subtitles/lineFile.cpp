// SPDX-License-Identifier: GPL-3.0-or-later
#include "subtitles/lineFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>

#include <algorithm>
#include <cstring>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/utf8Check.h"
#include "transcript/transcriptDocument.h"

QByteArray lineFileBytes(const QStringList& regels) {
  QByteArray uit("\xEF\xBB\xBF");
  for (const QString& regel : regels) {
    uit += regel.toUtf8();
    uit += "\r\n";
  }
  return uit;
}

namespace {
bool hasSurrogate(QStringView line) {
  for (const QChar c : line)
    if (c.isSurrogate()) return true;
  return false;
}
}  // namespace

void writeLines(const QStringList& regels, const QString& pad) {
  if (pad.isEmpty()) throw FileError(QStringLiteral("Cannot write a file without a name"));
  const QString why = saveAtomically(pad, [&regels](QSaveFile& f) {
    // Encode in chunks: a large transcript never sits in memory twice over. Each line is
    // encoded straight into the chunk, without a string of its own, except a line with
    // surrogates, which toUtf8 encodes (half a pair as "?", as the file always had it).
    constexpr qsizetype chunk = 1 << 16;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray buffer(chunk + 1024, Qt::Uninitialized);
    char* const begin = buffer.data();
    char* out = begin;
    std::memcpy(out, "\xEF\xBB\xBF", 3);
    out += 3;
    const auto flush = [&] {
      const qsizetype n = out - begin;
      out = begin;
      return f.write(begin, n) == n;
    };
    for (const QString& regel : regels) {
      const qsizetype need = utf8.requiredSpace(regel.size()) + 2;
      if (need > buffer.size() || hasSurrogate(regel)) {
        // On its own, after what came before: a line longer than a chunk, or one toUtf8
        // encodes for its surrogates.
        const QByteArray alone = regel.toUtf8() + "\r\n";
        if (!flush() || f.write(alone) != alone.size()) return false;
        continue;
      }
      if (out - begin + need > buffer.size() && !flush()) return false;
      out = utf8.appendToBuffer(out, regel);
      *out++ = '\r';
      *out++ = '\n';
      if (out - begin >= chunk && !flush()) return false;
    }
    return out == begin || flush();
  });
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(pad, why));
}

QStringList readLines(const QString& pad) {
  QFile f(pad);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open '%1': %2").arg(pad, f.errorString()));
  const QByteArray raw = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw FileError(QStringLiteral("Cannot read '%1': %2").arg(pad, f.errorString()));
  const auto bom = QStringConverter::encodingForData(raw);
  if (!bom || *bom == QStringConverter::Utf8) {
    // Bytes that are not UTF-8 would become replacement characters without a word.
    const QString nietUtf8 = placeOutsideUtf8(raw);
    if (!nietUtf8.isEmpty())
      throw FormatError(
          QStringLiteral("'%1', %2: not UTF-8 text; save the file as UTF-8").arg(pad, nietUtf8));
  }
  QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
  const QString tekst = decoder(raw);  // the decoder drops the byte-order mark
  // UTF-16 or UTF-32 text may hold NUL characters too; they are no text either, and lines
  // written from them could not be read again.
  if (const qsizetype nul = tekst.indexOf(QChar(0)); nul >= 0) {
    const QString voor = tekst.left(nul);
    const qsizetype regel =
        voor.count(QLatin1Char('\n')) + voor.count(QLatin1Char('\r')) - voor.count(QLatin1String("\r\n")) + 1;
    const qsizetype kolom =
        nul - std::max(voor.lastIndexOf(QLatin1Char('\n')), voor.lastIndexOf(QLatin1Char('\r')));
    throw FormatError(QStringLiteral("'%1', line %2, column %3: a NUL character; not a text file")
                          .arg(pad)
                          .arg(regel)
                          .arg(kolom));
  }

  QStringList regels;
  const qsizetype n = tekst.size();
  qsizetype begin = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = tekst.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    regels.append(tekst.mid(begin, i - begin));
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
    if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n')) ++i;
    begin = i + 1;
  }
  // After a final line break begin equals n, so nothing is added; an empty file gives an empty
  // list.
  if (begin < n) regels.append(tekst.mid(begin));
  return regels;
}

QString replaceExtension(const QString& pad, const QString& nieuw) {
  const qsizetype naamBegin = pad.size() - fileNamePart(pad).size();
  // A dot in a folder name lies before naamBegin and is no extension: "a.b/c" with ".srt" becomes
  // "a.b/c.srt".
  const qsizetype punt = pad.lastIndexOf(QLatin1Char('.'));
  return (punt >= naamBegin ? pad.left(punt) : pad) + nieuw;
}
