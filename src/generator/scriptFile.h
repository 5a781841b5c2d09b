// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "generator/scriptType.h"

// Saving a composed (and possibly edited) script.

// "Whisper_Results.txt" in the folder of the script.
QString resultsPathFor(const QString& scriptPath);
// Every "> fnRf" becomes "> " and the results path as one word of the script's type.
QString resolveResultsPlaceholder(const QString& text, const QString& resultsPath, ScriptType type);
// The results file the script text writes to, in double quotes as the user reads it: taken
// from the first line that ends in > and one quoted word. Empty when no line does.
QString quotedResultsPathInScript(const QString& text, ScriptType type);

// The name the save dialog proposes: "whisper.bat" or "whisper.sh".
QString proposedScriptName(ScriptType type);

// The lines in UTF-8, each ended by CR LF for cmd and by LF for sh. Throws ConversionError
// naming every file (or else the line) whose name UTF-8 cannot hold, rather than writing
// a script that names another file.
QByteArray encodeScript(const QStringList& lines, ScriptType type);
// Writes the file whole or not at all, readable by its owner only (it may hold the token);
// `runnable` adds the owner's run bit. Throws FileError.
void writeScriptFile(const QString& path, const QByteArray& bytes, bool runnable = false);

struct SavedScript {
  QString text;               // the resolved text
  QString quotedResultsPath;  // the results file the saved text writes to, for the status line
};
// Resolves the placeholder for a script saved at scriptPath, encodes and writes it.
// Throws TrelissoError; nothing is written then.
SavedScript saveScriptText(const QString& text, const QString& scriptPath, ScriptType type);
