// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <span>

#include "import/importers.h"

// The recognizer results the corrector imports. The window's menus, its open dialog,
// the file named at start and trelisso-cli all read this one table.
struct ImportFormat {
  enum class Kind { Json, Srt, Vtt, Tsv, Ctm };
  Kind kind;
  const char* name;          // "Whisper JSON"
  const char* endings[2];    // matched ignoring case; the first is the usual one
  const char* dialogFilter;  // the open dialog's entry
  // Returns what it read, in a few words.
  QString (*import)(TranscriptDocument& doel, const QString& bron, const ImportOptions& options);
  // The characters-per-turn settings go along; the window then leaves expert mode and
  // names the source in its footer.
  bool usesTurnSettings;
  // The corrector's menu entry for it: object name (readers and tests find it by it) and text.
  const char* menuEntry;
  const char* menuText;
};

std::span<const ImportFormat> importFormats();
const ImportFormat& importFormat(ImportFormat::Kind kind);
// The format whose ending the file name has, or nullptr. "talk.word.srt" is SRT.
const ImportFormat* importFormatFor(const QString& path);
// ".json, .srt, .word.srt, .vtt, .tsv, .ctm or .spk": every ending, for messages.
QString allImportEndings();
// ".json, .srt, .vtt, .tsv, .ctm": the usual ending of each format.
QString usualImportEndings();
