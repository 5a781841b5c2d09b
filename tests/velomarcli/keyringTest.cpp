// The token the window keeps in the credential store, read by velomar-cli: run on a
// private session bus with a fresh keyring in a throwaway home.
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
  const QString script = dir.filePath("run.bat");
  const std::map<QString, std::optional<QString>> bus{
      {"DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")}};
  const QStringList args{"compose", "--script-type", "cmd", "--diarize", "a.wav", "--output", script};
  // The entry the window's "Save settings" writes.
  KeychainStore store(QString::fromLatin1(kTokenService), 30000);
  ASSERT_TRUE(store.write(QLatin1String(kTokenKey), "hf_fromStore7").ok());

  CliRun r = runCli(args, bus);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(testfiles::readAll(script).contains("--hf_token hf_fromStore7\r\n"));
  EXPECT_FALSE(r.out.contains("hf_fromStore7"));

  std::map<QString, std::optional<QString>> withEnv = bus;
  withEnv["HF_TOKEN"] = "hf_fromEnv8";
  r = runCli(args, withEnv);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(testfiles::readAll(script).contains("--hf_token hf_fromEnv8\r\n"));

  ASSERT_TRUE(store.remove(QLatin1String(kTokenKey)).ok());
  testfiles::write(dir, "run.bat", "old");
  r = runCli(args, bus);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("set HF_TOKEN, or save one")) << r.err.toStdString();
  EXPECT_EQ(testfiles::readAll(script), "old");
}
}  // namespace

TEST(VelomarCliKeyring, TokenFromTheWindowsStoreEntry) {
  if (keyring::inside()) return tokenFromTheStoreInsideTheSession();
  const keyring::Run run = keyring::runSelfInSession(QStringLiteral("VelomarCliKeyring.*"));
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}
