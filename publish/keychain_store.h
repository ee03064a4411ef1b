#pragma once
#include "publish/core/site_book.h"

// FTP passwords in the user's Secret Service keyring (QtKeychain), never in a file:
// the insecure fallback stays off. Each call waits for the store's answer.
class KeychainStore : public CredentialStore {
public:
    std::optional<QString> read(const QString& server, const QString& user) override;
    bool write(const QString& server, const QString& user, const QString& password) override;
    // Why the last call failed, for the user; never holds the password.
    QString last_error() const { return last_error_; }

private:
    QString last_error_;
};
