// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <future>

// Writes recovery copies on a thread of their own, one at a time, so the window never
// waits for the disk or for a large file's bytes. `finished` comes on the window's thread.
class RecoveryWriter : public QObject {
  Q_OBJECT
 public:
  explicit RecoveryWriter(QObject* parent = nullptr) : QObject(parent) {}
  // A copy still being written is finished first.
  ~RecoveryWriter() override;

  // True while a copy is being written.
  bool isBusy() const { return pending_.valid(); }
  // Starts writing pieces to path; call only when not busy.
  void write(const QString& path, QList<QByteArray> pieces);
  // Waits until the copy being written (if any) is done and reports it.
  void wait();

 signals:
  // A copy was written to path, or not: then why is the reason.
  void finished(const QString& path, const QString& why);

 private:
  void report();
  std::future<QString> pending_;
  QString path_;
};
