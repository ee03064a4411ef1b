#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files written as lists of lines are Windows-1252, each line ended by CR LF.

// Windows-1252 bytes for a text; a character the code page cannot hold becomes '?'.
QByteArray encode_cp1252(const QString& text);
QString decode_cp1252(const QByteArray& bytes);

// Splits on CR LF, LF or CR. A final line ending does not make an extra empty line.
QStringList split_lines(const QString& text);

// The lines joined, each (the last one too) followed by CR LF, in Windows-1252.
QByteArray join_lines_cp1252(const QStringList& lines);

// Reads a Windows-1252 text file as lines. Throws FileError when it cannot be read.
QStringList read_lines(const QString& path);
// Reads a UTF-8 text file as lines. Throws FileError when it cannot be read.
QStringList read_lines_utf8(const QString& path);

// Writes the lines as Windows-1252 with CR LF, replacing the file atomically.
// Throws FileError (the old file is left whole) when it cannot be written.
void write_lines(const QString& path, const QStringList& lines);
