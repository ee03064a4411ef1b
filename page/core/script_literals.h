#pragma once
#include <QString>
#include <optional>

// Values written into a page's script as literals, so that a received tour file can add
// no statement of its own.

// The text, trimmed, when it reads as a script number (sign, digits, at most one decimal
// point, optional exponent); nothing otherwise.
std::optional<QString> script_number(const QString& text);

// A double-quoted script string: quotes and backslashes get a backslash; line breaks,
// other control characters and "<" (which could close the script element) are escaped.
QString script_string(const QString& text);
