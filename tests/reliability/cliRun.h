#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Runs trelisso-cli in a folder and takes snapshots of folders, for the end-to-end
// reliability tests.
namespace reliability {

struct Uitkomst {
  int code = -1;  // -1 when the program crashed or did not end
  QByteArray out;
  QByteArray err;
};

Uitkomst draaiCli(const QString& map, const QStringList& args);

// Every file in the folder (recursively, hidden ones too) with a checksum of its bytes.
QMap<QString, QByteArray> momentopname(const QString& map);

}  // namespace reliability
