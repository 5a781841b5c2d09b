/*
 * Keeps one constant table that ties each import format to its file endings, import function and
 * menu texts, and answers lookups by kind or path from it. The lists of endings are built from the
 * same rows, so a new row reaches them all.
 */
#include "import/importFormats.h"

#include <QStringList>

namespace {
// The first ending of a row must not be null, because usualImportEndings reads it unchecked; the
// second may be.
const ImportFormat formats[] = {
    {ImportFormat::Kind::Json,
     "Whisper JSON",
     {".json", nullptr},
     "JSON-file (*.json)",
     importWhisperJson,
     true,
     "miImportJSON",
     "Import JSON"},
    {ImportFormat::Kind::Srt, "SRT", {".srt", ".word.srt"}, "SRT-file (*.srt)", importSrt, true, "miImportSRT", "Import SRT"},
    {ImportFormat::Kind::Vtt, "WebVTT", {".vtt", nullptr}, "WebVTT-file (*.vtt)", importVtt, true, "miImportVTT",
     "Import WebVTT"},
    {ImportFormat::Kind::Tsv, "Whisper TSV", {".tsv", nullptr}, "TSV-file (*.tsv)", importTsv, true, "miImportTSV",
     "Import TSV"},
    {ImportFormat::Kind::Ctm, "CTM", {".ctm", ".spk"}, "CTM-file (*.ctm *.spk)", importCtm, false, "miOpenCTM",
     "Import CTM"},
};

// Gives "a, b or c" for three items, the item itself for one and an empty string for none.
QString joinedWithOr(const QStringList& items) {
  if (items.size() < 2) return items.join(QString());
  return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}
}  // namespace

std::span<const ImportFormat> importFormats() {
  return formats;
}

// A kind without a row gets the first one, JSON.
const ImportFormat& importFormat(ImportFormat::Kind kind) {
  for (const ImportFormat& f : formats)
    if (f.kind == kind) return f;
  return formats[0];
}

// Rows are tried in order, ignoring case; nullptr means no ending fits.
const ImportFormat* importFormatFor(const QString& path) {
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
