#include "generator/recognizerEngines.h"

namespace {
const QStringList kWhisperModels{"Tiny",     "Tiny.en",  "Base",     "Base.en",  "Small", "Small.en",
                                 "Medium",   "Medium.en", "Large-v2", "Large-v3", "Turbo"};

const QList<RecognizerEngine> kEngines{
    {.key = QStringLiteral("Whisper"),
     .displayName = QStringLiteral("Whisper"),
     .executable = QStringLiteral("whisper"),
     .models = kWhisperModels,
     .modelAliases = {},
     .languagesByCode = 7,
     .halfPrecision = QStringLiteral(" --fp16 True"),
     .fullPrecision = QStringLiteral(" --fp16 False"),
     .cudaOptions = {},
     .takesBatchSize = false,
     .diarizes = false},
    // faster-whisper, under WhisperX, knows the turbo model by its full name only.
    {.key = QStringLiteral("Whisperx"),
     .displayName = QStringLiteral("WhisperX"),
     .executable = QStringLiteral("whisperx"),
     .models = kWhisperModels,
     .modelAliases = {{QStringLiteral("turbo"), QStringLiteral("large-v3-turbo")}},
     .languagesByCode = 10,
     .halfPrecision = QStringLiteral(" --compute_type float16"),
     .fullPrecision = QStringLiteral(" --compute_type float32"),
     .cudaOptions = QStringLiteral(" --align_model WAV2VEC2_ASR_LARGE_LV60K_960H"),
     .takesBatchSize = true,
     .diarizes = true},
};
}  // namespace

const QList<RecognizerEngine>& recognizerEngines() {
  return kEngines;
}

const RecognizerEngine& defaultEngine() {
  static const RecognizerEngine& whisperX = *findEngine(QStringLiteral("Whisperx"));
  return whisperX;
}

const RecognizerEngine* findEngine(const QString& key, Qt::CaseSensitivity cs) {
  for (const RecognizerEngine& e : kEngines)
    if (e.key.compare(key, cs) == 0) return &e;
  return nullptr;
}

QString engineKeyChoice() {
  QStringList keys;
  for (const RecognizerEngine& e : kEngines) keys << e.key;
  return keys.join(QStringLiteral(" or "));
}
