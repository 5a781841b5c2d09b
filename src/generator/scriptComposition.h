// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "common/trim.h"
#include "generator/recognizerEngines.h"
#include "generator/scriptType.h"

// Composition of the recognizer script from plain data, so that the window and a
// command-line tool produce the same lines.

// One row of the file list.
struct ScriptRow {
  QString fileName;   // full path
  QString language;   // language value: a code, a language name, or "---" for none
  QString translate;  // "translate" or empty
  bool checked = true;  // an unticked row gets no block
};

// What a Slurm job array asks of the cluster; empty texts and zeros are left out.
struct SlurmOptions {
  QString partition{};
  QString time{};    // per task: minutes or [D-]HH:MM:SS
  QString memory{};  // per task: a number with K, M, G or T
  int cpus = 0;      // per task
  QString account{};
  int parallel = 0;  // at most this many tasks at once
  QString qos{};
  QString constraint{};  // node features, e.g. "a100|h100"
  QString gpuType{};     // with CUDA: --gres=gpu:TYPE:1 instead of gpu:1
  QString mailType{};    // e.g. "END,FAIL"
  QString mailUser{};
  // Shell lines every task runs before the recognizer: module load, activating a conda
  // or venv environment. Lines separated by "\n".
  QString setup{};
  bool operator==(const SlurmOptions&) const = default;
};

// The job name of every array; its tasks' logs and results are named after it.
inline const QString kSlurmJobName = QStringLiteral("velomar");
// What a task that Slurm stopped (scancel, the time limit) reports as its outcome.
inline const QString kStoppedBySlurm = QStringLiteral("Stopped by Slurm (cancelled or out of time)");
// The results file, in the folder of the script.
inline const QString kResultsFileName = QStringLiteral("Whisper_Results.txt");

// The controls that a composition reads.
struct ScriptSettings {
  ScriptType type = ScriptType::Cmd;
  QString engine{};  // the key of a recognizer engine (recognizerEngines.h)
  QString model{};   // as the model selector shows it; may be empty
  bool cuda = false;
  QString precision{};       // "FP16", "FP32" or empty (full precision)
  bool diarization = false;  // the diarization flag, not the state of its box
  bool shutdown = false;
  QString outputFormat{};  // all, json, srt, vtt, txt, tsv; empty: the engine's default
  int minSpeakers = 0;     // WhisperX diarization bounds; 0: not given
  int maxSpeakers = 0;
  int batchSize = 0;  // WhisperX; 0: not given
  QString modelDir{};  // where the recognizer keeps its models; empty: its own default
  SlurmOptions slurm{};
};

// The token never stands in a script: the recognizer's diarization library reads it from
// this variable (or from the token file a Hugging Face login leaves).
inline const QString kTokenVariable = QStringLiteral("HF_TOKEN");

// The output formats the recognizers write, for their --output_format.
inline const QStringList kOutputFormats{"all", "json", "srt", "vtt", "txt", "tsv"};

// What every row of one composition shares.
struct DerivedValues {
  ScriptType type = ScriptType::Cmd;
  const RecognizerEngine* engine = &recognizerEngines().first();  // whose options the lines take
  QString command;      // recognizer command word
  QString displayName;  // "WhisperX" or "Whisper"
  QString model;        // empty: the recognizer's own default model
  QString precision;    // the option that sets the numeric precision
  bool diarize = false;
  QString extraOptions;  // output format, batch size, speaker bounds
  QString dateLine;  // the line that prints the date and time
  QString dashes;
  bool cuda = false;
  QString modelDir;  // empty: the recognizer's own
};

struct ComposedScript {
  QStringList lines;
  QString status;  // what was composed, for the status line
  DerivedValues derived;
  QStringList files;  // the recordings that got a block, in run order
};

// The results file is named when the script is saved; until then the lines carry this.
inline const QString kResultsPlaceholder = QStringLiteral("fnRf");

DerivedValues deriveValues(const ScriptSettings& settings);
// A least number of speakers above the most: no recognizer run could meet both.
bool speakerBoundsReversed(int minSpeakers, int maxSpeakers);
ComposedScript composeScript(const ScriptSettings& settings, const QList<ScriptRow>& rows);
// The block of each ticked row that names a file in a folder, in row order.
QStringList composeFileBlocks(const QList<ScriptRow>& rows, const DerivedValues& derived);

// Text in double quotes, inner double quotes doubled.
QString quoted(const QString& text);
// The reverse of quoted(); text without the outer quotes stays as it is (blanks trimmed).
QString unquoted(const QString& text);
// A name or folder as literal command-interpreter text: '%' would start a variable.
QString batchLiteral(const QString& text);
// Text in single quotes for a POSIX shell, each single quote inside written as '\''.
QString shQuoted(const QString& text);
// A name or folder as one literal word of the script's type.
QString scriptWord(const QString& text, ScriptType type);
// The folder of a file name without its trailing delimiter; the drive ("D:") for a file
// in a drive root, "/" for one in the root of a POSIX tree. Empty when the name has no
// folder part. For sh only "/" delimits: a backslash is part of a POSIX name.
QString outputFolder(const QString& fileName, ScriptType type = ScriptType::Cmd);
