// SPDX-License-Identifier: GPL-3.0-or-later
// Another writer of the same transcript is noticed: a program that changed its file
// (Save asks, coming to the front offers to read it again) and another window that has
// it open (the lock file beside it).
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/transcriptLock.h"
#include "support/testFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
class OtherWriters : public Workbench {
 protected:
  QString path;
  void SetUp() override {
    Workbench::SetUp();
    path = writeTurns("talk.xml", 3);
  }
  // Another program writes the transcript: turn 2 gets `text`.
  QByteArray writtenElsewhere(const QString& text) const {
    TranscriptDocument c;
    c.load(path);
    c.dialogue().turn(1).transcription().setUtterance(text);
    c.save(path);
    return testfiles::readAll(path);
  }
  void typeInTurnTwo(const QString& text) {
    w->showTurn(1);
    memo()->setPlainText(text);
  }
  int askedAbout(const char* words) const { return int(dialogs.asked.filter(QLatin1String(words)).size()); }
  QByteArray lockText() const { return testfiles::readAll(TranscriptLock::lockPathFor(path)); }
};

TEST_F(OtherWriters, SaveAsksBeforeWritingOverAnotherProgramsChange) {
  openXml(path);
  typeInTurnTwo("mine");
  const QByteArray theirs = writtenElsewhere("theirs, written by another program");

  // Cancel, and Escape: nothing is written and the corrections stay unsaved.
  for (const std::deque<int>& answer : {std::deque<int>{2}, std::deque<int>{}}) {
    dialogs.choices = answer;
    trigger("miSaveXML");
    EXPECT_EQ(dialogs.offered.last(), QStringList({"Overwrite", "Save As…", "Cancel"}));
    EXPECT_EQ(testfiles::readAll(path), theirs);
    EXPECT_EQ(memo()->toPlainText(), "mine");
  }
  // Save As: ours go elsewhere, theirs stay.
  dialogs.choices = {1};
  dialogs.files.push_back(dir.filePath("mine.xml"));
  trigger("miSaveXML");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(storedText(dir.filePath("mine.xml"), 1), "mine");
  EXPECT_EQ(testfiles::readAll(path), theirs);
  EXPECT_EQ(w->session().fileName(), dir.filePath("mine.xml"));

  // Overwrite: ours replace theirs. A file only touched (same bytes) asks nothing.
  openXml(path);
  typeInTurnTwo("mine again");
  writtenElsewhere("theirs once more");
  dialogs.choices = {0};
  trigger("miSaveXML");
  EXPECT_EQ(storedText(path, 1), "mine again");
  const int asked = askedAbout("changed on disk");
  typeInTurnTwo("and once more");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  f.close();
  trigger("miSaveXML");
  EXPECT_EQ(askedAbout("changed on disk"), asked);
  EXPECT_EQ(storedText(path, 1), "and once more");
}

