#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Saving a composed (and possibly edited) script.

// "Whisper_Results.txt" in the folder of the script.
QString resultsPathFor(const QString& scriptPath);
// Every "> fnRf" becomes "> " and the results path as script text (quoted, '%' doubled).
QString resolveResultsPlaceholder(const QString& text, const QString& resultsPath);
// The results file the script text writes to, quoted as the user reads it: taken from the
// first line that ends in > "path". Empty when no line does.
QString quotedResultsPathInScript(const QString& text);

// The lines with CR LF after each, encoded by the named encoding (empty: the system's).
// Throws ConversionError naming the file (or the line) that holds a character the encoding
// cannot hold, rather than writing a script that names another file.
QByteArray encodeScript(const QStringList& lines, const QString& encodingName);
// Writes the file whole or not at all, readable by its owner only: it may hold the token.
// Throws FileError.
void writeScriptFile(const QString& path, const QByteArray& bytes);

struct SavedScript {
  QString text;               // the resolved text
  QString quotedResultsPath;  // the results file the saved text writes to, for the status line
};
// Resolves the placeholder for a script saved at scriptPath, encodes and writes it.
// Throws TrelissoError; nothing is written then.
SavedScript saveScriptText(const QString& text, const QString& scriptPath, const QString& encodingName);
