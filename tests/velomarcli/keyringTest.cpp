// SPDX-License-Identifier: GPL-3.0-or-later
// The token the window keeps in the credential store, given by velomar-cli run to the
// script's environment: run on a private session bus with a fresh keyring in a throwaway
// home.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "generator/settingsFile.h"
#include "platform/credentialStore.h"
#include "support/keyringSession.h"
#include "support/testFiles.h"
#include "velomarRun.h"

namespace {
void tokenFromTheStoreInsideTheSession() {
  QTemporaryDir dir;
  const QString script = testfiles::write(dir, "run.sh", "echo \"${HF_TOKEN-unset}\"\n");
  const std::map<QString, std::optional<QString>> bus{
      {"DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")}};
  // The entry the window's "Save settings" writes.
  KeychainStore store(QString::fromLatin1(kTokenService), 30000);
  ASSERT_TRUE(store.write(QLatin1String(kTokenKey), "hf_fromStore7").ok());

  CliRun r = runCli({"run", script}, bus);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "hf_fromStore7\n");

  std::map<QString, std::optional<QString>> withEnv = bus;
  withEnv["HF_TOKEN"] = "hf_fromEnv8";
  r = runCli({"run", script}, withEnv);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "hf_fromEnv8\n");

  ASSERT_TRUE(store.remove(QLatin1String(kTokenKey)).ok());
  r = runCli({"run", script}, bus);
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "unset\n");
}
}  // namespace

TEST(VelomarCliKeyring, TokenFromTheWindowsStoreEntry) {
  if (keyring::inside()) return tokenFromTheStoreInsideTheSession();
  const keyring::Run run = keyring::runSelfInSession(QStringLiteral("VelomarCliKeyring.*"));
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}
