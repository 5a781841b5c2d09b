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
  // Language rule: how many of the language table's codes, from the top, the recognizer
  // takes as codes (whisperLanguages.cpp); other languages go by their names.
  int languagesByCode = 0;
  // The options it accepts, as the script writes them.
  QString halfPrecision;  // on the graphics card only
  QString fullPrecision;
  QString cudaOptions;  // added after --output_dir when it runs on the graphics card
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
