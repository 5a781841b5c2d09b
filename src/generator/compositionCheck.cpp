// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/compositionCheck.h"

#include "generator/slurmJobs.h"
#include "generator/whisperLanguages.h"

namespace {
// Judges script settings and rows before a script is made from them, and answers with at most one
// refusal and a list of warnings. judgeComposition checks the settings against the engine's row in
// the table, then passes each ticked row's language to judgeLanguage and merges the answers.
// judgeLanguage needs nothing from the other rows, so it can also be asked about a single
// language.
QString fileShown(const QString& fileName) {
  const qsizetype cut = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  return fileName.mid(cut + 1);
}

// The key matches in any case. An unknown key gets the table's first row, not defaultEngine(), so
// the table must not be empty.
const RecognizerEngine& engineOf(const QString& key) {
  const RecognizerEngine* e = findEngine(key, Qt::CaseInsensitive);
  return e ? *e : recognizerEngines().first();
}

// Ten Dutch rows with the same model give the same warning ten times; it is listed once.
void addOnce(QStringList& list, const QString& text) {
  if (!text.isEmpty() && !list.contains(text)) list << text;
}

QString modelDirProblem(const QString& folder) {
  for (const QChar c : folder)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return QStringLiteral("The model folder holds a line break or another control character");
  return {};
}
}  // namespace

Judgement judgeLanguage(const RecognizerEngine& e, const QString& model, const QString& language, bool translate) {
  Judgement j;
  const bool none = isNoLanguage(language);
  const std::optional<QString> code = none ? std::nullopt : recognizerLanguageCode(e, language);
  if (!none && !code) {
    j.refusal = QStringLiteral(
                    "'%1' is not a language %2 takes: give a code such as nl, a name with a capital "
                    "such as Dutch, or --- to let it detect the language (see velomar-cli languages)")
                    .arg(language, e.displayName);
    return j;
  }
  // An empty alignedLanguages means the engine does not align, so it must not count as a list that
  // lacks the language.
  if (code && !e.alignedLanguages.isEmpty() && !e.alignedLanguages.contains(*code)) {
    j.refusal = QStringLiteral(
                    "%1 has no alignment model for %2: it would stop after transcribing each file and "
                    "write nothing. Choose Whisper for %2")
                    .arg(e.displayName, languageName(*code));
    return j;
  }
  // An empty code also differs from "en", so Tiny.en warns without a language too. The message
  // reads *code only when a language was given, and by then the code is known.
  if (model.endsWith(QLatin1String(".en"), Qt::CaseInsensitive) && code != QLatin1String("en"))
    j.warnings << QStringLiteral("%1 is an English-only model: %2 transcribes %3 as English")
                      .arg(model, e.displayName,
                           none ? QStringLiteral("every file") : QStringLiteral("the %1 files").arg(languageName(*code)));
  if (translate && e.modelsWithoutTranslation.contains(model, Qt::CaseInsensitive))
    j.warnings << QStringLiteral("%1 is not trained for translation: choose Large-v3 or Medium to translate").arg(model);
  if (none && !e.alignedLanguages.isEmpty())
    j.warnings << QStringLiteral(
                      "No language given: %1 detects it, and stops after the transcription when it has no "
                      "alignment model for the language it found")
                      .arg(e.displayName);
  return j;
}

Judgement judgeComposition(const ScriptSettings& s, const QList<ScriptRow>& rows) {
  Judgement j;
  const RecognizerEngine& e = engineOf(s.engine);
  // The first refusal stands, so the order of the checks decides which one the user sees. An empty
  // reason changes nothing, which lets the results of modelDirProblem and slurmOptionsProblem be
  // passed in untested.
  const auto refuse = [&j](const QString& why) {
    if (j.refusal.isEmpty()) j.refusal = why;
  };
  if (s.diarization && !e.diarizes)
    refuse(QStringLiteral("%1 does not diarize: choose WhisperX for speakers").arg(e.displayName));
  if (s.batchSize > 0 && !e.takesBatchSize)
    refuse(QStringLiteral("%1 takes no batch size").arg(e.displayName));
  // Zero counts as no number given.
  if ((s.minSpeakers > 0 || s.maxSpeakers > 0) && !(e.diarizes && s.diarization))
    refuse(QStringLiteral("Numbers of speakers apply to diarization only: turn diarization on or leave them out"));
  if (speakerBoundsReversed(s.minSpeakers, s.maxSpeakers))
    refuse(QStringLiteral("The least number of speakers (%1) is more than the most (%2)")
               .arg(s.minSpeakers)
               .arg(s.maxSpeakers));
  refuse(modelDirProblem(s.modelDir));
  if (s.precision == QLatin1String("FP16") && !s.cuda)
    addOnce(j.warnings, QStringLiteral("FP16 runs on the graphics card only: without CUDA %1 runs in full precision")
                            .arg(e.displayName));
  if (s.type == ScriptType::Slurm) {
    refuse(slurmOptionsProblem(s.slurm));
    if (!s.cuda && !s.slurm.gpuType.isEmpty())
      refuse(QStringLiteral("A GPU type asks for a graphics card: tick CUDA, or leave the GPU type empty"));
    if (s.shutdown)
      refuse(QStringLiteral("A Slurm job array does not shut down: the cluster's nodes are not yours to shut down"));
  }
  for (const ScriptRow& row : rows) {
    if (!row.checked) continue;
    const Judgement l = judgeLanguage(e, s.model, row.language, row.translate == QLatin1String("translate"));
    // Both values go into one arg call, so a %2 in a file name is not taken for a place to fill
    // in.
    if (!l.refusal.isEmpty()) refuse(QStringLiteral("%1: %2").arg(fileShown(row.fileName), l.refusal));
    for (const QString& w : l.warnings) addOnce(j.warnings, w);
  }
  return j;
}
