// SPDX-License-Identifier: GPL-3.0-or-later
// The window follows a real run of its script: a fake recognizer on PATH that waits for a
// go-ahead per file, run by /bin/sh through the real launcher.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

#include "fakes.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "velomar/velomarWindow.h"
#include "windowDriver.h"

#ifndef Q_OS_WIN
namespace {
// The real launcher for the script; the programs it would start are only noted.
// Without a terminal: the run's output goes to its log only.
class NotingLauncher : public ScriptLauncher {
 public:
  NotingLauncher() : ScriptLauncher(ShLauncher(QStringLiteral("/bin/sh"), {})) {}
  QList<QStringList> started;
  QString startProgram(const QString& program, const QStringList& arguments) override {
    started << (QStringList{program} + arguments);
    return {};
  }
};

class FollowedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("Velomar");
    // Waits until go.NAME exists, then fails for a name holding "fail".
    const QString fake = testfiles::write(bin, "whisperx",
                                          "#!/bin/sh\nname=${1##*/}\n"
                                          "while [ ! -e \"$GATE_DIR/go.$name\" ]; do sleep 0.05; done\n"
                                          "case \"$name\" in *fail*) exit 3 ;; esac\n"
                                          "echo '{\"word_segments\": []}' > \"${1%.*}.json\"\nexit 0\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The corrector Velomar starts: found on PATH, not beside the test.
    const QString corrector = testfiles::write(bin, "trelisso", "#!/bin/sh\n");
    QFile::setPermissions(corrector, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldPath = qgetenv("PATH");
    qputenv("PATH", (bin.path() + ":" + oldPath).toLocal8Bit());
    qputenv("GATE_DIR", dir.path().toLocal8Bit());
    w = std::make_unique<VelomarWindow>(dialogs, store, launcher, dir.filePath("Velomar"));
  }
  void TearDown() override {
    w.reset();
    qputenv("PATH", oldPath);
    qunsetenv("GATE_DIR");
  }

  template <class T>
  T* the(const char* name) const {
    return control<T>(*w, name);
  }
  QStringList processed() const { return processedColumn(*w); }
  QString runStatus() const { return the<QLabel>("laRunStatus")->text(); }
  void letRun(const char* name) { testfiles::write(dir, QString("go.") + name, ""); }

  QByteArray oldPath;
  QTemporaryDir dir, bin;
  FakeDialogs dialogs;
  FakeCredentialStore store;
  NotingLauncher launcher;
  std::unique_ptr<VelomarWindow> w;
};
}  // namespace

TEST_F(FollowedRun, ProcessedColumnFollowsTheRunOfThreeFiles) {
  dialogs.fileLists.push_back({dir.filePath("a.wav"), dir.filePath("b fail.wav"), dir.filePath("c.wav")});
  the<QAction>("miOpen")->trigger();
  auto* type = the<QComboBox>("pbScriptType");
  type->setCurrentIndex(type->findData(int(ScriptType::Sh)));
  the<QAbstractButton>("btWrite")->click();
  dialogs.files.push_back(dir.filePath("run.sh"));
  the<QAction>("miSave")->trigger();
  the<QAction>("miExecute")->trigger();

  ASSERT_TRUE(waitUntil([&] {
    return processed() == QStringList{"running", "waiting", "waiting"};
  })) << processed().join('|').toStdString();
  EXPECT_EQ(runStatus(), "Running 1 of 3: a.wav");
  // While the run lasts, Execute is refused and closing asks first.
  EXPECT_FALSE(the<QAction>("miExecute")->isEnabled());
  w->miExecuteClick();
  EXPECT_EQ(the<QLabel>("Label11")->text(), "A run is still going on; Execute again when it has ended");
  dialogs.answers = {false};
  EXPECT_FALSE(w->close());
  ASSERT_FALSE(dialogs.asked.isEmpty());
  EXPECT_TRUE(dialogs.asked.last().contains("A run is still going on (Running 1 of 3: a.wav)"))
      << dialogs.asked.last().toStdString();

  letRun("a.wav");
  ASSERT_TRUE(waitUntil([&] { return runStatus() == "Running 2 of 3: b fail.wav"; }))
      << runStatus().toStdString();
  EXPECT_TRUE(QRegularExpression(R"(^done \(\d\d:\d\d:\d\d\)$)").match(processed().at(0)).hasMatch())
      << processed().at(0).toStdString();
  EXPECT_EQ(processed().mid(1), (QStringList{"running", "waiting"}));

  letRun("b fail.wav");
  letRun("c.wav");
  ASSERT_TRUE(waitUntil([&] { return the<QAction>("miExecute")->isEnabled(); })) << runStatus().toStdString();
  EXPECT_EQ(runStatus(), "Finished: 2 done, 1 failed (b fail.wav)");
  EXPECT_EQ(processed().at(1), "failed (exit 3)");
  EXPECT_TRUE(processed().at(2).startsWith("done (")) << processed().at(2).toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("run.sh.running")));

  // The run's output, as the log keeps it.
  ASSERT_TRUE(the<QAbstractButton>("btShowLog")->isEnabled());
  the<QAbstractButton>("btShowLog")->click();
  const auto* log = w->findChild<QPlainTextEdit*>("meRunLog");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->toPlainText().contains("Finished: 2 done, 1 failed")) << log->toPlainText().toStdString();

  // A finished recording opens in the corrector, its JSON as the one argument.
  auto* grid = the<QTableWidget>("sgFiles");
  auto* open = the<QAbstractButton>("btOpenInCorrector");
  grid->setCurrentCell(1, FileList::ColFilename);
  EXPECT_FALSE(open->isEnabled()) << "a failed recording has no result to open";
  grid->setCurrentCell(0, FileList::ColFilename);
  ASSERT_TRUE(open->isEnabled());
  open->click();
  ASSERT_EQ(launcher.started.size(), 1);
  EXPECT_EQ(launcher.started[0], (QStringList{bin.filePath("trelisso"), dir.filePath("a.json")}));
  EXPECT_EQ(the<QLabel>("Label11")->text(), "Opened in Trelisso: \"" + dir.filePath("a.json") + "\"");
  // A double-click on the Processed cell does the same; a result that is gone is said.
  QFile::remove(dir.filePath("c.json"));
  emit grid->cellDoubleClicked(2, FileList::ColProcessed);
  EXPECT_EQ(launcher.started.size(), 1);
  EXPECT_TRUE(the<QLabel>("Label11")->text().startsWith("No JSON result beside \"" + dir.filePath("c.wav")))
      << the<QLabel>("Label11")->text().toStdString();
  EXPECT_TRUE(w->close());
}
#endif
