// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "generator/scriptComposition.h"

// What the recognizers' own command lines would make of a composition, before it is
// composed: what they would refuse (every file would fail, on a cluster after queueing)
// and what they would silently do otherwise than asked.

struct Judgement {
  QString refusal;       // why it cannot be composed; empty when it can
  QStringList warnings;  // what the recognizer would do otherwise than asked, without a word
};

// One language value (as a row holds it) for the engine and model: refused when the
// recognizer's --language refuses it, or when WhisperX has no alignment model for it;
// warned about with an English-only model, a model untrained for translation, or no
// language for an engine that aligns. The window shows it when a language is chosen.
Judgement judgeLanguage(const RecognizerEngine& engine, const QString& model, const QString& language,
                        bool translate);

// The whole composition: every ticked row's language, the options the engine does not
// take, the speaker bounds, the model folder and, for a job array, the Slurm options.
// The window and velomar-cli both ask it before composing.
Judgement judgeComposition(const ScriptSettings& settings, const QList<ScriptRow>& rows);
