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
  const QStringList recordings{dir.filePath("rec one/a b.wav"), dir.filePath("it's \"q\"/fail.wav"),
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
  EXPECT_TRUE(lines[0].startsWith("done (00:00:0")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith("\t" + recordings[0]));
  EXPECT_EQ(lines[1], "failed (exit 3)\t" + recordings[1]);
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
