#include "lang/core/lang_text.h"
#include "platform/core/ini_file.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* name;
    QByteArray bytes;
    const char* section;
    const char* key;
    // nullopt means the key is absent, while an empty string means it is present with an empty or
    // undecodable value.
    std::optional<QString> expected;
};

TEST(LangFile, ReadsValuesAsTheFileHoldsThem) {
    const ReadCase cases[] = {
        {"case ignored", "[FORM1]\nform1.label1.CAPTION=x\n", "Form1", "Form1.Label1.Caption", QStringLiteral("x")},
        {"first = splits", "[s]\nk=a=b\n", "s", "k", QStringLiteral("a=b")},
        {"commas kept", "[s]\nk=a, b,c\n", "s", "k", QStringLiteral("a, b,c")},
        {"backslashes kept", "[s]\nk=C:\\dir\\n\\t\n", "s", "k", QStringLiteral("C:\\dir\\n\\t")},
        {"semicolon in a value", "[s]\nk=a;b ; c\n", "s", "k", QStringLiteral("a;b ; c")},
        {"byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", QStringLiteral("v")},
        {"CR LF", "[s]\r\nk=v\r\nl=w\r\n", "s", "l", QStringLiteral("w")},
        {"UTF-8 decoded", "[s]\nk=Fran\xC3\xA7" "ais\n", "s", "k", QStringLiteral("Fran\u00e7ais")},
        {"malformed UTF-8 is empty", "[s]\nk=ab\xC3\x28\n", "s", "k", QString()},
        {"Latin-1 byte is empty", "[s]\nk=Fran\xE7" "ais\n", "s", "k", QString()},
        {"empty value", "[s]\nk=\n", "s", "k", QString()},
        {"missing key", "[s]\nk=v\n", "s", "other", std::nullopt},
        {"no last line end", "[s]\nk=v", "s", "k", QStringLiteral("v")},
    };
    for (const ReadCase& c : cases) {
        const IniFile ini = IniFile::parse_utf8(c.bytes);
        EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected) << c.name;
    }
}

TEST(LangFile, DoubleBarBecomesOneLineBreak) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"deux||mots", "deux\nmots"},
        {"||", "\n"},
        {"a||b||c", "a\nb\nc"},
        {"|||", "\n|"},
        {"||||", "\n\n"},
        {"a|b", "a|b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(remplace_double_barre(c.in), c.out) << c.in.toStdString();
}

TEST(LangFile, ChoiceItemsNameTheirFiles) {
    ASSERT_NE(language_choice(0), nullptr);
    EXPECT_EQ(language_choice(0)->file, "french.ini");
    EXPECT_EQ(language_choice(0)->help, "aide.rtf");
    EXPECT_EQ(language_choice(1)->file, "English.ini");
    EXPECT_EQ(language_choice(1)->help, "help.rtf");
    EXPECT_EQ(language_choice(2)->file, "deutsch.ini");
    EXPECT_TRUE(language_choice(2)->help.isEmpty());
    // The nearest items outside both ends of the range 0 to 2.
    EXPECT_EQ(language_choice(-1), nullptr);
    EXPECT_EQ(language_choice(3), nullptr);
}

}  // namespace
