// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// The user's credential store (Windows Credential Manager, macOS Keychain, Secret
// Service). Secrets go nowhere else: no file, no log.
struct CredentialResult {
  enum Status { Ok, NotFound, Unavailable };
  Status status = Ok;
  QString value;  // the secret, for a read that found one
  QString error;  // why the store did not answer; never holds the secret
  bool ok() const { return status == Ok; }
};

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  virtual CredentialResult read(const QString& key) = 0;
  virtual CredentialResult write(const QString& key, const QString& secret) = 0;
  // Removing an entry that does not exist is not a failure.
  virtual CredentialResult remove(const QString& key) = 0;
};

// QtKeychain under one service name. Waits for the store's answer (at most timeoutMs)
// while the event loop runs; never falls back to a plain-text file.
class KeychainStore : public ICredentialStore {
 public:
  explicit KeychainStore(QString service, int timeoutMs = 60000)
      : service_(std::move(service)), timeoutMs_(timeoutMs) {}
  CredentialResult read(const QString& key) override;
  CredentialResult write(const QString& key, const QString& secret) override;
  CredentialResult remove(const QString& key) override;

 private:
  QString service_;
  int timeoutMs_;
};
