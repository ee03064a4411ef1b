/*
 * Copies a file by reading it whole into memory and replacing the destination atomically, after
 * comparing canonical paths to skip a copy onto itself.
 */
#include "platform/core/file_copy.h"

#include "platform/core/atomic_file.h"
#include "platform/core/file_read.h"

#include <QDir>
#include <QFileInfo>

QString canonical_path(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    // The folder may exist when the file does not: if /a/link points to /b, /a/link/new.txt gives
    // /b/new.txt. Qt returns an empty string when the folder is missing too.
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dossier.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : dossier + u'/' + info.fileName();
}

void copie_fichier(const QString& source, const QString& destination) {
    if (source == destination || canonical_path(source) == canonical_path(destination)) return;
    // The source is read completely first, so an unreadable source leaves the destination
    // untouched.
    write_file_atomic(destination, read_file_bytes(source));
}
