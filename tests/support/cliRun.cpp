#include "support/cliRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace clitest {

CliRun run(const QString& program, const QStringList& args, const RunIn& where) {
  QProcess p;
  if (!where.folder.isEmpty()) p.setWorkingDirectory(where.folder);
  p.setProcessEnvironment(where.environment);
  p.start(program, args);
  CliRun r;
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
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString pad = it.next();
    QFile f(pad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly)) h.addData(&f);
    uit.insert(QDir(folder).relativeFilePath(pad), h.result().toHex());
  }
  return uit;
}

}  // namespace clitest
