/*
 * Checks the script statements and the HTML that the editor builds for its map page. Whatever a
 * user typed must reach the script as a number or as an escaped string literal, and a position
 * that is not a number produces no statement at all.
 */
#include "editor/core/map_page.h"

#include <gtest/gtest.h>

TEST(MapStatements, PositionsGoInOnlyAsCLocaleNumbers) {
    const struct {
        const char* text;
        const char* sent;  // nullptr: nothing sent
    } cases[] = {
        {"48.85", "48.85"}, {"-2.3e1", "-2.3e1"}, {"+.5", "+.5"}, {"010", "10"},
        {"48,85", nullptr}, {"1.2.3", nullptr},   {"", nullptr},   {"1);alert(1", nullptr},
    };
    // The same text is tried as the first argument of one call and the second of the other. "010"
    // is sent as "10", since a script may read a leading zero as octal, which would make it 8.
    for (const auto& c : cases) {
        const auto go = goto_statement(QString::fromUtf8(c.text), "6.1");
        const auto marker = put_marker_statement("6.1", QString::fromUtf8(c.text), "t");
        if (c.sent) {
            EXPECT_EQ(go, QStringLiteral("GotoLatLng(%1,6.1)").arg(QString::fromUtf8(c.sent))) << c.text;
            EXPECT_EQ(marker, QStringLiteral("PutMarker(6.1,%1,\"t\")").arg(QString::fromUtf8(c.sent))) << c.text;
        } else {
            EXPECT_FALSE(go) << c.text;
            EXPECT_FALSE(marker) << c.text;
        }
    }
}

TEST(MapStatements, NamesAndAddressesGoInAsStringLiterals) {
    EXPECT_EQ(put_marker_statement("1", "2", "la \"salle\" \\ d'or"),
              QStringLiteral(R"(PutMarker(1,2,"la \"salle\" \\ d'or"))"));
    const struct {
        QStringList lines;
        const char* sent;
    } cases[] = {
        {{"12 rue d'Annecy", "74000 Annecy", ""}, R"(codeAddress('12 rue d\'Annecy  74000 Annecy'))"},
        {{"  C:\\chemin\\", "\t"}, R"(codeAddress('C:\\chemin\\'))"},
        {{"</script>"}, R"(codeAddress('<\/script>'))"},
        {{}, "codeAddress('')"},
    };
    // Lines are joined by two blanks and the result is trimmed. The slash of a closing script tag
    // is escaped, because the HTML parser would otherwise end the script element there.
    for (const auto& c : cases) EXPECT_EQ(code_address_statement(c.lines), QString::fromUtf8(c.sent)) << c.sent;
}

TEST(MapPage, TheScriptAddressIsTheConstantUnlessTheEnvironmentReplacesIt) {
    // The environment belongs to the whole process, so the variable is cleared before the first
    // check and again after the replacement.
    qunsetenv(kMapScriptVariable);
    EXPECT_EQ(map_script_address(), kMapScriptAddress);
    qputenv(kMapScriptVariable, "http://127.0.0.1:9/maps/api/js");
    EXPECT_EQ(map_script_address(), "http://127.0.0.1:9/maps/api/js");
    qunsetenv(kMapScriptVariable);
    const QString page = map_page_html("http://h/js?a=1&b=2", "45.5", "bad", "notice()");
    EXPECT_TRUE(page.contains(R"(src="http://h/js?a=1&amp;b=2")"));
    EXPECT_TRUE(page.contains("google.maps.LatLng(45.5, 0)"));
    EXPECT_TRUE(page.contains("notice();"));
}
