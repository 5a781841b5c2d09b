// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cliRun.h"

#include <sys/resource.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace clitest {

CliRun run(const QString& program, const QStringList& args, const RunIn& where) {
  QProcess p;
  if (!where.folder.isEmpty()) p.setWorkingDirectory(where.folder);
  p.setProcessEnvironment(where.environment);
  if (where.fileSizeLimit >= 0) {
    const rlim_t limit = rlim_t(where.fileSizeLimit);
    // The modifier runs in the child between fork and exec, so the test program keeps its own
    // limit, while the ignored signal and the limit carry over into the started program.
    p.setChildProcessModifier([limit] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
    });
  }
  p.start(program, args);
  CliRun r;
  // False after two minutes, but also when the program could not start; either way the result
  // keeps code -1 and empty output.
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

QMap<QString, QByteArray> folderSnapshot(const QString& folder) {
  QMap<QString, QByteArray> uit;
  // Lists files only, so a new empty folder does not change the snapshot.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString pad = it.next();
    QFile f(pad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly)) h.addData(&f);
    // Relative paths as keys let snapshots of different folders be compared.
    uit.insert(QDir(folder).relativeFilePath(pad), h.result().toHex());
  }
  return uit;
}

}  // namespace clitest
