#include "platform/core/atomic_file.h"

#include "platform/core/errors.h"

#include <QSaveFile>

void write_file_atomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(path, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, reason));
    }
    if (!f.commit())
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, f.errorString()));
}
