/*
 * Checks the numbers and names behind the zoom zones: the view angles of a zone and their texts,
 * its height from the picture's aspect, the index held in its name, and its bounds on the
 * full-size sheet. The expected values pin the rounding, which differs between angles and pixels.
 */
#include "editor/core/sheet_scale.h"
#include "editor/core/zoom_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneView, LabelsOfTheWorkedExampleAndItsEdges) {
    const struct {
        QRect zone;
        int W, H;
        const char *tilt, *pan, *fov;
    } cases[] = {
        {QRect(600, 300, 60, 40), 1274, 637, "-45.20", "-1.98", "17.00"},
        {QRect(0, 0, 1274, 20), 1274, 637, "-1.41", "0.00", "360.00"},  // as wide as the view; centred
        {QRect(620, 0, 40, 10), 1280, 640, "-0.70", "0.00", "11.30"},     // 11.25 rounds up at three digits
        {QRect(0, 0, 3600, 2), 1000, 0, "-90.20", "468.00", "1300.00"}, // 1296 to three digits
    };
    // A pixel is 360 / W degrees. In the first row the centre, 630, lies 7 pixels left of 637,
    // giving a pan of -1.98; the width of 60 gives 16.95, which is 17.0 to three digits.
    for (const auto& c : cases) {
        const ZoneView v = vue_zone(c.zone, c.W, c.H);
        EXPECT_EQ(v.tilt, c.tilt) << c.zone.x();
        EXPECT_EQ(v.pan, c.pan) << c.zone.x();
        EXPECT_EQ(v.fov, c.fov) << c.zone.x();
    }
    const ZoneView v = vue_zone(QRect(600, 300, 60, 40), 1274, 637);
    EXPECT_EQ(v.cx, 630);
    EXPECT_EQ(v.cy, 320);
}

TEST(ZoneView, AngleTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {-0.004, "0.00"}, {0.004, "0.00"}, {-0.005, "-0.01"}, {0.0123, "0.01"}, {1.235, "1.24"},
        {-1.235, "-1.24"}, {12.35, "12.40"}, {123.5, "124.00"}, {99.96, "100.00"}, {-1234.5, "-1230.00"},
        {0, "0.00"},
    };
    // A value is rounded to three significant digits, then written with two decimals: 12.35
    // becomes 12.4, then "12.40". One that rounds to zero loses its minus sign.
    for (const auto& c : cases) EXPECT_EQ(texte_angle(c.value), c.text) << c.value;
    // Only the first comma is replaced.
    EXPECT_EQ(virgule_en_point("1,5,2"), "1.5,2");
}

TEST(ZoneAspect, HeightFollowsTheFrameWidthAndTheFile) {
    // The height is the width times 300 / 400, so 112 gives 84; the first argument is the current
    // height, kept when the file has no usable size.
    EXPECT_EQ(hauteur_gardee(30, 112, QSize(400, 300)), 84);
    EXPECT_EQ(hauteur_gardee(30, 42, QSize(400, 300)), 32);   // 31.5 to even
    EXPECT_EQ(hauteur_gardee(30, 46, QSize(400, 300)), 34);   // 34.5 to even
    EXPECT_EQ(hauteur_gardee(77, 112, QSize(0, 0)), 77);      // a zone whose picture did not load
    EXPECT_EQ(hauteur_gardee(77, 112, QSize(0, 300)), 77);
}

TEST(ZoneNames, IndexAfterThePrefix) {
    const struct {
        QString name;
        std::optional<int> index;
    } cases[] = {
        {"zoom_zone7", 7}, {"zoom_zone100", 100}, {"zoom_zone", std::nullopt}, {"zoom_zone101", std::nullopt},
        {"zoom_zone_b3", std::nullopt},
    };
    // Both kinds of name start alike, so a sheet zone's name has to be refused here: "_b3" is not
    // a number.
    for (const auto& c : cases) EXPECT_EQ(index_from_zone_name(c.name), c.index) << c.name.toStdString();
    EXPECT_EQ(index_from_sheet_zone_name("zoom_zone_b100"), 100);
    EXPECT_EQ(index_from_sheet_zone_name("zoom_zone_b"), std::nullopt);
    EXPECT_EQ(index_from_zone_name(zone_name(12)), 12);
    EXPECT_EQ(index_from_sheet_zone_name(sheet_zone_name(0)), 0);
}

// The second argument is the last index, itself included; with a last index of 0, a step either
// way stays at 0.
TEST(ZoneNames, SteppingWraps) {
    EXPECT_EQ(step_index(2, 2, 1), 0);
    EXPECT_EQ(step_index(0, 2, -1), 2);
    EXPECT_EQ(step_index(0, 0, 1), 0);
    EXPECT_EQ(step_index(0, 0, -1), 0);
    EXPECT_EQ(step_index(1, 2, 1), 2);
}

TEST(ZoneSheet, RecordsAtFullSizeAndBack) {
    // e = 0.5: (100, 50, 30, 30) shows at (200, 100) 60 x 60 and comes back unchanged.
    EXPECT_EQ(sheet_bounds(QRect(100, 50, 30, 30), 0.5), QRect(200, 100, 60, 60));
    EXPECT_EQ(editor_bounds(QRect(200, 100, 60, 60), 0.5), QRect(100, 50, 30, 30));
    // e = 0.25: left 10 gives Round(2.5) = 2 and left 14 gives Round(3.5) = 4.
    EXPECT_EQ(editor_bounds(QRect(10, 14, 4, 4), 0.25).topLeft(), QPoint(2, 4));
    // Whole screens are taken off the click: 3000 - 2 x 1280 = 440 and 900 - 800 = 100.
    EXPECT_EQ(tool_panel_place(QPoint(3000, 900), QSize(1280, 800)), QPoint(440, 100));
    zoomzo z;
    store_rect(z, QRect(10, 20, 31, 41));
    EXPECT_EQ(zone_rect(z), QRect(10, 20, 31, 41));
    // 10 + 31 / 2 = 25, with the half dropped, while the rectangle itself comes back with its odd
    // sides intact.
    EXPECT_EQ(z.centre_x, 25);
    EXPECT_EQ(z.centre_y, 40);
}

}  // namespace
