// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/transcriptLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>
#include <QDir>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <signal.h>

#include <cerrno>
#endif

#include "common/safeWrite.h"

namespace {
// Keeps one small text file beside an open transcript, so that other windows can see who has it
// open. otherHolder() reads that file and drops locks that are its own or stale; take() writes it
// without looking who holds it, so a caller that cares asks otherHolder() first. The random token
// made with each TranscriptLock tells its file from another window's, even within one process.
// release(), also run on destruction, removes the file only while that token is still in it.
struct LockFile {
  TranscriptLock::Holder holder;
  QString token;
};

std::optional<LockFile> readLock(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  LockFile lock;
  // A few short lines of "key=value"; anything else in them is ignored.
  const QList<QByteArray> lines = f.read(4096).split('\n');
  for (const QByteArray& line : lines) {
    const qsizetype eq = line.indexOf('=');
    // Skips lines without "=" or with nothing before it; only the first "=" splits, so a value may
    // hold more of them.
    if (eq <= 0) continue;
    const QByteArray key = line.left(eq);
    const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
    if (key == "user") lock.holder.user = value;
    if (key == "host") lock.holder.host = value;
    if (key == "pid") lock.holder.pid = value.toLongLong();
    if (key == "token") lock.token = value;
    if (key == "since") lock.holder.since = QDateTime::fromString(value, Qt::ISODate);
  }
  return lock;
}

bool processRuns(qint64 pid) {
  // A missing or unreadable pid was read as 0, and kill() would take 0 or a negative number as a
  // process group.
  if (pid <= 0) return false;
#ifdef Q_OS_WIN
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
  // Access denied still means that the process exists.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  // A process handle is signalled once the process ends, so a wait of 0 ms that times out means it
  // still runs.
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
#else
  return kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}
}  // namespace

TranscriptLock::TranscriptLock() : token_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

TranscriptLock::~TranscriptLock() {
  release();
}

QString TranscriptLock::lockPathFor(const QString& transcript) {
  const QFileInfo info(transcript);
  // The extension stays in the name: talk.xml gives .talk.xml.lock.
  return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

QString TranscriptLock::thisHost() {
  return QSysInfo::machineHostName();
}

QString TranscriptLock::thisUser() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  return user;
}

std::optional<TranscriptLock::Holder> TranscriptLock::otherHolder(const QString& transcript) const {
  std::optional<LockFile> lock = readLock(lockPathFor(transcript));
  if (!lock || lock->token == token_) return std::nullopt;
  // Compared before the pid is tried, because a pid means something only on the computer that gave
  // it.
  lock->holder.otherComputer = lock->holder.host != thisHost();
  if (!lock->holder.otherComputer && !processRuns(lock->holder.pid)) return std::nullopt;
  return lock->holder;
}

bool TranscriptLock::take(const QString& transcript) {
  const QString path = lockPathFor(transcript);
  // For the same path the file is simply written again, with a new time.
  if (!transcript_.isEmpty() && lockPathFor(transcript_) != path) release();
  const QByteArray text = QStringLiteral("user=%1\nhost=%2\npid=%3\ntoken=%4\nsince=%5\n")
                              .arg(thisUser(), thisHost())
                              .arg(QCoreApplication::applicationPid())
                              .arg(token_, QDateTime::currentDateTime().toString(Qt::ISODate))
                              .toUtf8();
  if (!saveAtomically(path, text).isEmpty()) {
    transcript_.clear();
    return false;
  }
  transcript_ = transcript;
  return true;
}

void TranscriptLock::release() {
  if (transcript_.isEmpty()) return;
  // Emptying transcript_ first makes a second release() do nothing.
  const QString path = lockPathFor(std::exchange(transcript_, QString()));
  // Another window that opened it anyway holds it now: its lock stays.
  if (const std::optional<LockFile> lock = readLock(path); lock && lock->token == token_) QFile::remove(path);
}
