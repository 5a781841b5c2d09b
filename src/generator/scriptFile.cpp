#include "generator/scriptFile.h"

#include <QFileDevice>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <optional>

#include "generator/scriptComposition.h"
#include "transcript/errors.h"

namespace {
// Encodes text; false when a character has no form in the encoding. The encoder is
// built in place: a moved ICU encoder stops counting what it cannot encode.
bool encodeTo(const QString& encodingName, QStringView text, QByteArray* out) {
  std::optional<QStringEncoder> e;
  if (!encodingName.isEmpty()) {
    e.emplace(encodingName.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!e->isValid()) e.reset();
  }
  if (!e) e.emplace(QStringConverter::System, QStringConverter::Flag::Stateless);
  QByteArray bytes = e->encode(text);
  if (out) *out = std::move(bytes);
  return !e->hasError();
}

// The quoted name around the first character of the line the encoding cannot hold, or
// the line number when that character stands outside quotes.
QString culprit(const QString& line, int lineNumber, const QString& encodingName) {
  for (qsizetype i = 0; i < line.size();) {
    const qsizetype n = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
    if (!encodeTo(encodingName, QStringView(line).mid(i, n), nullptr)) {
      const qsizetype open = line.lastIndexOf(QLatin1Char('"'), i);
      const qsizetype close = line.indexOf(QLatin1Char('"'), i);
      if (open >= 0 && close > open && line.left(open).count(QLatin1Char('"')) % 2 == 0) {
        QString name = line.mid(open, close - open + 1);
        return name.replace(QLatin1String("%%"), QLatin1String("%"));
      }
      break;
    }
    i += n;
  }
  return QStringLiteral("line %1").arg(lineNumber);
}
}  // namespace

QString resultsPathFor(const QString& scriptPath) {
  const qsizetype cut =
      qMax(scriptPath.lastIndexOf(QLatin1Char('/')), scriptPath.lastIndexOf(QLatin1Char('\\')));
  return scriptPath.left(cut + 1) + QStringLiteral("Whisper_Results.txt");
}

QString resolveResultsPlaceholder(const QString& text, const QString& resultsPath) {
  QString s = text;
  return s.replace(QStringLiteral("> ") + kResultsPlaceholder,
                   QStringLiteral("> ") + quoted(batchLiteral(resultsPath)));
}

QString quotedResultsPathInScript(const QString& text) {
  static const QRegularExpression target(QStringLiteral(R"(>\s*("(?:[^"]|"")*")\s*$)"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = target.match(line);
    if (m.hasMatch()) return m.captured(1).replace(QLatin1String("%%"), QLatin1String("%"));
  }
  return {};
}

QByteArray encodeScript(const QStringList& lines, const QString& encodingName) {
  QByteArray out;
  for (int i = 0; i < lines.size(); ++i) {
    QByteArray bytes;
    if (!encodeTo(encodingName, lines.at(i), &bytes)) {
      const QString shown = encodingName.isEmpty() ? QStringLiteral("the system encoding") : encodingName;
      throw ConversionError(QStringLiteral("Not saved: %1 holds characters that %2 cannot represent")
                                .arg(culprit(lines.at(i), i + 1, encodingName), shown));
    }
    out += bytes;
    out += "\r\n";
  }
  return out;
}

void writeScriptFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  // Restrict the file before a byte of it is written.
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      f.write(bytes) != bytes.size() || !f.commit())
    throw FileError(QStringLiteral("Not saved: cannot write %1: %2").arg(path, f.errorString()));
}

SavedScript saveScriptText(const QString& text, const QString& scriptPath, const QString& encodingName) {
  SavedScript saved;
  saved.text = resolveResultsPlaceholder(text, resultsPathFor(scriptPath));
  writeScriptFile(scriptPath, encodeScript(saved.text.split(QLatin1Char('\n')), encodingName));
  saved.quotedResultsPath = quotedResultsPathInScript(saved.text);
  return saved;
}
