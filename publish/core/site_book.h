#pragma once
#include "publish/core/site_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The platform's protected password store, keyed by server and user name.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The stored password, or none (not stored, or the store cannot be reached).
    virtual std::optional<QString> read(const QString& server, const QString& user) = 0;
    // True only once the store has confirmed that it holds the password.
    virtual bool write(const QString& server, const QString& user, const QString& password) = 0;
};

// The password of a site line: its own field (an earlier version's clear text, or a
// password the store has not confirmed yet), else the store's.
QString site_password(const SiteLine& site, CredentialStore* store);

// What writing the site list gives: the file's bytes (every password field empty,
// Windows-1252, CR LF) and the lines to keep in memory, where a password stays only
// when the store did not confirm it.
struct SitesWritten {
    QByteArray file;
    QStringList lines;
    bool store_failed = false;
};
SitesWritten write_sites(const QStringList& lines, CredentialStore* store);
