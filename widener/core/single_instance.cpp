/*
 * Lets one copy of a program through by trying, once and without waiting, to flock a file. The
 * constructor opens the file and takes the lock; the open descriptor then carries it until the
 * destructor.
 */
#include "widener/core/single_instance.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString SingleInstanceLock::lockPath(const QString& program_name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return QString();
    return folder + u'/' + program_name + QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& program_name) {
    const QString path = lockPath(program_name);
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor and holding
    // the lock on.
    if (!path.isEmpty())
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        std::fprintf(stderr, "%s: no lock file (%s); not checking for another copy\n",
                     qPrintable(program_name), std::strerror(errno));
        acquired_ = true;
        return;
    }
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    // Only another copy's lock stops the program; a file system without locks does not.
    acquired_ = rc == 0 || errno != EWOULDBLOCK;
}

SingleInstanceLock::~SingleInstanceLock() {
    // Closing drops the lock. The file stays: unlinking it could let two copies lock different
    // files of the same name.
    if (fd_ >= 0) ::close(fd_);
}
