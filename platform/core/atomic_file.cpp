#include "platform/core/atomic_file.h"

#include "platform/core/errors.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
QString system_reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Every byte, or the errno of the write that failed: a short write (a full disk) has no
// reason of its own, the next write gives it. QFileDevice reports that case as "Unknown error".
int write_fully(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        data += n;
        size -= n;
    }
    return 0;
}
}  // namespace

void write_saved(QSaveFile& f, const QByteArray& bytes, const QString& path) {
    if (const int err = write_fully(f.handle(), bytes.constData(), bytes.size())) {
        f.cancelWriting();
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, system_reason(err)));
    }
}

void write_file_atomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // Written straight to its descriptor, so that a short write is seen here with its
    // reason: a buffered flush at commit takes it for success.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(path, f.errorString()));
    write_saved(f, bytes, path);
    if (!f.commit())
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, f.errorString()));
}
