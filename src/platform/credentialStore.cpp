// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/credentialStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {
// Makes the asynchronous keychain jobs look like plain calls: read, write and remove each set up a
// job, and run starts it, waits in a local event loop and translates the outcome into a
// CredentialResult. This struct carries the outcome from the job's finished signal to the waiting
// function. Other events of the thread are handled during the wait, so callers can be re-entered.
struct Answer {
  bool done = false;
  QKeychain::Error error = QKeychain::NoError;
  QString errorString;
  QString text;
};

// Runs the job and waits for it. A job that outlives the wait deletes itself when it
// finishes; the shared answer keeps its slot alive until then.
CredentialResult run(QKeychain::Job* job, int timeoutMs) {
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  job->setAutoDelete(true);
  // Without a usable keychain the job must fail rather than keep the secret in unencrypted
  // settings.
  job->setInsecureFallback(false);
  // Becomes null once run has returned, so a late job does not call quit on a destroyed loop.
  QPointer<QEventLoop> waiting(&loop);
  QObject::connect(job, &QKeychain::Job::finished, job, [answer, waiting](QKeychain::Job* j) {
    answer->done = true;
    answer->error = j->error();
    answer->errorString = j->errorString();
    if (auto* r = qobject_cast<QKeychain::ReadPasswordJob*>(j)) answer->text = r->textData();
    if (waiting) waiting->quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  job->start();
  // A job that finished within start has already called quit, which has no effect on a loop not
  // yet running; entering it then would wait out the full timeout.
  if (!answer->done) loop.exec();

  CredentialResult r;
  if (!answer->done) {
    r.status = CredentialResult::Unavailable;
    r.error = QCoreApplication::translate("CredentialStore", "the credential store did not answer");
  } else if (answer->error == QKeychain::NoError) {
    r.value = answer->text;
  } else if (answer->error == QKeychain::EntryNotFound) {
    r.status = CredentialResult::NotFound;
  } else {
    r.status = CredentialResult::Unavailable;
    r.error = answer->errorString.isEmpty() ? QCoreApplication::translate("CredentialStore", "no credential store") : answer->errorString;
  }
  return r;
}
}  // namespace

CredentialResult KeychainStore::read(const QString& key) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(key);
  return run(job, timeoutMs_);
}

CredentialResult KeychainStore::write(const QString& key, const QString& secret) {
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setKey(key);
  job->setTextData(secret);
  return run(job, timeoutMs_);
}

CredentialResult KeychainStore::remove(const QString& key) {
  auto* job = new QKeychain::DeletePasswordJob(service_);
  job->setKey(key);
  CredentialResult r = run(job, timeoutMs_);
  // Removing a key that does not exist counts as success, since the wanted state is already there.
  if (r.status == CredentialResult::NotFound) r.status = CredentialResult::Ok;
  return r;
}
