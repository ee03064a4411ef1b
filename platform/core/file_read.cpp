/*
 * Reads a whole file into memory and turns a failed open or read into a FileError.
 */
#include "platform/core/file_read.h"

#include "platform/core/errors.h"

#include <QFile>

QByteArray read_file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll() returns what it got even when a read fails, so only error() tells a partial result
    // from a complete one.
    if (f.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(path, f.errorString()));
    return bytes;
}
