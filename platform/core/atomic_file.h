#pragma once
#include <QByteArray>
#include <QString>

class QSaveFile;

// Replaces the file whole: the bytes go to a temporary file beside it, which is renamed
// over the target only once everything is written. Throws FileError with the system's
// reason; the old file is then left as it was.
void write_file_atomic(const QString& path, const QByteArray& bytes);

// Writes every byte to an open QSaveFile straight to its descriptor (so nothing of the
// file's own buffer may be pending). Throws FileError naming `path` with the system's reason,
// and cancels the file.
void write_saved(QSaveFile& f, const QByteArray& bytes, const QString& path);
