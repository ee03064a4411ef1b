/*
 * Turns text into script literals. Numbers are matched against a pattern and rebuilt from the
 * captured parts instead of being converted to a double, so the digits stay as typed; strings are
 * escaped one character at a time between their quotes.
 */
#include "platform/core/script_literal.h"

#include <QRegularExpression>

std::optional<QString> script_number(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^([+-]?)(\d*)(\.\d*)?([eE][+-]?\d+)?$)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(2);
    // The capture includes the point, so a size below 2 means no digit: "." and "e5" are refused,
    // ".5" and "5." pass.
    const QString fraction = m.captured(3);
    // At least one digit before or after the point.
    if (whole.isEmpty() && fraction.size() < 2) return std::nullopt;
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    return m.captured(1) + whole + fraction + m.captured(4);
}

QString script_string(const QString& text, QChar quote) {
    QString out;
    out.reserve(text.size() + 2);
    out += quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == quote) {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029) {
            // Scripts before ES2019 treat U+2028 and U+2029 as line ends inside a string.
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else if (c == u'/' && i > 0 && text.at(i - 1) == u'<') {
            out += QLatin1String("\\/");
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}
