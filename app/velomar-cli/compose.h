// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "generator/scriptComposition.h"

// What `compose` was asked for: the window's controls and file rows, and where to save.
struct ComposeRequest {
  ScriptSettings settings;
  QList<ScriptRow> rows;
  QString output;  // full path of the script
  QStringList warnings;  // what the recognizer would silently do otherwise than asked
};

// Reads the arguments after "compose". Throws TrelissoError on a wrong argument.
ComposeRequest parseCompose(const QStringList& args);
// Composes and saves as the window's "Write to Batch/Bash file" and "Save" do, then prints
// the status line and the results file. Throws TrelissoError; nothing is written then.
int runCompose(const QStringList& args, QTextStream& out);

extern const char* const kComposeUsage;
