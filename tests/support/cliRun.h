// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the command-line tools for the end-to-end tests, and takes snapshots of folders
// to show that a failed run wrote nothing.
namespace clitest {

struct CliRun {
  int code = -1;  // -1 when the program crashed or did not end
  QByteArray out;
  QByteArray err;
};

struct RunIn {
  QString folder;                    // working folder; empty: the test's own
  QProcessEnvironment environment =  // what the program sees
      QProcessEnvironment::systemEnvironment();
  // Largest file the program may write, in bytes (RLIMIT_FSIZE, with SIGXFSZ ignored so a
  // write beyond it fails with EFBIG as on a full disk); -1: no limit.
  qint64 fileSizeLimit = -1;
};

CliRun run(const QString& program, const QStringList& args, const RunIn& where = {});

// Every file in the folder (recursively, hidden ones too) with a checksum of its bytes.
QMap<QString, QByteArray> folderSnapshot(const QString& folder);

}  // namespace clitest
