/*
 * Checks the arithmetic and the decisions behind the choice of a picture: its kind and angular
 * limits, the choices still missing, the memory it needs, its place in the full circle and the
 * list of sounds. The functions take plain values and return results, apart from remove_sound,
 * which changes the list and the number passed to it. Sizes are computed in 64 bits and divisions
 * drop the remainder, so the expected values sit on those edges.
 */
#include "editor/core/picture_geometry.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

TEST(PictureKindHandler, ItemsSetModeAndLimits) {
    const struct {
        int item, extent, panomode;
        bool sets;
        const char *panmin, *panmax;
        // Three states: true, false, or no value when the item does not decide it.
        std::optional<bool> read_only;
    } cases[] = {
        {0, 360, 1, true, "-180", "180", false}, {0, 200, 1, true, "-100", "100", false},
        {0, 251, 1, true, "-125", "125", false}, {1, 180, 2, false, "", "", true},
        {2, 60, 3, false, "", "", std::nullopt}, {-1, 360, -1, false, "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const KindChoice k = kind_for_item(c.item, c.extent);
        EXPECT_EQ(k.panomode, c.panomode) << c.item;
        EXPECT_EQ(k.sets_limits, c.sets) << c.item;
        EXPECT_EQ(k.panmin, QString::fromUtf8(c.panmin)) << c.item;
        EXPECT_EQ(k.panmax, QString::fromUtf8(c.panmax)) << c.item;
        EXPECT_EQ(k.read_only, c.read_only) << c.item;
    }
    const struct {
        // Each limit is half the extent with the remainder dropped, and the extent shown is
        // rebuilt from the two: 251 gives 125 on either side and shows 250, and 1 collapses to 0.
        int extent, panmin, panmax, shown;
    } extents[] = {{251, -125, 125, 250}, {1, 0, 0, 0}, {360, -180, 180, 360}, {180, -90, 90, 180}};
    for (const auto& e : extents) {
        const ExtentLimits l = extent_limits(e.extent);
        EXPECT_EQ(l.panmin, e.panmin);
        EXPECT_EQ(l.panmax, e.panmax);
        EXPECT_EQ(l.shown, e.shown);
    }
    EXPECT_EQ(kind_item_for_extent(360), 0);
    // One degree short of the full circle already selects the other item.
    EXPECT_EQ(kind_item_for_extent(359), 1);
}

TEST(PictureChecks, FirstFailingCheckSpeaks) {
    PictureChecks ok{"/t", "/p/pano.jpg", 1, 360, 0, true, true};
    EXPECT_EQ(check_picture_choices(ok), "");
    // The rows are filled in step by step. The first lacks nearly everything yet gives the message
    // about the folder alone, which fixes the order of the checks.
    const struct {
        PictureChecks c;
        const char* message;
    } cases[] = {
        {{"", "", -1, 360, -1, true, false}, "Il faut choisir le dossier de travail avant toute autre chose"},
        {{"/t", "", -1, 360, -1, true, false}, "Il faut choisir l'image source avant toute chose"},
        {{"/t", "/p/a.jpg", -1, 360, -1, true, false},
         "Il faut choisir le type de panorama et si nécessaire indiquer son étendue angulaire"},
        {{"/t", "/p/a.jpg", 2, 360, 1, true, false}, "Il faut modifier l'étendue angulaire du panorama partiel"},
        {{"/t", "/p/a.jpg", 1, 360, 0, true, false}, "Il faut  créer le fichier .ptv maintenant"},
        {{"/t", "/p/a.jpg", 1, 360, 0, false, false}, ""},  // no tiled file wanted
        {{"/t", "/p/a.jpg", 2, 180, 1, true, false}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(check_picture_choices(c.c), QString::fromUtf8(c.message));
    // The name is cut at its first dot, not its last.
    EXPECT_EQ(ptv_lookup_path("/t", "my.pano.jpg"), "/t/panorama/my.ptv");
}

TEST(PictureMemory, EstimateRowsInKilobytes) {
    const struct {
        std::int64_t w, h;
        int panomode, angle;
        std::int64_t panorama, loading, window, total;
    } cases[] = {
        {1300, 650, 2, 180, 6601, 6601, 937, 7538},
        {1300, 650, 1, 360, 3300, 6601, 937, 4237},
        {1300, 650, 3, 60, 0, 6601, 937, 4237},
        // A widened 60 000 x 30 000 picture: 7.2 GB of pixels, far past 32 bits.
        {60000, 30000, 1, 360, 7031250, 14062500, 937, 7032187},
        {60000, 30000, 2, 90, 28125000, 14062500, 937, 28125937},
    };
    // A picture takes 4 bytes a pixel: 1300 x 650 x 4 / 1024 = 3300 KB. In mode 2 it is widened by
    // 360 / angle, so 180 degrees gives 6601. Loading counts twice the plain picture and stays out
    // of the total. Mode 3 reports 0 for the panorama, but its total still includes the 3300: 3300
    // + 937 = 4237.
    for (const auto& c : cases) {
        const MemoryEstimate m = memory_estimate(c.w, c.h, 937, c.panomode, c.angle);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " mode " << c.panomode);
        EXPECT_EQ(m.panorama, c.panorama);
        EXPECT_EQ(m.loading, c.loading);
        EXPECT_EQ(m.window, c.window);
        EXPECT_EQ(m.total, c.total);
    }
    EXPECT_EQ(applet_memory_kb("600", "400"), 937);
    EXPECT_THROW(applet_memory_kb("600", "abc"), PlatformError);
    EXPECT_THROW(applet_memory_kb("", "400"), PlatformError);
    // Beyond 32 bits a size is refused, never narrowed; the extremes' product is refused too.
    EXPECT_THROW(applet_memory_kb("4294967896", "400"), PlatformError);
    // The product is 2^62, and 4 bytes a pixel make it 2^64, more than a signed 64-bit number
    // holds.
    EXPECT_THROW(applet_memory_kb("-2147483648", "-2147483648"), PlatformError);
    EXPECT_EQ(applet_memory_kb("2147483647", "1"), 8388607);
}

TEST(PictureGeometry, FullWidthOffsetAndWarning) {
    const struct {
        std::int64_t w;
        int angle, panomode;
        std::int64_t pwidth, decalage;
        std::optional<std::int64_t> largeur;
        bool warning;
    } cases[] = {
        {1300, 180, 2, 2600, 650, 2600, false}, {1301, 180, 2, 2602, 650, 2602, false},
        {1300, 250, 2, 1872, 286, 1872, false}, {1300, 360, 1, 1300, 0, 1300, false},
        {1300, 60, 3, 7800, 0, std::nullopt, false}, {26000, 360, 1, 26000, 0, 26000, false},
        {26001, 360, 1, 26001, 0, 26001, true},  {65000, 100, 2, 234000, 84500, 234000, true},
    };
    // The full width is w x 360 / angle and the offset half of what the picture leaves free: 1300
    // at 250 degrees gives 1872 and (1872 - 1300) / 2 = 286. Mode 3 has a full width too, but
    // offset 0 and no largeur_pano. The warning starts just past 26000.
    for (const auto& c : cases) {
        const PanoramaGeometry g = panorama_geometry(c.w, c.angle, c.panomode);
        SCOPED_TRACE(testing::Message() << c.w << " at " << c.angle << " mode " << c.panomode);
        EXPECT_EQ(g.pwidth, c.pwidth);
        EXPECT_EQ(g.decalage, c.decalage);
        EXPECT_EQ(g.largeur_pano, c.largeur);
        EXPECT_EQ(g.memory_warning, c.warning);
    }
}

TEST(Sounds, RemovingNeedsASelection) {
    QStringList sons{"a.au", "b.wav", "a.au"};
    // nb is the index of the last sound, not their number: 2 for three entries.
    int nb = 2;
    EXPECT_FALSE(remove_sound(sons, -1, &nb));
    EXPECT_FALSE(remove_sound(sons, 3, &nb));
    EXPECT_EQ(sons.size(), 3);
    EXPECT_EQ(nb, 2);
    // Removal goes by position, so the second "a.au" stays.
    EXPECT_TRUE(remove_sound(sons, 0, &nb));
    EXPECT_EQ(sons, (QStringList{"b.wav", "a.au"}));
    EXPECT_EQ(nb, 1);
}
