/*
 * Reads and writes FTP passwords in the keyring, making QtKeychain's asynchronous jobs look like
 * plain blocking calls. Each call builds its job on the stack, waits in run(), then turns the
 * job's error into a failed result and last_error_.
 */
#include "publish/keychain_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("kalvenna FTP");

QString key_of(const QString& server, const QString& user) { return user + u'@' + server; }

// Runs a job to its end; the keyring answers over D-Bus, so events are served meanwhile.
void run(QKeychain::Job& job, const QString& server, const QString& user) {
    // The job lives on the caller's stack and is still read after finishing, so it must not delete
    // itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key_of(server, user));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

}  // namespace

std::optional<QString> KeychainStore::read(const QString& server, const QString& user) {
    QKeychain::ReadPasswordJob job(kService);
    run(job, server, user);
    // A password that was never stored also counts as an error here.
    if (job.error() != QKeychain::NoError) {
        last_error_ = job.errorString();
        return std::nullopt;
    }
    return job.textData();
}

bool KeychainStore::write(const QString& server, const QString& user, const QString& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(password);
    run(job, server, user);
    if (job.error() != QKeychain::NoError) {
        last_error_ = job.errorString();
        return false;
    }
    return true;
}
