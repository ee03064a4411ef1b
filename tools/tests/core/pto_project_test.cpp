/*
 * Feeds project texts held in memory to read_pto and checks the extent it takes from the v field,
 * the text it keeps of a refused number, and the lines it gives back for display. In these cases a
 * usable number leaves out_of_range empty, a refused one leaves extent unset, and a missing one
 * leaves both empty, so absent and refused can be told apart.
 */
#include "tools/core/pto_project.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(PtoProject, ExtentFromTheFirstLineThatIsNoComment) {
    // The first line that does not start with # decides alone, even when it is empty: "p v12"
    // before "p v360" gives 12. A fraction is cut off, not rounded, so v359.5 gives 359 and v1.9
    // gives 1.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<int> extent;
    } cases[] = {
        {"stitcher file", "# hugin project file\n#hugin_ptoversion 2\np f2 w3000 h1500 v360  E0 R0 n\"TIFF_m\"\n", 360},
        {"v180 and a blank", "p f2 v180 E0\n", 180},
        {"under 100 degrees", "p f2 v90 E0\n", 90},
        {"fraction truncated", "p f2 v359.5 E0\n", 359},
        {"first line taken at once", "p v12\n# v360\np v360\n", 12},
        {"CR LF", "#c\r\np f2 v270\r\n", 270},
        {"byte-order mark before a comment", "\xEF\xBB\xBF# hugin\np f2 v120\n", 120},
        {"number ends the line", "#\np f2 v45", 45},
        {"no v", "#\np f2 w3000\n", std::nullopt},
        {"v without a number", "#\np f2 vx360\n", std::nullopt},
        {"upper-case V does not count", "#\np V360\n", std::nullopt},
        {"empty line before the panorama line", "#\n\np f2 v360\n", std::nullopt},
        {"comments only", "# a\n# v360\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"the whole circle", "p v360\n", 360},
        {"one degree", "p v1.9\n", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_pto(c.bytes).extent, c.extent) << c.name;
        EXPECT_EQ(read_pto(c.bytes).out_of_range, "") << c.name;
    }
}

// A number that no panorama spans is refused, not narrowed to 360 later.
TEST(PtoProject, ANumberOutsideOneTo360IsNoExtent) {
    // shown is the number as written: v000 keeps its zeros, and a number of twenty digits is cut
    // after twelve and ends in an ellipsis.
    const struct {
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"p f2 v361 E0\n", "v361"},
        {"p f2 v1000 E0\n", "v1000"},
        {"p f2 v999999\n", "v999999"},
        {"p f2 v0 E0\n", "v0"},
        {"p f2 v000\n", "v000"},
        {"p v12345678901234567890\n", "v123456789012…"},
    };
    for (const auto& c : cases) {
        const PtoProject p = read_pto(c.bytes);
        EXPECT_EQ(p.extent, std::nullopt) << c.shown;
        EXPECT_EQ(p.out_of_range, QString::fromUtf8(c.shown));
    }
}

TEST(PtoProject, TextShownLineForLine) {
    EXPECT_EQ(read_pto("\xEF\xBB\xBF# a\r\np v360\r\n").lines, (QStringList{"# a", "p v360"}));
    // Not UTF-8: read as Windows-1252.
    EXPECT_EQ(read_pto("# caf\xE9\np v1\n").lines.first(), QString::fromUtf8("# café"));
}

}  // namespace
