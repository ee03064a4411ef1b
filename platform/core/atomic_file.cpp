#include "platform/core/atomic_file.h"

#include "platform/core/errors.h"

#include <QSaveFile>

void write_file_atomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered flush at
    // commit takes a partial write for success and would leave a cut file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(path, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, reason));
    }
    if (!f.commit())
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(path, f.errorString()));
}
