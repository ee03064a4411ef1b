#include "editor/core/sheet_scale.h"
#include "editor/core/zoom_edit.h"

#include <gtest/gtest.h>

namespace {

// The view of a zone against the equirectangular truth: the viewer shows the file the page
// names at as many pixels a degree down as across, pan 0 at the middle column of its full
// circle and tilt 0 at the picture's middle row. Zones used to take their tilt from the
// top of the view (-45.20 for a zone on the horizon) and partial panoramas spread 360
// degrees over the picture alone.
TEST(ZoneView, RectanglesAgainstTheEquirectangularTruth) {
    const ZoneGeometry full = geometrie_zones(1, 0, QSize(1280, 640), 1.0, QSize());  // 3.5555 px a degree
    const ZoneGeometry half = geometrie_zones(1, 0, QSize(1280, 640), 0.5, QSize());  // shown 640 wide
    const ZoneGeometry wide = geometrie_zones(1, 0, QSize(1500, 500), 1.0, QSize());  // 3:1, +-60 degrees
    // 180 degrees, 1300 pixels, in a circle of 2600 from x 650.
    const ZoneGeometry partial = geometrie_zones(2, 2600, QSize(1300, 650), 1.0, QSize());
    // 170 degrees: the page puts the strips from x 558 of 2117.
    const ZoneGeometry offset = geometrie_zones(2, 2117, QSize(1000, 500), 1.0, QSize());
    // The page names the 8192 x 4096 file that the 1311 x 655 working copy was made from.
    const ZoneGeometry tiled = geometrie_zones(1, 0, QSize(1311, 655), 1.0, QSize(8192, 4096));
    const ZoneGeometry example = geometrie_zones(1, 0, QSize(1274, 637), 1.0, QSize());
    const struct {
        const char* what;
        const ZoneGeometry& g;
        QRect zone;
        const char *tilt, *pan, *fov;
    } cases[] = {
        {"just below the horizon, left of the middle", example, QRect(600, 300, 60, 40), "-0.42", "-1.98", "16.95"},
        {"top-left corner", full, QRect(0, 0, 20, 20), "87.19", "-177.19", "5.63"},
        {"bottom-right corner", full, QRect(1260, 620, 20, 20), "-87.19", "177.19", "5.63"},
        {"middle row, middle column", full, QRect(630, 310, 20, 20), "0.00", "0.00", "5.63"},
        {"y 105 of 640 rows, above the horizon", full, QRect(100, 105, 30, 30), "56.25", "-147.66", "8.44"},
        {"as wide as the circle", full, QRect(0, 0, 1280, 20), "87.19", "0.00", "360.00"},
        {"centred on the left edge", full, QRect(-10, 310, 20, 20), "0.00", "-180.00", "5.63"},
        {"centred on the right edge: the same seam", full, QRect(1270, 310, 20, 20), "0.00", "-180.00", "5.63"},
        {"past the seam: as 10 pixels in", full, QRect(1280, 310, 20, 20), "0.00", "-177.19", "5.63"},
        {"shown at half size", half, QRect(310, 155, 10, 10), "0.00", "-2.81", "5.63"},
        {"3:1 picture, corner", wide, QRect(0, 0, 30, 30), "56.40", "-176.40", "7.20"},
        {"3:1 picture, top row", wide, QRect(735, -5, 30, 10), "60.00", "0.00", "7.20"},
        {"partial, its corner", partial, QRect(0, 0, 26, 26), "43.20", "-88.20", "3.60"},
        {"partial, its middle", partial, QRect(637, 312, 26, 26), "0.00", "0.00", "3.60"},
        {"partial, its right edge", partial, QRect(1287, 0, 26, 26), "43.20", "90.00", "3.60"},
        {"partial at 558 of 2117, left edge", offset, QRect(-10, 240, 20, 20), "0.00", "-85.11", "3.40"},
        {"partial at 558 of 2117, right edge", offset, QRect(990, 240, 20, 20), "0.00", "84.94", "3.40"},
        // Row 1 of the copy is row 6.25 of the file: (2048 - 6.25) / 8192 * 360.
        {"a file of its own aspect, top row", tiled, QRect(0, 0, 2, 2), "89.73", "-179.73", "0.55"},
        {"a file of its own aspect, low", tiled, QRect(1300, 600, 10, 10), "-76.26", "178.35", "2.75"},
    };
    for (const auto& c : cases) {
        const ZoneView v = vue_zone(c.zone, c.g);
        EXPECT_EQ(v.tilt, QString::fromUtf8(c.tilt)) << c.what;
        EXPECT_EQ(v.pan, QString::fromUtf8(c.pan)) << c.what;
        EXPECT_EQ(v.fov, QString::fromUtf8(c.fov)) << c.what;
    }
    // The labels' centre stays the whole-pixel one.
    const ZoneView v = vue_zone(QRect(600, 300, 61, 41), example);
    EXPECT_EQ(v.cx, 630);
    EXPECT_EQ(v.cy, 320);
}

TEST(ZoneView, TheCircleTheViewerBuilds) {
    const struct {
        const char* what;
        int panomode, pwidth;
        QSize image, file;
        std::int64_t cercle, decalage;
        double aspect;
    } cases[] = {
        {"a full circle is its picture, whatever pwidth", 1, 1350, QSize(1300, 650), QSize(), 1300, 0, 1.0},
        {"a file twice as large is the same circle", 1, 0, QSize(1300, 650), QSize(2600, 1300), 1300, 0, 1.0},
        {"a file of another aspect", 1, 0, QSize(1000, 500), QSize(2000, 1100), 1000, 0, 1.1},
        {"a partial panorama, where the page puts its strips", 2, 2117, QSize(1000, 500), QSize(), 2117, 558, 1.0},
        {"a zoom picture, centred in its circle", 3, 7200, QSize(1000, 500), QSize(), 7200, 3100, 1.0},
        {"a partial panorama without its width", 2, 0, QSize(1000, 500), QSize(), 1000, 0, 1.0},
        {"no kind yet", -1, 2117, QSize(1000, 500), QSize(), 1000, 0, 1.0},
    };
    for (const auto& c : cases) {
        const ZoneGeometry g = geometrie_zones(c.panomode, c.pwidth, c.image, 0.75, c.file);
        EXPECT_EQ(g.cercle, c.cercle) << c.what;
        EXPECT_EQ(g.decalage, c.decalage) << c.what;
        EXPECT_DOUBLE_EQ(g.aspect, c.aspect) << c.what;
        EXPECT_EQ(g.hauteur_image, c.image.height()) << c.what;
        EXPECT_EQ(g.echelle, 0.75) << c.what;
    }
    // Without a picture or a scale there is no view to give.
    for (const ZoneGeometry& g : {geometrie_zones(1, 0, QSize(), 1.0, QSize()), geometrie_zones(1, 0, QSize(10, 5), 0, QSize())}) {
        const ZoneView v = vue_zone(QRect(1, 1, 4, 4), g);
        EXPECT_EQ(v.tilt + v.pan + v.fov, "0.000.000.00");
    }
    zoomzo z;
    store_rect(z, QRect(630, 310, 20, 20));
    store_view(z, geometrie_zones(1, 0, QSize(1280, 640), 1.0, QSize()));
    EXPECT_EQ(z.tilt + " " + z.pan + " " + z.fov, "0.00 0.00 5.63");
}

// A zone placed on a sheet eight times finer than the view keeps the view of where it was
// placed: rounding to the view's pixels used to move it by up to six pixels of the file.
TEST(ZoneView, AFinerPlacementKeepsItsViewUntilTheRectangleChanges) {
    const ZoneGeometry g = geometrie_zones(1, 0, QSize(1280, 640), 1.0, QSize(10240, 5120));
    // Sheet rectangle (5003, 2001, 240, 160) at a factor of 1/8.
    zoomzo z;
    store_placement(z, QRect(5003, 2001, 240, 160), 1 / 8.0, g);
    EXPECT_EQ(zone_rect(z), QRect(625, 250, 30, 20));
    // Centre (640.375, 260.125): 0.375 and 0.125 of a view pixel from the rounded centre.
    EXPECT_EQ(z.pan + " " + z.tilt + " " + z.fov, "0.11 16.84 8.44");
    EXPECT_EQ(vue_zone(zone_rect(z), g).pan + " " + vue_zone(zone_rect(z), g).tilt, "0.00 16.88");
    EXPECT_TRUE(z.vue_donnee);

    // Storing the same rectangle again (a click, the validation, the export) keeps it, and
    // the labels show it.
    store_rect(z, QRect(625, 250, 30, 20));
    store_view(z, g);
    EXPECT_EQ(z.pan + " " + z.tilt, "0.11 16.84");
    EXPECT_EQ(vue_affichee(z, QRect(625, 250, 30, 20), g).pan, "0.11");
    EXPECT_EQ(vue_affichee(z, QRect(626, 250, 30, 20), g).pan, "0.28");

    // Another geometry (the picture or the kind changed) gives the rectangle's own view.
    zoomzo other = z;
    store_view(other, geometrie_zones(2, 2560, QSize(1280, 640), 1.0, QSize()));
    EXPECT_EQ(other.pan + " " + other.tilt, "0.00 8.44");
    EXPECT_FALSE(other.vue_donnee);

    // Moved by one pixel on the page: the view follows the new rectangle.
    store_rect(z, QRect(626, 250, 30, 20));
    EXPECT_FALSE(z.vue_donnee);
    store_view(z, g);
    EXPECT_EQ(z.pan + " " + z.tilt, "0.28 16.88");
}

// Texts given by a tour file are kept while a rectangle rounding to the record's gives them.
TEST(ZoneView, GivenTextsAreKeptOnlyWhileTheyFitTheRectangle) {
    const ZoneGeometry g = geometrie_zones(1, 0, QSize(1280, 640), 1.0, QSize());
    // Rectangle (625, 250, 30, 20): centre (640, 260), 0.28125 degree a pixel.
    const struct {
        const char *pan, *tilt, *fov;
        bool kept;
    } cases[] = {
        {"0.00", "16.88", "8.44", true},    // its own view
        {"0.21", "16.67", "8.58", true},    // three quarters of a pixel off, half a pixel wider
        {"-0.21", "17.09", "8.30", true},
        {"0.22", "16.88", "8.44", false},   // beyond three quarters of a pixel
        {"0.00", "16.88", "8.59", false},   // beyond half a pixel wider
        {"0.00", "-45.20", "8.44", false},  // an older editor's tilt
        {"0.00", "", "8.44", false},        // no number
        {"359.99", "16.88", "8.44", true},  // a pan that went round the circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pan) + " " + c.tilt + " " + c.fov);
        const QString given = QString::fromUtf8(c.pan) + " " + QString::fromUtf8(c.tilt) + " " + QString::fromUtf8(c.fov);
        zoomzo z;
        store_rect(z, QRect(625, 250, 30, 20));
        z.pan = QString::fromUtf8(c.pan), z.tilt = QString::fromUtf8(c.tilt), z.fov = QString::fromUtf8(c.fov);
        z.vue_donnee = true;
        EXPECT_EQ(vue_arrondie_au_rectangle(z, g), c.kept);
        store_view(z, g);
        EXPECT_EQ(z.pan + " " + z.tilt + " " + z.fov, c.kept ? given : QString("0.00 16.88 8.44"));
    }
}

// Two exact decimals: three significant digits used to move a zone by up to half a degree.
TEST(ZoneView, AngleTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {-0.004, "0.00"}, {0.004, "0.00"}, {-0.005, "-0.01"}, {0.0123, "0.01"}, {1.235, "1.24"},
        {-1.235, "-1.24"}, {12.35, "12.35"}, {123.456, "123.46"}, {99.996, "100.00"}, {-1234.5, "-1234.50"},
        {0, "0.00"}, {-179.999, "-180.00"}, {7, "7.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(texte_angle(c.value), QString::fromUtf8(c.text)) << c.value;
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
