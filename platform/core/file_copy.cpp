/*
 * Resolves paths to a comparable form and uses it to skip a copy of a file onto itself, before
 * reading the source whole into memory.
 */
#include "platform/core/file_copy.h"

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString canonical_path(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    // A missing file has no canonical path, so its folder is resolved and the name added back.
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dossier.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : dossier + u'/' + info.fileName();
}

void copie_fichier(const QString& source, const QString& destination) {
    if (source == destination || canonical_path(source) == canonical_path(destination)) return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(source, in.errorString()));
    const QByteArray bytes = in.readAll();
    // readAll returns what it got before an error; checking first keeps a partial copy from
    // replacing the destination.
    if (in.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source, in.errorString()));
    write_file_atomic(destination, bytes);
}
