// SPDX-License-Identifier: GPL-3.0-or-later
// The Hugging Face token goes to the credential store and into the environment of the run
// that needs it, and nowhere else: not into the settings file, the script or the script
// view, not into any status line or other text the window shows, not into the arguments
// of the process Velomar starts (which every user of the machine can read), and not into
// that process's log.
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
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "generator/settingsFile.h"
#include "platform/scriptLauncher.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "velomar/fakes.h"
#include "velomar/recognizerOptions.h"
#include "velomar/velomarWindow.h"

namespace {
const QString kToken = QStringLiteral("hf_TokenThatMustStayHidden0123456789");

class Token : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("Velomar");
    // The started "shell" records its arguments and environment instead of running the script.
    recorder = dir.filePath("record-start.sh");
    testfiles::write(dir, "record-start.sh",
                     ("#!/bin/sh\n{ printf 'argument: %s\\n' \"$0\" \"$@\"; env; } > '" + dir.filePath("started.txt") +
                      "'\n")
                         .toUtf8());
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    launcher = ScriptLauncher(ShLauncher(recorder, {}));  // no terminal: the run's output goes to a log
  }

  VelomarWindow& start() {
    w.reset();
    w = std::make_unique<VelomarWindow>(dialogs, store, launcher, dir.filePath("Velomar"));
    return *w;
  }
  QString settingsFile() const { return dir.filePath("Velomar/velomarsetting.xml"); }

  template <class T>
  T* the(const char* name) const {
    T* c = w->findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
  }

  // Every text the window shows or keeps as a line of status, except the token field.
  QStringList shownTexts() const {
    QStringList t{w->windowTitle(), w->statusBar()->currentMessage()};
    for (const QLabel* l : w->findChildren<QLabel*>()) t << l->text() << l->toolTip();
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->objectName() != QLatin1String("edHFtoken")) t << e->text();
    for (const QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>()) t << e->toPlainText();
    for (const QComboBox* c : w->findChildren<QComboBox*>()) t << c->currentText();
    return t;
  }
  void expectHiddenEverywhere(const char* when) const {
    SCOPED_TRACE(when);
    for (const QString& t : shownTexts()) EXPECT_FALSE(t.contains(kToken)) << t.toStdString();
    EXPECT_FALSE(testfiles::readAll(settingsFile()).contains(kToken.toUtf8())) << "in the settings file";
  }

  QTemporaryDir dir;
  FakeDialogs dialogs;
  FakeCredentialStore store;
  ScriptLauncher launcher;
  QString recorder;
  std::unique_ptr<VelomarWindow> w;
};
}  // namespace

TEST_F(Token, TypedTokenReachesTheStoreAndTheScriptOnly) {
  start();
  the<QAbstractButton>("cbDiarization")->click();
  the<QLineEdit>("edHFtoken")->setText(kToken);
  the<QAbstractButton>("btSaveSettings")->click();
  EXPECT_EQ(store.entries[kTokenKey], kToken);
  expectHiddenEverywhere("after Save settings");

  start();  // the next run takes it from the store
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->text(), kToken);
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->echoMode(), QLineEdit::Password);
  expectHiddenEverywhere("after a new start");

  // A box ticked by the file still waits for the user; one click may only untick it.
  for (int i = 0; i < 2 && !w->findChild<RecognizerOptions*>()->diarization(); ++i) the<QAbstractButton>("cbDiarization")->click();
  dialogs.fileLists.push_back({dir.filePath("rec/talk.wav")});
  the<QAction>("miOpen")->trigger();
  auto* type = the<QComboBox>("pbScriptType");
  type->setCurrentIndex(type->findData(int(ScriptType::Sh)));
  the<QAbstractButton>("btWrite")->click();
  ASSERT_TRUE(the<QPlainTextEdit>("meWhisper")->toPlainText().contains(" --diarize"));
  const QString script = dir.filePath("run.sh");
  dialogs.files = {script};
  the<QAction>("miSave")->trigger();
  ASSERT_TRUE(QFile::exists(script));
  EXPECT_FALSE(testfiles::readAll(script).contains(kToken.toUtf8())) << "in the script";
  expectHiddenEverywhere("after saving the script");

  the<QAction>("miExecute")->trigger();
  const QString started = dir.filePath("started.txt");
  QDeadlineTimer deadline(30000);
  while (!QFile::exists(started) && !deadline.hasExpired()) QThread::msleep(20);
  QThread::msleep(200);  // the recorder writes its file in one go; let it finish
  const QByteArray vastgelegd = testfiles::readAll(started);
  ASSERT_TRUE(vastgelegd.contains(("argument: " + script).toUtf8())) << vastgelegd.toStdString();
  for (const QByteArray& line : vastgelegd.split('\n')) {
    if (line.startsWith("argument: ")) {
      EXPECT_FALSE(line.contains(kToken.toUtf8())) << "in the started process's arguments";
    }
  }
  EXPECT_TRUE(vastgelegd.contains(("\nHF_TOKEN=" + kToken + "\n").toUtf8()))
      << "the run gets it in its environment";
  EXPECT_FALSE(testfiles::readAll(script + ".log").contains(kToken.toUtf8())) << "in the run's log";
  expectHiddenEverywhere("after starting the script");
}

TEST_F(Token, WithoutAStoreTheTokenIsKeptForThisRunOnly) {
  store.available = false;
  start();
  the<QAbstractButton>("cbDiarization")->click();
  the<QLineEdit>("edHFtoken")->setText(kToken);
  the<QAbstractButton>("btSaveSettings")->click();
  expectHiddenEverywhere("after Save settings without a store");
  start();
  EXPECT_TRUE(the<QLineEdit>("edHFtoken")->text().isEmpty());
}

TEST_F(Token, TokenFoundInAnOldSettingsFileLeavesIt) {
  QDir().mkpath(dir.filePath("Velomar"));
  testfiles::write(dir, "Velomar/velomarsetting.xml",
                   ("<?xml version=\"1.0\"?><waarden aangepast=\"x\"><hftoken>" + kToken + "</hftoken></waarden>")
                       .toUtf8());
  start();
  EXPECT_EQ(the<QLineEdit>("edHFtoken")->text(), kToken);
  for (const QString& t : shownTexts()) EXPECT_FALSE(t.contains(kToken)) << t.toStdString();
  the<QAbstractButton>("btSaveSettings")->click();
  EXPECT_EQ(store.entries[kTokenKey], kToken);
  expectHiddenEverywhere("after Save settings");
}