TEST_F(OtherWriters, ComingToTheFrontOffersToReadTheTranscriptAgain) {
  openXml(path);
  w->checkTranscriptOnDisk();
  EXPECT_EQ(askedAbout("changed on disk"), 0);  // nothing changed

  // Keep mine: asked once for this change, not at every return to the window.
  typeInTurnTwo("mine");
  writtenElsewhere("theirs");
  dialogs.choices = {1};
  w->checkTranscriptOnDisk();
  w->checkTranscriptOnDisk();
  EXPECT_EQ(askedAbout("changed on disk"), 1);
  EXPECT_EQ(memo()->toPlainText(), "mine");

  // Read again: the unsaved corrections are kept in a copy beside the transcript first.
  writtenElsewhere("theirs, changed again");
  dialogs.choices = {0};
  w->checkTranscriptOnDisk();
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_EQ(memo()->toPlainText(), "theirs, changed again");
  EXPECT_FALSE(w->session().isModified());
  const QStringList kept = QDir(dir.path()).entryList({"talk (unsaved corrections *).xml"}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(storedText(dir.filePath(kept[0]), 1), "mine");
  // Read again, the next save asks nothing.
  typeInTurnTwo("after reading again");
  trigger("miSaveXML");
  EXPECT_EQ(storedText(path, 1), "after reading again");

  // Removed by another program: said once; saving writes it back.
  QFile::remove(path);
  w->checkTranscriptOnDisk();
  w->checkTranscriptOnDisk();
  EXPECT_EQ(dialogs.infos.filter("removed or moved").size(), 1);
}

TEST_F(OtherWriters, ASecondWindowIsToldAndOpensReadOnlyOrAnyway) {
  openXml(path);
  ASSERT_TRUE(lockText().contains("pid=" + QByteArray::number(QCoreApplication::applicationPid())));
  const QByteArray firstLock = lockText();

  FakeDialogs other;
  FakeMediaPlayer otherPlayer;
  auto second = std::make_unique<CorrectorWindow>(other, otherPlayer);
  const auto openInSecond = [&](std::deque<int> answer) {
    other.choices = std::move(answer);
    other.files.push_back(path);
    second->findChild<QAction*>(QStringLiteral("miOpenXML"))->trigger();
  };
  // Cancel, as Escape: not opened.
  openInSecond({});
  EXPECT_EQ(other.offered.last(), QStringList({"Open read-only", "Open anyway", "Cancel"}));
  EXPECT_EQ(other.asked.filter("another Trelisso window").size(), 1);
  EXPECT_FALSE(second->session().isOpen());

  // Read-only: Save writes nothing over the first window's file.
  openInSecond({0});
  ASSERT_TRUE(second->session().isReadOnly());
  EXPECT_TRUE(second->windowTitle().contains("read-only"));
  second->showTurn(1);
  second->findChild<QPlainTextEdit*>(QStringLiteral("meTranscriptie"))->setPlainText("from the second window");
  other.choices = {1};
  second->findChild<QAction*>(QStringLiteral("miSaveXML"))->trigger();
  EXPECT_EQ(storedText(path, 1), "turn 2");
  EXPECT_EQ(lockText(), firstLock);
  other.choices = {1};  // closing: discard
  second->close();

  // Anyway: the second window holds the lock; the first, closing, leaves it alone.
  second = std::make_unique<CorrectorWindow>(other, otherPlayer);
  openInSecond({1});
  ASSERT_TRUE(second->session().isOpen());
  EXPECT_FALSE(second->session().isReadOnly());
  const QByteArray secondLock = lockText();
  EXPECT_NE(secondLock, firstLock);
  w->close();
  EXPECT_EQ(lockText(), secondLock);
  second->close();
  EXPECT_FALSE(QFile::exists(TranscriptLock::lockPathFor(path)));
}

TEST_F(OtherWriters, AStaleLockIsTakenOverAndAnotherComputersIsAskedAbout) {
  const auto writeLock = [&](const QString& host, qint64 pid) {
    testfiles::write(dir, QFileInfo(TranscriptLock::lockPathFor(path)).fileName(),
                     QStringLiteral("user=ann\nhost=%1\npid=%2\ntoken=other\nsince=2026-12-01T10:00:00\n")
                         .arg(host)
                         .arg(pid)
                         .toUtf8());
  };
  // A process of this computer that has ended.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  writeLock(TranscriptLock::thisHost(), ended);
  openXml(path);
  ASSERT_TRUE(noErrors());
  EXPECT_TRUE(dialogs.offered.isEmpty());
  EXPECT_TRUE(lockText().contains("pid=" + QByteArray::number(QCoreApplication::applicationPid())));

  // Another computer's: it cannot be checked from here, so the user decides.
  writeLock(QStringLiteral("elsewhere.example"), 1);
  dialogs.choices = {2};
  openXml(path);
  EXPECT_EQ(dialogs.asked.filter("elsewhere.example").size(), 1);
  EXPECT_EQ(dialogs.asked.filter("cannot tell").size(), 1);
}
}  // namespace
