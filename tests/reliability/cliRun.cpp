/*
 * Runs the command-line program to its end and gives back its exit code and output, and maps a
 * folder's files by relative path to SHA-256 sums, so that two snapshots can be compared.
 */
#include "cliRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace reliability {

Uitkomst draaiCli(const QString& map, const QStringList& args) {
  QProcess p;
  p.setWorkingDirectory(map);
  p.start(QStringLiteral(TRELISSO_CLI), args);
  Uitkomst u;
  // A program that does not start, or runs past 120 seconds, yields the defaults: code -1 and no
  // output.
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return u;
  }
  u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  u.out = p.readAllStandardOutput();
  u.err = p.readAllStandardError();
  return u;
}

QMap<QString, QByteArray> momentopname(const QString& map) {
  QMap<QString, QByteArray> uit;
  QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString pad = it.next();
    QFile f(pad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly)) h.addData(&f);
    uit.insert(QDir(map).relativeFilePath(pad), h.result().toHex());
  }
  return uit;
}

}  // namespace reliability
