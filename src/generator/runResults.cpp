// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/runResults.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "generator/scriptComposition.h"

namespace {
// Reads the log of a script's run and turns it into a state for each file and one status line.
// readRunResults collects the outcome per file and the closing totals from the text; runProgress
// then sets these against the list of files and whether the run is still alive. Neither keeps
// anything between calls, so a growing log can be read again from the start each time.
QString shortName(const QString& file) {
  // Either delimiter: a Windows script's names may be read on another system.
  const qsizetype cut = qMax(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
  return file.mid(cut + 1);
}
}  // namespace

// Only the last extension is replaced: talk.v2.wav gives talk.v2.json, in the recording's own
// folder.
QString recognizerJsonFor(const QString& recording) {
  const QFileInfo file(recording);
  return file.dir().filePath(file.completeBaseName() + QStringLiteral(".json"));
}

RunResults readRunResults(const QString& text) {
  static const QRegularExpression finishedLine(QStringLiteral("^Finished: (\\d+) done, (\\d+) failed$"));
  static const QRegularExpression failedText(QStringLiteral("^Failed \\(exit -?\\d+\\)$"));
  RunResults r;
  QString pending;  // the file whose report has begun
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    // cmd's echo leaves the blank before >> and may end lines with CR.
    const QString l = line.toString().trimmed();
    // Both labels are 10 characters long, hence mid(10). A file gets an outcome only once its
    // Duration line follows; until then it is merely pending.
    if (l.startsWith(QLatin1String("AV-file  :"))) {
      pending = unquoted(l.mid(10));
    } else if (l.startsWith(QLatin1String("Duration :")) && !pending.isEmpty()) {
      const QString value = l.mid(10).trimmed();
      // A file reported twice keeps its last outcome.
      r.outcomes.insert(pending, {failedText.match(value).hasMatch() || value == kStoppedBySlurm, value});
      pending.clear();
    } else if (const QRegularExpressionMatch m = finishedLine.match(l); m.hasMatch()) {
      r.finished = true;
      r.done = m.captured(1).toInt();
      r.failed = m.captured(2).toInt();
    }
  }
  return r;
}

RunProgress runProgress(const QStringList& files, const RunResults& results, bool alive) {
  RunProgress p;
  bool runningFound = false;
  int runningAt = -1;
  QStringList failedNames;
  for (int i = 0; i < files.size(); ++i) {
    // The names must be spelled just as the log has them, apart from quotes, or the file counts as
    // not reported.
    const auto it = results.outcomes.constFind(files.at(i));
    if (it != results.outcomes.cend()) {
      p.states << (it->failed ? FileState::Failed : FileState::Done);
      // Cuts "Failed (" and the closing bracket: "Failed (exit 1)" has 15 characters, and mid(8,
      // 6) leaves "exit 1". A new failure text needs the same shape.
      p.texts << (it->failed ? QStringLiteral("failed (%1)").arg(it->text.mid(8, it->text.size() - 9))
                             : QStringLiteral("done (%1)").arg(it->text));
      if (it->failed) failedNames << shortName(files.at(i));
    } else if (alive && !runningFound) {
      // Files are taken to run in list order, so the first one without an outcome is the one
      // running and later ones wait.
      runningFound = true;
      runningAt = i;
      p.states << FileState::Running;
      p.texts << QStringLiteral("running");
    } else {
      p.states << (alive ? FileState::Waiting : FileState::NotRun);
      p.texts << (alive ? QStringLiteral("waiting") : QStringLiteral("not run"));
    }
  }
  const int reported = int(p.states.count(FileState::Done) + p.states.count(FileState::Failed));
  const int failed = int(failedNames.size());
  // A live run with an outcome for every file has no running file and falls through to
  // "finishing".
  if (alive && runningAt >= 0) {
    p.status = QStringLiteral("Running %1 of %2: %3")
                   .arg(runningAt + 1)
                   .arg(files.size())
                   .arg(shortName(files.at(runningAt)));
  } else if (alive) {
    p.status = QStringLiteral("Running: finishing");
  } else if (results.finished) {
    // The totals are the log's own, while the names come from the files given here.
    p.status = QStringLiteral("Finished: %1 done, %2 failed").arg(results.done).arg(results.failed);
    if (!failedNames.isEmpty())
      p.status += QStringLiteral(" (") + failedNames.join(QStringLiteral(", ")) + QLatin1Char(')');
  } else {
    p.status = QStringLiteral("The run stopped after %1 of %2 files (%3 done, %4 failed): see Show log")
                   .arg(reported)
                   .arg(files.size())
                   .arg(reported - failed)
                   .arg(failed);
  }
  return p;
}
