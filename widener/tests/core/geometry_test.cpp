#include "platform/core/errors.h"
#include "widener/core/widen_geometry.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct GeometryCase {
    int width, extent;
    int full_width = 0, offset = 0, placed_width = 0;
};

TEST(WidenGeometry, FullWidthAndOffsetAreExact) {
    const GeometryCase cases[] = {
        {1000, 250, 1440, 220, 1000},    // picture at 220..1219, white beyond
        {1000, 253, 1423, 211, 1001},    // 1422.92 rounds up; odd margin stretches one column
        {1000, 360, 1000, 0, 1000},      // re-encoded as it is
        {1000, 400, 900, -50, 1000},     // above 360: centred and cut at both sides
        {1000, 361, 997, -1, 999},       // above 360 with an odd difference: one column less
        {5, 240, 8, 1, 6},               // 7.5 rounds to the even 8
        {7, 240, 10, 1, 8},              // 10.5 rounds to the even 10
        {3, 720, 2, 0, 2},               // 1.5 rounds to 2
        {209, 304, 248, 19, 210},        // exactly 247.5: 360 / 304 * 209 in doubles gives 247.4999...
        {20000, 120, 60000, 20000, 20000},
        {65500, 360, 65500, 0, 65500},
    };
    for (const auto& c : cases) {
        const WidenGeometry g = widen_geometry(c.width, 10, c.extent);
        SCOPED_TRACE(testing::Message() << c.width << " px over " << c.extent << " degrees");
        EXPECT_EQ(g.full_width, c.full_width);
        EXPECT_EQ(g.offset, c.offset);
        EXPECT_EQ(g.placed_width, c.placed_width);
    }
}

TEST(WidenGeometry, CanvasColumnsMapToPictureColumns) {
    // Every placement covers the canvas exactly where it should, uses each picture column
    // in order, and doubles or drops at most one of them.
    const GeometryCase cases[] = {
        {1000, 250}, {1000, 253}, {1000, 400}, {1000, 361}, {5, 240}, {7, 240}, {209, 304}, {2, 360},
    };
    for (const auto& c : cases) {
        const WidenGeometry g = widen_geometry(c.width, 1, c.extent);
        SCOPED_TRACE(testing::Message() << c.width << " px over " << c.extent << " degrees");
        EXPECT_EQ(g.first_column(), std::max(0, g.offset));
        EXPECT_EQ(g.end_column(), std::min(g.full_width, g.offset + g.placed_width));
        std::vector<int> used(c.width, 0);
        int previous = g.source_column(g.first_column()) - 1;
        for (int x = g.first_column(); x < g.end_column(); ++x) {
            const int s = g.source_column(x);
            ASSERT_GE(s, 0);
            ASSERT_LT(s, c.width);
            EXPECT_GE(s, previous);
            EXPECT_LE(s, previous + 2);
            previous = s;
            ++used[s];
        }
        if (g.offset >= 0) {
            EXPECT_EQ(g.source_column(g.first_column()), 0);
            EXPECT_EQ(g.source_column(g.end_column() - 1), c.width - 1);
        }
        int doubled = 0;
        for (int n : used) doubled += n == 2;
        EXPECT_EQ(doubled, g.placed_width > c.width ? 1 : 0);
    }
}

TEST(WidenGeometry, RefusesWhatCannotBeWritten) {
    struct Refused {
        int width, height, extent;
        const char* in_message;
    };
    const Refused cases[] = {
        {1000, 10, 0, "0"},          // no extent
        {1000, 10, -90, "-90"},      // a negative extent would make a negative width
        {1, 10, 720, "0 pixel"},     // 0.5 rounds to an empty canvas
        {20000, 10, 109, "66055"},   // beyond JPEG's 65500
        {65501, 10, 360, "65501"},
        {100, 65501, 360, "65501"},  // a bitmap may be taller than a JPEG can be
        {0, 10, 180, "vide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in_message);
        try {
            widen_geometry(c.width, c.height, c.extent);
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.in_message))) << e.message().toStdString();
        }
    }
}

}  // namespace
