#pragma once
#include <QChar>
#include <QString>
#include <optional>

// Values written into script statements run in an embedded page.

// The text as a script number when it reads as one in the C locale (sign, digits, at most
// one decimal point, optional exponent); nothing otherwise, so the caller sends nothing.
// Redundant leading zeros are dropped: a script would read "010" as octal.
std::optional<QString> script_number(const QString& text);

// The text as a quoted script string: a backslash before every backslash and every
// `quote` (" or '), line breaks and other control characters as escapes, and "</" as
// "<\/" so that the statement can also stand inside a script element.
QString script_string(const QString& text, QChar quote = u'"');
