#pragma once
// FTP peers for the client's tests, on 127.0.0.1 with ports chosen at run time:
// Debian's pyftpdlib and a small scripted hostile server, each a python3 process.
#include "platform/testsupport/spawned_process.h"
#include "platform/testsupport/test_paths.h"

#include <QStringList>

#include <memory>
#include <stdexcept>

class FtpPeer {
public:
    // `script` is a file of publish/tests/core/ftp_peers/.
    // Not QProcess: the FTP worker's tests run under ThreadSanitizer too (see SpawnedProcess).
    FtpPeer(const QString& script, const QStringList& args)
        : process_(std::make_unique<SpawnedProcess>(
              QStringLiteral("/usr/bin/python3"),
              QStringList{source_dir() + "/publish/tests/core/ftp_peers/" + script} + args)) {
        port_ = process_->read_line(20000).trimmed().toInt();
        if (port_ <= 0) throw std::runtime_error("the FTP peer gave no port");
    }
    int port() const { return port_; }

private:
    std::unique_ptr<SpawnedProcess> process_;  // killed and waited for at the end
    int port_ = 0;
};

// pyftpdlib serving `root` to the user "kal" with the password "p|ss wörd".
class PyFtpd : public FtpPeer {
public:
    static inline const QString kUser = QStringLiteral("kal");
    static inline const QString kPassword = QStringLiteral("p|ss w\u00f6rd");
    explicit PyFtpd(const QString& root, const QString& home = {})
        : FtpPeer(QStringLiteral("pyftpd_server.py"),
                  home.isEmpty() ? QStringList{root, kUser, kPassword} : QStringList{root, kUser, kPassword, home}) {}
};
