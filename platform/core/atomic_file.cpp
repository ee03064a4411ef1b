/*
 * Puts new content in a temporary in the target's own folder and renames it over the target, so
 * the old content stays in place until the rename. write_file_atomic leaves the temporary and the
 * rename to QSaveFile, while StagedFile works on a raw descriptor under a name derived from the
 * target's. StagedFileSet writes and closes several staged files first and renames them only in
 * its commit. Write failures come out as FileError with the text of the errno.
 */
#include "platform/core/atomic_file.h"

#include "platform/core/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString system_reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Every byte, or the errno of the write that failed: a short write (a full disk) has no
// reason of its own, the next write gives it. QFileDevice reports that case as "Unknown error".
int write_fully(int fd, const char* data, qsizetype size) {
    // A write may take only part of the data: if 4096 of 10000 bytes are accepted, the next turn
    // offers the other 5904.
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
    // A failure throws here, before commit(), so the target keeps its old content.
    write_saved(f, bytes, path);
    if (!f.commit())
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, f.errorString()));
}

QString StagedFile::temporary_path(const QString& path) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // The limit counts bytes of the encoded name, not characters. pathconf gives -1 on failure or
    // when there is no limit, hence the fallback.
    long most = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
    if (most <= 0) most = NAME_MAX;
    const QByteArray plain = '.' + name + ".tmp";
    if (plain.size() <= most) return info.dir().filePath(QFile::decodeName(plain));
    const QByteArray rest = '~' + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(16) + ".tmp";
    // With a limit of 255, names up to 250 bytes take the plain form. For a 252-byte name, rest is
    // 21 bytes and keep is 255 - 1 - 21 = 233, so the result is exactly 255 bytes, or a little
    // less when the cut moves back to the start of a character.
    qsizetype keep = std::clamp<qsizetype>(most - 1 - rest.size(), 0, name.size());
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // not inside a character
    return info.dir().filePath(QFile::decodeName('.' + name.left(keep) + rest));
}

StagedFile::StagedFile(const QString& path) : path_(path), temporary_(temporary_path(path)) {
    const QByteArray name = QFile::encodeName(temporary_);
    ::unlink(name.constData());  // a leftover of a killed run, never followed if a link
    // O_EXCL makes the open fail if the name exists again after the unlink. When this throws, the
    // destructor does not run, and no temporary was created that would need removing.
    fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) fail(errno);
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(QFile::encodeName(temporary_).constData());
}

void StagedFile::fail(int err) {
    throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path_, system_reason(err)));
}

void StagedFile::write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

void StagedFile::write(const char* bytes, long long length) {
    while (length > 0) {
        const ssize_t n = ::write(fd_, bytes, static_cast<std::size_t>(length));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        bytes += n;
        length -= n;
    }
}

// pwrite does not move the descriptor's position, so a later write() still appends where the last
// one stopped.
void StagedFile::writeAt(long long offset, const QByteArray& bytes) {
    const char* p = bytes.constData();
    long long left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::pwrite(fd_, p, static_cast<std::size_t>(left), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        p += n;
        left -= n;
        offset += n;
    }
}

void StagedFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before the result is checked, so neither a second close() nor the destructor closes
    // the same number again, even after a failure.
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
}

void StagedFile::commit() {
    close();
    // If the rename fails, committed_ stays false and the destructor removes the temporary.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) fail(errno);
    committed_ = true;
}

void StagedFileSet::add(const QString& path, const QByteArray& bytes) {
    files_.push_back(std::make_unique<StagedFile>(path));
    // The file is already in the set when it is written, so if this throws, its temporary is
    // removed with the set.
    files_.back()->write(bytes);
    files_.back()->close();
}

void StagedFileSet::commit() {
    for (auto& f : files_) f->commit();
    files_.clear();
}
