// SPDX-License-Identifier: GPL-3.0-or-later
// Velomar's window submits a job array to a real Slurm on this machine and follows it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include "support/fakeDialogs.h"
#include "support/slurmCluster.h"
#include "support/testFiles.h"
#include "velomar/fakes.h"
#include "velomar/slurmFollower.h"
#include "velomar/velomarWindow.h"
#include "velomar/windowDriver.h"

namespace {
// Ends at once, fails with exit code 3 for a name holding "fail", runs for minutes for
// one holding "slow".
const QByteArray kRecognizer =
    "#!/bin/sh\n"
    "case \"$1\" in *fail*) exit 3 ;; *slow*) sleep 300 ;; esac\n"
    "exit 0\n";

class SlurmWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so without a usable cluster no window is made and the
    // test body does not run.
    if (!cluster.skipped.isEmpty()) GTEST_SKIP() << cluster.skipped.toStdString();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("Velomar");
    QDir().mkpath(dir.filePath("bin"));
    const QString fake = testfiles::write(dir, "bin/whisperx", kRecognizer);
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldPath = qgetenv("PATH");
    qputenv("PATH", (dir.filePath("bin") + ":" + oldPath).toLocal8Bit());
    qputenv("SLURM_CONF", cluster.conf.toLocal8Bit());
    w = std::make_unique<VelomarWindow>(dialogs, store, launcher, dir.filePath("Velomar"));
    // A short interval lets the waits below see a change of state soon after it happens.
    w->findChild<SlurmFollower*>()->setIntervalMs(300);
  }
  void TearDown() override {
    // The window goes first, while PATH and SLURM_CONF still point to what it was working with.
    w.reset();
    qputenv("PATH", oldPath);
    qunsetenv("SLURM_CONF");
  }
  template <class T>
  T* the(const char* name) const {
    return control<T>(*w, name);
  }
  QStringList processed() const { return processedColumn(*w); }
  // The queue and the tasks take their time.
  static bool waitForSlurm(const std::function<bool()>& done, int ms = 120000) { return waitUntil(done, ms); }
  void composeAndSave(const QStringList& files, const QString& partition = {}) {
    // The fake dialog hands out queued answers, so each answer is pushed before the action that
    // asks for it.
    dialogs.fileLists.push_back(files);
    the<QAction>("miOpen")->trigger();
    auto* type = the<QComboBox>("pbScriptType");
    type->setCurrentIndex(type->findData(int(ScriptType::Slurm)));
    the<QLineEdit>("edSlurmPartition")->setText(partition);
    the<QAbstractButton>("btWrite")->click();
    dialogs.files.push_back(dir.filePath("run.sh"));
    the<QAction>("miSave")->trigger();
  }

  // Members are destroyed in reverse order: the window before the fakes it refers to, the cluster
  // last.
  SlurmCluster cluster;
  QByteArray oldPath;
  QTemporaryDir dir;
  FakeDialogs dialogs;
  FakeCredentialStore store;
  FakeLauncher launcher;
  std::unique_ptr<VelomarWindow> w;
};
}  // namespace

TEST_F(SlurmWindow, ExecuteSubmitsFollowsAndCancels) {
  composeAndSave({dir.filePath("a.wav"), dir.filePath("b fail.wav"), dir.filePath("c slow.wav")});
  EXPECT_EQ(the<QLabel>("Label6")->text(), "Results stored in: \"" + dir.filePath("Whisper_Results.txt") +
                                               "\" (written when the job has ended)");
  the<QAction>("miExecute")->trigger();
  ASSERT_TRUE(waitForSlurm([&] {
    return the<QLabel>("Label11")->text().startsWith("Submitted as Slurm job ");
  })) << the<QLabel>("Label11")->text().toStdString();
  EXPECT_FALSE(the<QAction>("miExecute")->isEnabled());
  // The size is tested first, so the indexing stays within the list. The slow task sleeps 300 s
  // against a wait of at most 120 s, so it is still running once the other two have ended.
  ASSERT_TRUE(waitForSlurm([&] {
    const QStringList p = processed();
    return p.size() == 3 && p[0].startsWith("done (") && p[1] == "failed (exit 3)" && p[2] == "running";
  })) << processed().join('|').toStdString();
  EXPECT_TRUE(the<QLabel>("laRunStatus")->text().contains("1 running, 1 done, 1 failed"))
      << the<QLabel>("laRunStatus")->text().toStdString();
  // The tasks' logs, from the window.
  ASSERT_TRUE(the<QAbstractButton>("btShowLog")->isEnabled());
  the<QAbstractButton>("btShowLog")->click();
  auto* log = w->findChild<QPlainTextEdit*>("meRunLog");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->toPlainText().contains("==== velomar-")) << log->toPlainText().toStdString();
  EXPECT_TRUE(log->toPlainText().contains("AV-file  : \"" + dir.filePath("a.wav") + "\""))
      << log->toPlainText().toStdString();

  // click() does nothing on a disabled button; without this check the wait below would merely time
  // out.
  ASSERT_TRUE(the<QAbstractButton>("btCancelRun")->isEnabled());
  the<QAbstractButton>("btCancelRun")->click();
  // Execute coming back marks the end of the job. 60 s is too short for the sleep to run out, so
  // only the cancelling can bring it.
  ASSERT_TRUE(waitForSlurm([&] { return the<QAction>("miExecute")->isEnabled(); }, 60000))
      << processed().join('|').toStdString();
  EXPECT_EQ(processed()[2], "cancelled") << processed()[2].toStdString();
  // A cancelled task counts as failed: "b fail.wav" with exit 3 and the cancelled "c slow.wav"
  // make 2.
  EXPECT_EQ(the<QLabel>("laRunStatus")->text(), "Finished: 1 done, 2 failed");
  EXPECT_TRUE(
      testfiles::readAll(dir.filePath("Whisper_Results.txt")).endsWith("Finished: 1 done, 2 failed\n"));
}

TEST_F(SlurmWindow, RefusedJobIsShownAndNothingRuns) {
  composeAndSave({dir.filePath("a.wav")}, "nosuchpart");
  the<QAction>("miExecute")->trigger();
  ASSERT_TRUE(waitForSlurm([&] {
    return the<QLabel>("Label11")->text().startsWith("sbatch refused the job: ");
  })) << the<QLabel>("Label11")->text().toStdString();
  // Without its first letter, the word matches with a capital or a small p.
  EXPECT_TRUE(the<QLabel>("Label11")->text().contains("artition"))
      << the<QLabel>("Label11")->text().toStdString();
  EXPECT_EQ(processed(), QStringList{""});
  EXPECT_TRUE(the<QAction>("miExecute")->isEnabled());
  EXPECT_FALSE(the<QAbstractButton>("btCancelRun")->isEnabled());
}
