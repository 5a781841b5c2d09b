// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

// Tells other windows and programs that a transcript is open here: a small file beside
// it (".NAME.lock") naming the user, the computer, the process and this window's own
// token. A lock of a process of this computer that no longer runs is stale and taken
// over; one of another computer cannot be checked from here.
class TranscriptLock {
 public:
  struct Holder {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;
    bool otherComputer = false;  // whether it still runs cannot be told from here
  };

  TranscriptLock();
  ~TranscriptLock();
  TranscriptLock(const TranscriptLock&) = delete;
  TranscriptLock& operator=(const TranscriptLock&) = delete;

  static QString lockPathFor(const QString& transcript);
  // Who else has transcript open: none when nobody does, when it is this lock's own, or
  // when its holder is a process of this computer that has ended.
  std::optional<Holder> otherHolder(const QString& transcript) const;
  // Holds the lock of transcript (over any other's) and lets go of the one held before.
  // False when the folder takes no file: the transcript is then open without a lock.
  bool take(const QString& transcript);
  // Lets go of the lock held, if the file is still this lock's.
  void release();
  const QString& transcript() const { return transcript_; }

  // The name of this computer and user, as locks write them.
  static QString thisHost();
  static QString thisUser();

 private:
  QString token_;
  QString transcript_;
};
