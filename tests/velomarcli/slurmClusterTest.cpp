// SPDX-License-Identifier: GPL-3.0-or-later
// A job array composed and followed by velomar-cli, run by a real Slurm on this machine.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "support/slurmCluster.h"
#include "support/testFiles.h"
#include "velomarRun.h"

namespace {
// The recognizer: keeps its environment's token and its command line, holds a lock for
// two seconds (a second task at the same time leaves a mark), writes its JSON beside the
// recording, and fails with exit code 3 for a name holding "fail".
const QByteArray kFakeRecognizer =
    "#!/bin/sh\n"
    "task=${SLURM_ARRAY_TASK_ID:-x}\n"
    "printf '%s\\n' \"${HF_TOKEN-unset}\" > \"$FAKE_DIR/env.$task\"\n"
    "tr '\\000' ' ' < /proc/$$/cmdline > \"$FAKE_DIR/cmdline.$task\"\n"
    "mkdir \"$FAKE_DIR/busy\" 2>/dev/null || touch \"$FAKE_DIR/overlap\"\n"
    "sleep 2\n"
    "rmdir \"$FAKE_DIR/busy\" 2>/dev/null\n"
    "file=$1; out=\n"
    "while [ $# -gt 0 ]; do [ \"$1\" = --output_dir ] && out=$2; shift; done\n"
    "case \"$file\" in *fail*) exit 3 ;; esac\n"
    "base=${file##*/}\n"
    "echo '{\"segments\": []}' > \"$out/${base%.*}.json\"\n";
}  // namespace

TEST(SlurmCluster, JobArrayComposedSubmittedAndFollowed) {
  SlurmCluster cluster;
  if (!cluster.skipped.isEmpty()) GTEST_SKIP() << cluster.skipped.toStdString();
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("bin"));
  QDir().mkpath(dir.filePath("fake"));
  const QString fake = testfiles::write(dir, "bin/whisperx", kFakeRecognizer);
  QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // In the order the script takes them, sorted as the window sorts.
  const QStringList recordings{dir.filePath("it's \"q\"/fail.wav"), dir.filePath("rec one/a b.wav"),
                               dir.filePath("rec one/c.wav")};
  for (const QString& r : recordings) {
    QDir().mkpath(QFileInfo(r).absolutePath());
    QFile f(r);
    f.open(QIODevice::WriteOnly);
  }
  QDir().mkpath(dir.filePath("jobs"));
  const QString script = dir.filePath("jobs/run.sh");

  std::map<QString, std::optional<QString>> env{
      {"SLURM_CONF", cluster.conf},
      {"PATH", dir.filePath("bin") + ":" + qEnvironmentVariable("PATH")},
      {"FAKE_DIR", dir.filePath("fake")},
      {"HF_TOKEN", "hf_cluster77"}};
  CliRun r = runCli(QStringList{"compose", "--script-type", "slurm", "--max-parallel", "1", "--diarize",
                                "--time", "10", "--output", script} +
                        recordings,
                    env);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_FALSE(testfiles::readAll(script).contains("hf_cluster77"));
  EXPECT_TRUE(testfiles::readAll(script).contains("#SBATCH --array=0-2%1\n"));

  r = runCli({"submit", script}, env);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QString job = QString::fromUtf8(r.out).trimmed();
  ASSERT_FALSE(job.isEmpty());

  const QDeadlineTimer deadline(120000);
  do {
    QThread::msleep(1000);
    r = runCli({"status", job, script}, env);
  } while (r.code == 3 && !deadline.hasExpired());
  EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString()
                       << cluster.log("slurmctld.log").right(2000).data();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], "failed (exit 3)\t" + recordings[0]);
  EXPECT_TRUE(lines[1].startsWith("done (00:00:0")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith("\t" + recordings[1]));
  EXPECT_TRUE(lines[2].startsWith("done (")) << lines[2].toStdString();
  EXPECT_EQ(lines[3], "Finished: 2 done, 1 failed");

  EXPECT_TRUE(QFile::exists(dir.filePath("rec one/a b.json")));
  EXPECT_TRUE(QFile::exists(dir.filePath("rec one/c.json")));
  const QString summary = QString::fromUtf8(testfiles::readAll(dir.filePath("jobs/Whisper_Results.txt")));
  EXPECT_TRUE(summary.endsWith("Finished: 2 done, 1 failed\n")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("Duration : Failed (exit 3)\n")) << summary.toStdString();
  for (const char* task : {"0", "1", "2"}) {
    EXPECT_EQ(testfiles::readAll(dir.filePath(QString("fake/env.") + task)), "hf_cluster77\n") << task;
    const QByteArray cmdline = testfiles::readAll(dir.filePath(QString("fake/cmdline.") + task));
    EXPECT_TRUE(cmdline.contains("--diarize")) << cmdline.data();
    EXPECT_FALSE(cmdline.contains("hf_cluster77")) << cmdline.data();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("fake/overlap"))) << "two tasks ran at once despite %1";
}

