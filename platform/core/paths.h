#pragma once
#include <QString>

// Paths use "/" everywhere. Where the system joins a path with "\", the separator is meant.

// a + "/" + b, with no doubled separator; a "\" in either part becomes "/".
QString join_path(const QString& a, const QString& b);
QString join_path(const QString& a, const QString& b, const QString& c);

// Every "\" as "/".
QString to_slashes(const QString& path);

// The part after the last separator ("/" or "\"), or the whole text.
QString file_name_part(const QString& path);

// The part up to and including the last separator, or empty.
QString folder_part(const QString& path);

// The file name's suffix in lower case, without the dot ("JPG" -> "jpg"), or empty.
QString suffix_lower(const QString& path);

// The folder of the running program, with a trailing "/". Tests may replace it.
QString program_folder();
void set_program_folder_for_tests(const QString& folder);

// The text of a file name before its first "." ("my.pano.jpg" -> "my"); empty without a ".".
QString name_base(const QString& file_name);

// The working folder's sub-folder of the panorama pictures, and its path in a folder.
inline const QString kPanoramaFolder = QStringLiteral("panorama");
QString panorama_folder(const QString& dossier);
