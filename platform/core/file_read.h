#pragma once
#include <QByteArray>
#include <QString>

// The whole content of a file. Throws FileError, naming the file and the system's reason,
// when it cannot be opened or read to its end.
QByteArray read_file_bytes(const QString& path);
