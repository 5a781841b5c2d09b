// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/credentialStore.h"
#include "support/keyringSession.h"

// The real QtKeychain store, on a private session bus with a fresh keyring in a
// throwaway home. The test runs itself again inside that session.
TEST(KeychainStore, RoundTripThroughTheSystemStore) {
  // True only in the copy of the test that runSelfInSession starts. That copy does the real work
  // and returns here; without the return it would go on to start a session of its own.
  if (keyring::inside()) {
    KeychainStore store(QStringLiteral("Velomar test"), 30000);
    const CredentialResult written = store.write("token", "hf_round trip é");
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    const CredentialResult read = store.read("token");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.value, "hf_round trip é");
    EXPECT_TRUE(store.remove("token").ok());
    // The deleted entry must read as NotFound, not Unavailable, and removing it a second time
    // still succeeds.
    EXPECT_EQ(store.read("token").status, CredentialResult::NotFound);
    EXPECT_TRUE(store.remove("token").ok());
    return;
  }
  // The name must stay equal to this test's suite and name, or the inner run would match no test.
  const keyring::Run run = keyring::runSelfInSession(QStringLiteral("KeychainStore.RoundTripThroughTheSystemStore"));
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  // Exit code 0 is not enough: GoogleTest also gives it when the filter matches nothing or the
  // test skips, and then reports 0 tests passed.
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}

// Without any Secret Service the store says so at once, and nothing lands in a file.
TEST(KeychainStore, NoStoreIsReportedNotFakedInAFile) {
  // Set only for the child started below, so the same test body serves as both parent and child.
  if (qEnvironmentVariable("VELOMAR_KEYRING_SESSION") == "none") {
    KeychainStore store(QStringLiteral("Velomar test"), 30000);
    const CredentialResult written = store.write("token", "hf_nowhere");
    EXPECT_EQ(written.status, CredentialResult::Unavailable);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_FALSE(written.error.contains("hf_nowhere"));
    EXPECT_EQ(store.read("token").status, CredentialResult::Unavailable);
    return;
  }
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "a machine without a credential store is played on Unix only";
#else
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With the XDG folders unset, files go by default below HOME, the folder searched at the end.
  for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(v);
  // Nothing creates this socket, so connecting to the bus fails.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
  env.insert("HOME", home.path());
  env.insert("VELOMAR_KEYRING_SESSION", "none");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(),
          {"--gtest_filter=KeychainStore.NoStoreIsReportedNotFakedInAFile"});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  QStringList left;
  // Hidden files and subfolders count as well, since settings and keyrings usually live in dot
  // folders.
  QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) left << it.next();
  EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
#endif
}
