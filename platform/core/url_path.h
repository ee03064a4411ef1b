#pragma once
#include <QString>

// File names as a web address names them, so that a browser or the viewer finds the file
// whatever characters its name holds.

// One segment: UTF-8, every byte but the unreserved characters (A-Z a-z 0-9 - . _ ~)
// percent-encoded, "/" too.
QString url_segment(const QString& text);

// A relative path: each segment as url_segment, "/" kept between segments; a "\" is the
// separator, as in every path of the system.
QString url_path(const QString& path);
