#pragma once
#include <QByteArray>
#include <QString>

// Replaces the file whole: the bytes go to a temporary file beside it, which is renamed
// over the target only once everything is written. Throws FileError with the system's
// reason; the old file is then left as it was.
void write_file_atomic(const QString& path, const QByteArray& bytes);
