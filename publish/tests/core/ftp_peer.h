#pragma once
// FTP peers for the client's tests, on 127.0.0.1 with ports chosen at run time:
// Debian's pyftpdlib and a small scripted hostile server, each a python3 process.
#include "platform/testsupport/test_paths.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <stdexcept>

class FtpPeer {
public:
    // `script` is a file of publish/tests/core/ftp_peers/.
    FtpPeer(const QString& script, const QStringList& args) : process_(std::make_unique<QProcess>()) {
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_->start(QStringLiteral("/usr/bin/python3"),
                        QStringList{source_dir() + "/publish/tests/core/ftp_peers/" + script} + args);
        if (!process_->waitForStarted(10000)) throw std::runtime_error("python3 did not start");
        for (int i = 0; i < 200 && !process_->canReadLine(); ++i) process_->waitForReadyRead(100);
        port_ = process_->readLine().trimmed().toInt();
        if (port_ <= 0) throw std::runtime_error("the FTP peer gave no port");
    }
    ~FtpPeer() {
        process_->kill();
        process_->waitForFinished(5000);
    }
    int port() const { return port_; }

private:
    std::unique_ptr<QProcess> process_;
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
