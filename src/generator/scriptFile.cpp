// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/scriptFile.h"

#include <QFileDevice>
#include <QSaveFile>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "generator/scriptComposition.h"

namespace {
// Index of the first half of a surrogate pair that has no other half, or -1: the one
// thing a QString can hold that UTF-8 cannot (a file system may hand out such names).
qsizetype unpairedSurrogate(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
      ++i;
    else if (s.at(i).isSurrogate())
      return i;
  }
  return -1;
}

// A quoted word of the script's type: where it ends and what it stands for.
struct Word {
  qsizetype end = -1;  // -1: no complete word starts here
  QString value;
};

// cmd: "..." with "" for a quote inside, %% for a per cent sign.
// sh: '...' pieces joined by \' for a quote inside, as shQuoted writes them.
Word wordAt(const QString& line, qsizetype at, ScriptType type) {
  Word w;
  const qsizetype n = line.size();
  if (type == ScriptType::Cmd) {
    for (qsizetype i = at + 1; i < n; ++i) {
      if (line.at(i) != QLatin1Char('"')) {
        w.value += line.at(i);
      } else if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
        w.value += QLatin1Char('"');
        ++i;
      } else {
        w.end = i + 1;
        w.value.replace(QLatin1String("%%"), QLatin1String("%"));
        return w;
      }
    }
    return {};
  }
  for (qsizetype i = at;;) {
    const qsizetype close = line.indexOf(QLatin1Char('\''), i + 1);
    if (close < 0) return {};
    w.value += line.mid(i + 1, close - i - 1);
    i = close + 1;
    if (line.mid(i, 3) != QLatin1String("\\''")) {
      w.end = i;
      return w;
    }
    w.value += QLatin1Char('\'');
    i += 2;
  }
}

struct PlacedWord {
  qsizetype begin;
  Word word;
};

QList<PlacedWord> quotedWords(const QString& line, ScriptType type) {
  const QChar quote = type == ScriptType::Cmd ? QLatin1Char('"') : QLatin1Char('\'');
  QList<PlacedWord> words;
  for (qsizetype i = 0; i < line.size();) {
    if (line.at(i) == quote) {
      Word w = wordAt(line, i, type);
      if (w.end > i) {
        const qsizetype next = w.end;
        words.append({i, std::move(w)});
        i = next;
        continue;
      }
    }
    ++i;
  }
  return words;
}

// The file name around the character UTF-8 cannot hold, in double quotes; the line number
// when it stands in no quoted word.
QString culprit(const QString& line, qsizetype bad, int lineNumber, ScriptType type) {
  for (const PlacedWord& p : quotedWords(line, type)) {
    if (bad < p.begin || bad >= p.word.end) continue;
    QString name = p.word.value;
    // A shell word that prints a report line holds the name as the report shows it.
    const qsizetype at = unpairedSurrogate(name);
    const qsizetype open = name.lastIndexOf(QLatin1Char('"'), at);
    const qsizetype close = name.indexOf(QLatin1Char('"'), at);
    if (open >= 0 && close > open) name = name.mid(open + 1, close - open - 1);
    return quoted(name);
  }
  return QStringLiteral("line %1").arg(lineNumber);
}
}  // namespace

QString resultsPathFor(const QString& scriptPath) {
  const qsizetype cut =
      qMax(scriptPath.lastIndexOf(QLatin1Char('/')), scriptPath.lastIndexOf(QLatin1Char('\\')));
  return scriptPath.left(cut + 1) + kResultsFileName;
}

QString resolveResultsPlaceholder(const QString& text, const QString& resultsPath, ScriptType type) {
  QString s = text;
  return s.replace(QStringLiteral("> ") + kResultsPlaceholder,
                   QStringLiteral("> ") + scriptWord(resultsPath, type));
}

QString quotedResultsPathInScript(const QString& text, ScriptType type) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    for (const PlacedWord& p : quotedWords(line, type)) {
      if (!line.left(p.begin).trimmed().endsWith(QLatin1Char('>'))) continue;
      if (!line.mid(p.word.end).trimmed().isEmpty()) continue;
      return quoted(p.word.value);
    }
  }
  return {};
}

QString proposedScriptName(ScriptType type) {
  switch (type) {
    case ScriptType::Sh:
      return QStringLiteral("whisper.sh");
    case ScriptType::Slurm:
      return QStringLiteral("whisper-slurm.sh");
    case ScriptType::Cmd:
      break;
  }
  return QStringLiteral("whisper.bat");
}

QByteArray encodeScript(const QStringList& lines, ScriptType type) {
  const char* end = isPosixShell(type) ? "\n" : "\r\n";
  QByteArray out;
  QStringList culprits;
  for (int i = 0; i < lines.size(); ++i) {
    const qsizetype bad = unpairedSurrogate(lines.at(i));
    if (bad >= 0) {
      const QString c = culprit(lines.at(i), bad, i + 1, type);
      if (!culprits.contains(c)) culprits << c;
      continue;
    }
    out += lines.at(i).toUtf8();
    out += end;
  }
  if (!culprits.isEmpty())
    throw ConversionError(QStringLiteral("Not saved: UTF-8 cannot represent a character of %1")
                              .arg(culprits.join(QStringLiteral(", "))));
  return out;
}

void writeScriptFile(const QString& path, const QByteArray& bytes, bool runnable) {
  QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (runnable) owner |= QFileDevice::ExeOwner;
  // Restricted before a byte of it is written.
  const QString why = saveAtomically(path, bytes, owner);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Not saved: cannot write %1: %2").arg(path, why));
}

SavedScript saveScriptText(const QString& text, const QString& scriptPath, ScriptType type) {
  SavedScript saved;
  saved.text = resolveResultsPlaceholder(text, resultsPathFor(scriptPath), type);
  writeScriptFile(scriptPath, encodeScript(saved.text.split(QLatin1Char('\n')), type), isPosixShell(type));
  saved.quotedResultsPath = quotedResultsPathInScript(saved.text, type);
  return saved;
}
