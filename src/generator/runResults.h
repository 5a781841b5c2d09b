// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// What a running or finished script has written to its results file so far.

struct FileOutcome {
  bool failed = false;
  QString text;  // the duration ("00:01:30") or "Failed (exit 3)"
};

struct RunResults {
  QHash<QString, FileOutcome> outcomes;  // by the file name the report names, unquoted
  bool finished = false;                 // the last line, with the counts, is there
  int done = 0;
  int failed = 0;
};

// Reads the reports line by line; a report cut off by a write in progress counts only once
// its duration line is there.
RunResults readRunResults(const QString& text);

// The JSON result the recognizer writes for a recording: beside it, named after it
// without its last extension.
QString recognizerJsonFor(const QString& recording);

// One file's state in a run, as the file list shows it.
enum class FileState { Waiting, Running, Done, Failed, NotRun };

struct RunProgress {
  QList<FileState> states;  // per file of the run, in run order
  QStringList texts;        // what the "Processed" column shows
  QString status;           // the status line
};

// The progress of the run of `files` (in run order) from its results; `alive` says whether
// the run still goes on. The first file without a report is the one running.
RunProgress runProgress(const QStringList& files, const RunResults& results, bool alive);
