// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/recognizerEngines.h"

namespace {
// Holds the table of recognizers and the lookups on it. The lists of models, language aliases and
// aligned languages come first and are copied into the rows of kEngines, which stays constant
// after that. The functions hand out references and pointers into that table instead of copies, so
// they stay valid as long as the program runs.
const QStringList kWhisperModels{"Tiny",     "Tiny.en",  "Base",     "Base.en",  "Small", "Small.en",
                                 "Medium",   "Medium.en", "Large-v2", "Large-v3", "Turbo"};

// The aliases of both recognizers' TO_LANGUAGE_CODE.
const QList<std::pair<QString, QString>> kAliases{
    {"burmese", "my"},     {"valencian", "ca"}, {"flemish", "nl"},  {"haitian", "ht"},
    {"letzeburgesch", "lb"}, {"pushto", "ps"},  {"panjabi", "pa"},  {"moldavian", "ro"},
    {"moldovan", "ro"},    {"sinhalese", "si"}, {"castilian", "es"}};

// WhisperX's DEFAULT_ALIGN_MODELS_TORCH and DEFAULT_ALIGN_MODELS_HF (alignment.py).
const QStringList kWhisperxAligned{"en", "fr", "de", "es", "it", "ja", "zh", "nl", "uk", "pt", "ar", "cs",
                                   "ru", "pl", "hu", "fi", "fa", "el", "tr", "da", "he", "vi", "ko", "ur",
                                   "te", "hi", "ca", "ml", "no", "nn", "sk", "sl", "hr", "ro", "eu", "gl",
                                   "ka", "lv", "tl", "sv", "id"};

// The Whisper authors: turbo "is not trained for translation tasks".
const QStringList kUntranslated{"Turbo"};

// The lists above must stay above: objects in one file are built from top to bottom, and the rows
// copy them. The fields of a row must keep the order of the struct. The order of the rows counts
// too, as callers may take the first one as their fallback.
const QList<RecognizerEngine> kEngines{
    {.key = QStringLiteral("Whisper"),
     .displayName = QStringLiteral("Whisper"),
     .executable = QStringLiteral("whisper"),
     .models = kWhisperModels,
     .modelAliases = {},
     .modelsWithoutTranslation = kUntranslated,
     .languagesByCode = 7,
     .languageAliases = kAliases + QList<std::pair<QString, QString>>{{"mandarin", "zh"}},
     .halfPrecision = QStringLiteral(" --fp16 True"),
     .fullPrecision = QStringLiteral(" --fp16 False"),
     .englishAlignModel = {},
     .alignedLanguages = {},
     .takesBatchSize = false,
     .diarizes = false},
    // faster-whisper, under WhisperX, knows the turbo model by its full name only.
    {.key = QStringLiteral("Whisperx"),
     .displayName = QStringLiteral("WhisperX"),
     .executable = QStringLiteral("whisperx"),
     .models = kWhisperModels,
     .modelAliases = {{QStringLiteral("turbo"), QStringLiteral("large-v3-turbo")}},
     .modelsWithoutTranslation = kUntranslated,
     .languagesByCode = 10,
     .languageAliases = kAliases,
     .halfPrecision = QStringLiteral(" --compute_type float16"),
     .fullPrecision = QStringLiteral(" --compute_type float32"),
     .englishAlignModel = QStringLiteral("WAV2VEC2_ASR_LARGE_LV60K_960H"),
     .alignedLanguages = kWhisperxAligned,
     .takesBatchSize = true,
     .diarizes = true},
};
}  // namespace

const QList<RecognizerEngine>& recognizerEngines() {
  return kEngines;
}

// The result of findEngine is used without a test, so a row with exactly the key "Whisperx" must
// remain, capitals included.
const RecognizerEngine& defaultEngine() {
  static const RecognizerEngine& whisperX = *findEngine(QStringLiteral("Whisperx"));
  return whisperX;
}

// The first match wins, so keys must differ by more than their case for a case-insensitive search
// to reach every row.
const RecognizerEngine* findEngine(const QString& key, Qt::CaseSensitivity cs) {
  for (const RecognizerEngine& e : kEngines)
    if (e.key.compare(key, cs) == 0) return &e;
  return nullptr;
}

// Built from the table, so a new row shows up in the messages by itself.
QString engineKeyChoice() {
  QStringList keys;
  for (const RecognizerEngine& e : kEngines) keys << e.key;
  return keys.join(QStringLiteral(" or "));
}
