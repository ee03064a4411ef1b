#pragma once
#include <QString>

// One path for a file whether or not it exists, so that two spellings of one file (or a
// link to it) compare equal.
QString canonical_path(const QString& path);

// Copies a file: nothing when both paths name the same file (a copy onto itself would
// empty it), else the destination is replaced whole (atomically). Throws FileError.
void copie_fichier(const QString& source, const QString& destination);
