/*
 * Gives tests their folders, files and ports. TempFolder resolves relative names inside one
 * temporary folder, and write_script builds on its write. ProgramFolderCopy fills such a folder
 * from data/ and then makes it the program folder of the process, so a test can change program
 * files without touching the source tree.
 */
#include "platform/testsupport/test_paths.h"

#include "platform/core/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

QString source_dir() { return QStringLiteral(KAL_SOURCE_DIR); }
QString build_bin_dir() { return QStringLiteral(KAL_BIN_DIR); }

// Port 0 in the zeroed address makes the system choose a port; getsockname then reads back which
// one it was. The port is released on return, so another process can still take it.
int free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

TempFolder::TempFolder() : dir_(std::make_unique<QTemporaryDir>()) {
    if (!dir_->isValid()) throw std::runtime_error("no temporary folder");
}

QString TempFolder::path() const { return dir_->path(); }

QString TempFolder::file(const QString& relative) const { return dir_->path() + u'/' + relative; }

void TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A short write counts as a failure too, so a test never goes on with a truncated file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QString TempFolder::write_script(const QString& relative, const QByteArray& body) const {
    write(relative, "#!/bin/sh\n" + body);
    // Permissions can only be set once write has created the file.
    QFile(file(relative)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file(relative);
}

QByteArray TempFolder::read(const QString& relative) const {
    QFile f(file(relative));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

namespace {
void copy_tree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path below from is kept: from/a/b.txt becomes to/a/b.txt.
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + u'/' + rel;
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}
}  // namespace

ProgramFolderCopy::ProgramFolderCopy() {
    copy_tree(source_dir() + QStringLiteral("/data"), tmp_.path());
    set_program_folder_for_tests(tmp_.path());
}

// This body runs before tmp_ is destroyed, so the setting is replaced while the folder still
// exists.
ProgramFolderCopy::~ProgramFolderCopy() { set_program_folder_for_tests(QString()); }

QString ProgramFolderCopy::path() const { return tmp_.path() + u'/'; }
