/*
 * Turns tour texts into script literals: a number is passed on only if its whole text matches,
 * while a string is accepted whatever it holds and escaped character by character.
 */
#include "page/core/script_literals.h"

#include <QRegularExpression>

std::optional<QString> script_number(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = text.trimmed();
    // Trimming comes first because "$" would also match before a final line break. "-.5" and "1e3"
    // pass; "1,5" and an empty text do not.
    if (!number.match(t).hasMatch()) return std::nullopt;
    return t;
}

QString script_string(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\'': out += QStringLiteral("\\'"); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'<': out += QStringLiteral("\\x3C"); break;
        default:
            // A tab becomes \x09.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}
