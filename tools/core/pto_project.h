#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the reader takes from a stitcher's project file (".pto").
struct PtoProject {
    QStringList lines;              // the file's text, line for line
    std::optional<int> extent;      // degrees, 1 to 360, when the panorama line gives them
    QString out_of_range;           // "v" and its number when that number is no extent (v0, v1000)
};

// Reads a project file's bytes: the first line that does not begin with "#" (an empty line
// counts), its first lower-case "v", and the number right after it (digits with an optional
// fraction, truncated), an extent when it is 1 to 360. A UTF-8 byte-order mark and CR LF
// endings are accepted; text that is not UTF-8 is read as Windows-1252.
PtoProject read_pto(const QByteArray& bytes);