// What sbatch refuses is shown with Slurm's own words; nothing is submitted.
TEST(SlurmCluster, RefusedJobShowsSlurmsMessage) {
  SlurmCluster cluster;
  if (!cluster.skipped.isEmpty()) GTEST_SKIP() << cluster.skipped.toStdString();
  QTemporaryDir dir;
  const QString script = dir.filePath("run.sh");
  const std::map<QString, std::optional<QString>> env{{"SLURM_CONF", cluster.conf}};
  CliRun r = runCli({"compose", "--script-type", "slurm", "--partition", "nosuchpart", dir.filePath("a.wav"),
                     "--output", script},
                    env);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  r = runCli({"submit", script}, env);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("sbatch refused the job")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("invalid partition") || r.err.contains("Invalid partition"))
      << r.err.toStdString();
  EXPECT_EQ(r.out, "");
}

namespace {
// A recognizer that is only found through the PATH the environment set-up gives, and that
// takes `seconds` per file.
QByteArray slowRecognizer(int seconds) {
  return "#!/bin/sh\n"
         "file=$1; out=\n"
         "while [ $# -gt 0 ]; do [ \"$1\" = --output_dir ] && out=$2; shift; done\n"
         "sleep " +
         QByteArray::number(seconds) +
         "\n"
         "base=${file##*/}\n"
         "echo '{\"word_segments\": []}' > \"$out/${base%.*}.json\"\n";
}

struct ClusterJob {
  QTemporaryDir dir;
  QString script;
  QStringList recordings;
  std::map<QString, std::optional<QString>> env;

  // The recognizer sits in a folder the submitting environment does not name: only the
  // set-up line finds it, as on a site whose jobs start without the login's environment.
  ClusterJob(const SlurmCluster& cluster, int seconds, int count) {
    QDir().mkpath(dir.filePath("tools/bin"));
    const QString fake = testfiles::write(dir, "tools/bin/whisperx", slowRecognizer(seconds));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int i = 0; i < count; ++i) {
      recordings << dir.filePath(QString("rec/take %1.wav").arg(i));
      QDir().mkpath(dir.filePath("rec"));
      QFile f(recordings.last());
      f.open(QIODevice::WriteOnly);
    }
    script = dir.filePath("run.sh");
    env = {{"SLURM_CONF", cluster.conf}};
  }
  CliRun compose(const QStringList& more = {}) {
    return runCli(QStringList{"compose", "--script-type", "slurm", "--max-parallel", "1", "--setup",
                              "PATH=\"" + dir.filePath("tools/bin") + ":$PATH\"", "--output", script} +
                      more + recordings,
                  env);
  }
  // Submits the composed script; false when sbatch took it not.
  bool submit() {
    const CliRun r = runCli({"submit", script}, env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    job = QString::fromUtf8(r.out).trimmed();
    return r.code == 0;
  }
  CliRun statusUntilEnded() {
    CliRun r;
    const QDeadlineTimer deadline(120000);
    do {
      QThread::msleep(1000);
      r = runCli({"status", job, script}, env);
    } while (r.code == 3 && !deadline.hasExpired());
    return r;
  }
  QString job;
};
}  // namespace

// The set-up line finds the recognizer; the last task writes the results file, nobody
// having asked for the status.
TEST(SlurmCluster, SetupRunsFirstAndTheLastTaskWritesTheSummary) {
  SlurmCluster cluster;
  if (!cluster.skipped.isEmpty()) GTEST_SKIP() << cluster.skipped.toStdString();
  ClusterJob j(cluster, 0, 2);
  CliRun r = j.compose();
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  ASSERT_TRUE(j.submit());
  const QString summary = j.dir.filePath("Whisper_Results.txt");
  const QDeadlineTimer deadline(120000);
  while (!QFile::exists(summary) && !deadline.hasExpired()) QThread::msleep(500);
  const QString text = QString::fromUtf8(testfiles::readAll(summary));
  EXPECT_TRUE(text.startsWith("Time results of Slurm job " + j.job + "\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("Finished: 2 done, 0 failed\n"))
      << text.toStdString() << testfiles::readAll(j.dir.filePath("logs/velomar-" + j.job + "_0.err")).data();
  EXPECT_TRUE(QFile::exists(j.dir.filePath("rec/take 0.json")));

  // A job id neither the queue nor logs/ knows changes nothing.
  const QByteArray before = testfiles::readAll(summary);
  r = runCli({"status", "99999", j.script}, j.env);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("Slurm job 99999 is unknown")) << r.err.toStdString();
  EXPECT_EQ(testfiles::readAll(summary), before);
}

// A cancelled job says so, for the task that was running and for those that never ran.
TEST(SlurmCluster, CancelledJobIsReportedCancelled) {
  SlurmCluster cluster;
  if (!cluster.skipped.isEmpty()) GTEST_SKIP() << cluster.skipped.toStdString();
  ClusterJob j(cluster, 60, 3);
  CliRun r = j.compose();
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  ASSERT_TRUE(j.submit());
  const QDeadlineTimer started(60000);
  do {
    QThread::msleep(500);
    r = runCli({"status", j.job, j.script}, j.env);
  } while (!r.out.contains("running") && !started.hasExpired());
  ASSERT_TRUE(r.out.contains("running")) << r.out.toStdString();
  r = runCli({"cancel", j.job, j.script}, j.env);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  r = j.statusUntilEnded();
  EXPECT_EQ(r.code, 1);
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i], "cancelled\t" + j.recordings[i]);
  EXPECT_EQ(lines[3], "Finished: 0 done, 3 failed");
  const QString summary = QString::fromUtf8(testfiles::readAll(j.dir.filePath("Whisper_Results.txt")));
  EXPECT_EQ(summary.count("Duration : Cancelled\n"), 3) << summary.toStdString();
}
