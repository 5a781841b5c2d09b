// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "generator/runResults.h"

// The results file as sh and cmd write it (cmd with a blank before the line end and CR LF),
// read while the run writes it.
TEST(RunResults, ReportsCountOnceTheirDurationIsThere) {
  const QString sh =
      "Time results of WhisperX\n"
      "AV-file  : \"/r/it's \"\"odd\"\".wav\"\nDuration : 00:01:30\nStart    : 10:00:00\n"
      "Finish   : 10:01:30\n         ---------------\nDuration : 00:01:30\n"
      "-----------------------------------------------\n"
      "AV-file  : \"/r/b.wav\"\nDuration : Failed (exit 3)\n";
  const QString cmd = QString(sh).replace("\n", " \r\n");
  for (const QString& text : {sh, cmd}) {
    RunResults r = readRunResults(text);
    ASSERT_EQ(r.outcomes.size(), 2);
    EXPECT_EQ(r.outcomes.value(R"(/r/it's "odd".wav)").text, "00:01:30");
    EXPECT_FALSE(r.outcomes.value(R"(/r/it's "odd".wav)").failed);
    EXPECT_TRUE(r.outcomes.value("/r/b.wav").failed);
    EXPECT_FALSE(r.finished);

    // A report whose duration is not written yet is not an outcome.
    r = readRunResults(text + "AV-file  : \"/r/c.wav\"\n");
    EXPECT_FALSE(r.outcomes.contains("/r/c.wav"));
    r = readRunResults(text + "Finished: 1 done, 1 failed\n");
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.failed, 1);
  }
}

TEST(RunResults, ProgressOfTheFilesInRunOrder) {
  const QStringList files{"/r/a.wav", "/r/b.wav", "C:\\rec\\c.wav"};
  RunResults r;
  r.outcomes.insert("/r/a.wav", {false, "00:00:05"});
  RunProgress p = runProgress(files, r, true);
  EXPECT_EQ(p.texts, (QStringList{"done (00:00:05)", "running", "waiting"}));
  EXPECT_EQ(p.status, "Running 2 of 3: b.wav");

  r.outcomes.insert("/r/b.wav", {true, "Failed (exit 2)"});
  p = runProgress(files, r, true);
  EXPECT_EQ(p.status, "Running 3 of 3: c.wav");

  // Stopped before the last file: it was never run.
  p = runProgress(files, r, false);
  EXPECT_EQ(p.texts, (QStringList{"done (00:00:05)", "failed (exit 2)", "not run"}));
  EXPECT_EQ(p.status, "The run stopped after 2 of 3 files (1 done, 1 failed): see Show log");

  r.outcomes.insert("C:\\rec\\c.wav", {false, "00:00:01"});
  r.finished = true;
  r.done = 2;
  r.failed = 1;
  p = runProgress(files, r, false);
  EXPECT_EQ(p.status, "Finished: 2 done, 1 failed (b.wav)");
}
