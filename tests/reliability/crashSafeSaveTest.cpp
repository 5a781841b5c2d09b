// SPDX-License-Identifier: GPL-3.0-or-later
// A save killed with SIGKILL at any moment leaves the complete old or the complete new
// document, never a part. The kills are aimed into the write: each round watches the
// process until its save has written a given part of the document, stops it, reads how
// far it got, and only then kills it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>

#include "common/errors.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace {
constexpr int kTurns = 20000;

// A transcript of kTurns turns, every one holding the word "oud".
void maakGroot(const QString& pad) {
  TranscriptDocument c;
  c.create(pad);
  for (int i = 0; i < kTurns; ++i) {
    const XmlTurn turn = c.addTurn();
    turn.setStartTime(i * 3000);
    turn.setEndTime(i * 3000 + 2500);
    turn.setSpeakerId(i % 2 ? QStringLiteral("SP_1 - Jan") : QStringLiteral("SP_2 - Piet"));
    const QString tekst = QStringLiteral("Turn %1: het oud verhaal gaat verder, met oud en nieuw door elkaar, "
                                         "zoals een lang interview dat uren duurt.")
                              .arg(i);
    turn.recognition().setUtterance(tekst);
    turn.transcription().setUtterance(tekst);
  }
  c.save(pad);
}

QStringList vervangOudDoorNieuw() {
  return {"replace", "talk.xml", "--search", "oud", "--replace", "nieuw"};
}

// How far the save has got: the position in a file the stopped process holds open in
// map other than the document itself (the temporary file it writes, named or not), or
// -1 when it holds none. Linux tells through /proc; elsewhere nothing is known.
qint64 inSchrijven(qint64 pid, const QString& map, bool* bekend) {
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  *bekend = fds.exists();
  const QString doc = QDir(map).canonicalPath() + QStringLiteral("/talk.xml");
  for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    const QString doel = QFile::symLinkTarget(fds.filePath(fd));
    if (!doel.startsWith(QDir(map).canonicalPath() + QLatin1Char('/')) || doel == doc) continue;
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
    if (!info.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& regel : info.readAll().split('\n'))
      if (regel.startsWith("pos:")) return regel.mid(4).trimmed().toLongLong();
  }
  return -1;
}
}  // namespace

TEST(CrashSafeSaving, KilledSaveLeavesTheOldOrTheNewDocument) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "SIGKILL is a Unix signal";
#else
  QTemporaryDir dir;
  maakGroot(dir.filePath("oud.xml"));
  const QByteArray oud = testfiles::readAll(dir.filePath("oud.xml"));

  // A whole run gives the new document and the time a run takes.
  QDir().mkpath(dir.filePath("heel"));
  testfiles::write(dir, "heel/talk.xml", oud);
  QElapsedTimer klok;
  klok.start();
  QProcess heel;
  heel.setWorkingDirectory(dir.filePath("heel"));
  heel.start(QStringLiteral(TRELISSO_CLI), vervangOudDoorNieuw());
  ASSERT_TRUE(heel.waitForFinished(240000));
  ASSERT_EQ(heel.exitCode(), 0) << heel.readAllStandardError().toStdString();
  const qint64 duur = klok.elapsed();
  const QByteArray nieuw = testfiles::readAll(dir.filePath("heel/talk.xml"));
  ASSERT_NE(nieuw, oud);

  // Round k is killed once the save has written k / kRondes of the new document (round 0
  // as soon as its temporary file exists), found by watching the process; where the
  // system shows no open files, at moments spread over a run instead.
  constexpr int kRondes = 8;
  int tijdensSchrijven = 0;
  QList<qint64> bijBytes;
  for (int ronde = 0; ronde < kRondes; ++ronde) {
    const QString map = dir.filePath(QStringLiteral("ronde%1").arg(ronde));
    QDir().mkpath(map);
    testfiles::write(dir, QStringLiteral("ronde%1/talk.xml").arg(ronde), oud);
    const qint64 doel = nieuw.size() * ronde / kRondes;

    QProcess p;
    p.setWorkingDirectory(map);
    p.start(QStringLiteral(TRELISSO_CLI), vervangOudDoorNieuw());
    ASSERT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    bool bekend = false;
    inSchrijven(pid, map, &bekend);
    if (bekend) {
      QElapsedTimer wacht;
      wacht.start();
      while (::kill(pid_t(pid), 0) == 0 && inSchrijven(pid, map, &bekend) < doel && wacht.elapsed() < 4 * duur + 10000) {
      }
    } else {
      QThread::msleep(static_cast<unsigned long>(duur * (ronde + 1) / (kRondes + 1)));
    }
    ::kill(pid_t(pid), SIGSTOP);
    const qint64 bytes = inSchrijven(pid, map, &bekend);
    p.kill();  // SIGKILL
    p.waitForFinished();

    const QString pad = map + QStringLiteral("/talk.xml");
    const QByteArray nu = testfiles::readAll(pad);
    SCOPED_TRACE(QStringLiteral("round %1, %2 bytes into the write").arg(ronde).arg(bytes).toStdString());
    EXPECT_TRUE(nu == oud || nu == nieuw) << "a part of a document: " << nu.size() << " bytes";
    TranscriptDocument c;
    EXPECT_NO_THROW(c.load(pad));
    EXPECT_EQ(c.turnCount(), kTurns);
    if (bytes >= 0) {
      ++tijdensSchrijven;
      bijBytes << bytes;
    }
  }
  if (QDir(QStringLiteral("/proc/self/fd")).exists()) {
    EXPECT_GT(tijdensSchrijven, kRondes / 2) << "the kills mostly missed the write (a run takes " << duur << " ms)";
  }
  std::sort(bijBytes.begin(), bijBytes.end());
  QStringList tekst;
  for (const qint64 b : bijBytes) tekst << QString::number(b);
  RecordProperty("killed_during_write_after_bytes", tekst.join(QLatin1Char(' ')).toStdString());
#endif
}
