/*
 * Checks how text becomes a JavaScript literal. script_number() passes on text that is a plain
 * decimal number and otherwise gives an empty optional, while script_string() accepts any of the
 * listed texts and escapes what would end or alter the quoted literal.
 */
#include "platform/core/script_literal.h"

#include <gtest/gtest.h>

TEST(ScriptLiteral, NumbersAreSentOnlyWhenTheTextReadsAsOne) {
    struct Case {
        const char* text;
        std::optional<QString> sent;
    };
    // The accepted text keeps its own form, so "5." and "+7" are not rewritten. Only surplus
    // leading zeros go, since a script may read 010 as octal 8; "0" and "0.0" keep the one zero
    // they need.
    const Case cases[] = {
        {"48.8566", QStringLiteral("48.8566")},
        {"-2.35", QStringLiteral("-2.35")},
        {"+7", QStringLiteral("+7")},
        {"12", QStringLiteral("12")},
        {".5", QStringLiteral(".5")},
        {"5.", QStringLiteral("5.")},
        {"1e-7", QStringLiteral("1e-7")},
        {"-3.5E+2", QStringLiteral("-3.5E+2")},
        {"010", QStringLiteral("10")},   // not octal
        {"-007.25", QStringLiteral("-7.25")},
        {"0", QStringLiteral("0")},
        {"0.0", QStringLiteral("0.0")},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"48,85", std::nullopt},         // decimal comma: not the C locale
        {"1.2.3", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"0x1A", std::nullopt},
        {"Infinity", std::nullopt},
        {"NaN", std::nullopt},
        {"1e", std::nullopt},
        {"1);alert(1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script_number(QString::fromUtf8(c.text)), c.sent) << c.text;
}

TEST(ScriptLiteral, TextsAreQuotedWithTheirSpecialCharactersEscaped) {
    struct Case {
        QString text;
        QChar quote;
        QString literal;
    };
    // Only the quote in use is escaped. A backslash is doubled, so the two characters \' become
    // four between single quotes. A slash is escaped only after "<", because "</script>" inside a
    // literal would end the script element in a page; the slash in "a/b" stays. Line breaks and
    // U+2028 are escaped since a raw line break cannot stand in a quoted literal.
    const Case cases[] = {
        {"default12", u'"', R"("default12")"},
        {"", u'\'', "''"},
        {R"(l'Eglise)", u'\'', R"('l\'Eglise')"},
        {R"(l'Eglise)", u'"', R"("l'Eglise")"},  // the other quote stays as it is
        {R"(say "hi")", u'"', R"("say \"hi\"")"},
        {R"(C:\tours\a)", u'"', R"("C:\\tours\\a")"},
        {R"(\')", u'\'', R"('\\\'')"},
        {"a\r\nb", u'\'', R"('a\r\nb')"},
        {"</script><b>", u'"', R"("<\/script><b>")"},
        {"a/b </", u'"', R"("a/b <\/")"},
        {QString("tab\there"), u'"', R"("tab\u0009here")"},
        {QString(QChar(0x2028)), u'"', R"("\u2028")"},
        {QStringLiteral("café"), u'"', QStringLiteral("\"café\"")},
    };
    for (const Case& c : cases) EXPECT_EQ(script_string(c.text, c.quote), c.literal) << c.text.toStdString();
}
