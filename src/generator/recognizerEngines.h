// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The recognizers Velomar writes scripts for, one row each. The script composition, the
// window's selectors and velomar-cli read this table; a new recognizer is a new row.
struct RecognizerEngine {
  QString key;          // what the engine selector shows and --engine takes
  QString displayName;  // in the script's messages and the status line
  QString executable;   // the command word of the script
  QStringList models;   // the model selector's entries, as shown
  // The model names the recognizer knows by another name (lower case, as written).
  QList<std::pair<QString, QString>> modelAliases;
  // The models the recognizer was not trained to translate with (as shown).
  QStringList modelsWithoutTranslation;
  // Language rule: how many of the language table's codes, from the top, the recognizer
  // takes as codes (whisperLanguages.cpp); other languages go by their names.
  int languagesByCode = 0;
  // Names its --language takes besides those of the language table (lower case), with
  // their codes.
  QList<std::pair<QString, QString>> languageAliases;
  // The options it accepts, as the script writes them.
  QString halfPrecision;  // on the graphics card only
  QString fullPrecision;
  // The alignment model for English on the graphics card; other languages get the
  // recognizer's own default for them.
  QString englishAlignModel;
  // The languages (codes) it has a default alignment model for. Empty: it does not align.
  // It aligns every file after the transcription, and stops at a language without one.
  QStringList alignedLanguages;
  bool takesBatchSize = false;
  bool diarizes = false;  // --diarize, with --min_speakers and --max_speakers
};

// Every engine, in the selector's order.
const QList<RecognizerEngine>& recognizerEngines();
// The engine selected when nothing else is: the window's start, velomar-cli's default.
const RecognizerEngine& defaultEngine();
// The engine of a key; nullptr when no engine has it.
const RecognizerEngine* findEngine(const QString& key, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The keys joined with " or ", for messages: "Whisper or Whisperx".
QString engineKeyChoice();
