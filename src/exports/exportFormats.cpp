#include "exports/exportFormats.h"

#include <algorithm>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "exports/docxExport.h"
#include "exports/faExport.h"
#include "exports/whisperxExport.h"
#include "subtitles/lineFile.h"
#include "subtitles/srtWriter.h"
#include "subtitles/vttWriter.h"

namespace {
SubtitleOptions subtitleOptions(const ExportOptions& options, bool wordTimes) {
  return {options.showSpeakers, wordTimes, options.subtitleStyle, options.subtitleRules};
}

QByteArray srtBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(makeSubtitles(transcript, subtitleOptions(options, false)));
}

QByteArray vttBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(makeVtt(transcript, subtitleOptions(options, options.wordTimes)));
}

QByteArray faBytes(const TranscriptDocument& transcript, const ExportOptions& options) {
  return lineFileBytes(faExportLines(transcript, options.speakerMarks));
}

QByteArray docxBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeDocx(transcript);
}

QByteArray whisperxBytes(const TranscriptDocument& transcript, const ExportOptions&) {
  return makeWhisperxJson(transcript);
}

constexpr ExportFormat kFormats[] = {
    {"subtitles", "SRT subtitles", ".srt", "srt-file (*.srt)", true, false, false, srtNameFor,
     "Subtitles saved as: ", srtBytes},
    {"vtt", "WebVTT subtitles", ".vtt", "vtt-file (*.vtt)", true, false, true, vttNameFor, "WebVTT saved as: ",
     vttBytes},
    {"fa-export", "Text for forced alignment", ".txt", "txt-file (*.txt)", false, true, false, faNameFor,
     "FAexport file saved as: ", faBytes},
    {"docx-export", "Word document", ".docx", "docx-file (*.docx)", false, false, false, docxNameFor,
     "DOCX saved as: ", docxBytes},
    {"json-export", "WhisperX JSON with word times", ".json", "json-file (*.json)", false, false, false,
     whisperxNameFor, "JSON saved as: ", whisperxBytes},
};
}  // namespace

std::span<const ExportFormat> exportFormats() {
  return kFormats;
}

const ExportFormat* exportFormat(const QString& key) {
  const auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                               [&](const ExportFormat& f) { return key == QLatin1String(f.key); });
  return it == std::end(kFormats) ? nullptr : it;
}

void writeExport(const ExportFormat& format, const TranscriptDocument& transcript, const ExportOptions& options,
                 const QString& path) {
  writeExportBytes(format.render(transcript, options), path);
}

void writeExportBytes(const QByteArray& bytes, const QString& path) {
  if (path.isEmpty()) throw FileError(QStringLiteral("Cannot write a file without a name"));
  const QString why = saveAtomically(path, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(path, why));
}
