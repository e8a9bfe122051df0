/*
 * Keeps the league-table password in the system keyring through QtKeychain jobs. Each call builds
 * a job under one fixed service and key with the file fallback turned off, connects its finished
 * signal to the caller's callback, and starts it. ResultOf folds the keyring's errors into Ok,
 * NotFound or Unreachable.
 */
#include "app/password_store.h"

#include <qt6keychain/keychain.h>

#include "app/logging.h"

namespace kestrix {

namespace {

const QString kService = QStringLiteral("Q9XJW Software Kestrix");
const QString kKey = QStringLiteral("League Table Password");

KeyringResult ResultOf(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError:
            return KeyringResult::Ok;
        case QKeychain::EntryNotFound:
            return KeyringResult::NotFound;
        default:
            break;
    }
    // The keyring's own words, which never hold the secret.
    qCDebug(lcKestrix).noquote() << "Keyring not reachable:" << job.errorString();
    return KeyringResult::Unreachable;
}

template <class Job>
Job* NewJob() {
    auto* job = new Job(kService);
    // With auto-delete the job frees itself after finishing, so nothing keeps or deletes the
    // pointer.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kKey);
    return job;
}

}  // namespace

void KeychainPasswordStore::Read(QObject* context, ReadDone done) {
    auto* job = NewJob<QKeychain::ReadPasswordJob>();
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         const auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
                         const KeyringResult result = ResultOf(*read);
                         // The password is passed only on Ok; on NotFound or Unreachable the
                         // callback gets an empty string.
                         done(result, result == KeyringResult::Ok ? read->textData() : QString());
                     });
    job->start();
}

void KeychainPasswordStore::Write(const QString& password, QObject* context, WriteDone done) {
    auto* job = NewJob<QKeychain::WritePasswordJob>();
    job->setTextData(password);
    QObject::connect(
        job, &QKeychain::Job::finished, context,
        [done = std::move(done)](QKeychain::Job* finished) { done(ResultOf(*finished)); });
    job->start();
}

}  // namespace kestrix
