// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importFormats.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// One constant table ties each import format to its file endings, import function and menu entry,
// and the lookups below only read it. Row order carries meaning: the first row is what
// importFormat falls back on, and both lists of endings follow it. QT_TRANSLATE_NOOP only marks
// the texts, so whoever shows them has to translate them.
const ImportFormat formats[] = {
    {ImportFormat::Kind::Json,
     "Whisper JSON",
     {".json", nullptr},
     QT_TRANSLATE_NOOP("ImportFormats", "JSON-file (*.json)"),
     importWhisperJson,
     true,
     "miImportJSON",
     QT_TRANSLATE_NOOP("ImportFormats", "Import JSON")},
    {ImportFormat::Kind::Srt, "SRT", {".srt", ".word.srt"}, QT_TRANSLATE_NOOP("ImportFormats", "SRT-file (*.srt)"), importSrt, true, "miImportSRT", QT_TRANSLATE_NOOP("ImportFormats", "Import SRT")},
    {ImportFormat::Kind::Vtt, "WebVTT", {".vtt", nullptr}, QT_TRANSLATE_NOOP("ImportFormats", "WebVTT-file (*.vtt)"), importVtt, true, "miImportVTT",
     QT_TRANSLATE_NOOP("ImportFormats", "Import WebVTT")},
    {ImportFormat::Kind::Tsv, "Whisper TSV", {".tsv", nullptr}, QT_TRANSLATE_NOOP("ImportFormats", "TSV-file (*.tsv)"), importTsv, true, "miImportTSV",
     QT_TRANSLATE_NOOP("ImportFormats", "Import TSV")},
    {ImportFormat::Kind::Ctm, "CTM", {".ctm", ".spk"}, QT_TRANSLATE_NOOP("ImportFormats", "CTM-file (*.ctm *.spk)"), importCtm, false, "miOpenCTM",
     QT_TRANSLATE_NOOP("ImportFormats", "Import CTM")},
};

QString joinedWithOr(const QStringList& items) {
  // Zero items give an empty text and one item stands alone; this also keeps first(size - 1) below
  // from a negative count.
  if (items.size() < 2) return items.join(QString());
  return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}
}  // namespace

std::span<const ImportFormat> importFormats() {
  return formats;
}

const ImportFormat& importFormat(ImportFormat::Kind kind) {
  for (const ImportFormat& f : formats)
    if (f.kind == kind) return f;
  // Reached only for a kind without a row; the returned reference needs some row to refer to.
  return formats[0];
}

const ImportFormat* importFormatFor(const QString& path) {
  // The second ending may be nullptr and is skipped. The result points into the static table, so
  // it stays valid and is not the caller's to delete.
  for (const ImportFormat& f : formats)
    for (const char* ending : f.endings)
      if (ending && path.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return &f;
  return nullptr;
}

QString allImportEndings() {
  QStringList endings;
  for (const ImportFormat& f : formats)
    for (const char* ending : f.endings)
      if (ending) endings << QLatin1String(ending);
  return joinedWithOr(endings);
}

QString usualImportEndings() {
  QStringList endings;
  for (const ImportFormat& f : formats) endings << QLatin1String(f.endings[0]);
  return endings.join(QStringLiteral(", "));
}
