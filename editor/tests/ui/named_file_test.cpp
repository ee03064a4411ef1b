// The page and the memory estimate measure the panorama file that the page names, which
// is larger than the view's picture when it is the chosen picture itself or its tiled file.
#include "picture_fixture.h"

#include "editor/core/picture_geometry.h"

#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "tools/core/ptv_layout.h"
#include "tools/core/tile_cutter.h"

namespace {

TEST_F(PictureTest, PositionsAndMemoryAreInPixelsOfTheFileThePageNames) {
    struct Case {
        const char* what;
        bool in_panorama;  // chosen in the working folder's "panorama": its own working copy
        int kind_item;     // RadioGroup1: 0 full circle, 2 zoom
        bool tiled;        // a tiled file cut from the chosen picture
        const char* file;  // the page's file item
        bool full_size;    // the named file has the chosen picture's size
        int W, H;          // the chosen picture
    };
    const Case cases[] = {
        {"working copy", false, 2, false, "{file=panorama/vue.jpg} ", false, 2600, 100},
        {"own working copy", true, 2, false, "{file=panorama/vue.jpg} ", true, 2600, 100},
        {"tiled file", false, 0, true, "<param name=file  value=\"panorama/vue.ptv\">", true, 2600, 100},
        // Wider than the viewer may hold, though its view is not.
        {"wide own working copy", true, 2, false, "{file=panorama/vue.jpg} ", true, 26001, 20},
        {"wide working copy", false, 2, false, "{file=panorama/vue.jpg} ", false, 26001, 20},
    };
    f().PageControl1->resize(1280, f().PageControl1->height());
    for (const Case& c : cases) {
        const int W = c.W, H = c.H;
        SCOPED_TRACE(c.what);
        dlg->clear();
        QFile::remove(work.file("panorama/vue.jpg"));
        QFile::remove(work.file("panorama/vue.ptv"));
        const QString chosen = make(c.in_panorama ? work.file("panorama/vue.jpg") : pictures.file("vue.jpg"), W, H);
        if (c.tiled) write_ptv(chosen, work.file("panorama/vue.ptv"), "vue", TileSettings{});
        choose(chosen);
        f().RadioGroup1->setItemIndex(c.kind_item);
        f().CheckBox15->setChecked(c.tiled);
        f().valid_temp->click_from_code();
        ASSERT_EQ(dlg->texts("error"), QStringList{});

        const int d = f().Image1->width();
        const QSize working = f().Image1->picture().size();
        ASSERT_LT(working.width(), W);
        const QSize named = c.full_size ? QSize(W, H) : working;
        // At 360°, the full panorama is as wide as the named file.
        EXPECT_EQ(dlg->texts("information").contains(QString::fromUtf8(kMessageMemoireJava)), named.width() > 26000);
        // Memory while loading: two copies of 4 bytes a pixel.
        EXPECT_EQ(f().Edit29->text().toStdString(), std::to_string(2 * 4 * named.width() * named.height() / 1024));

        // A point hotspot at (100, 40) of the view.
        hotspot& h = table_hotspots[0];
        h = hotspot();
        h.forme = 1;
        h.x1 = 100;
        h.y1 = 40;
        h.type_info = h.type_lien = h.cible = -1;
        dernier_hotspot = 0;
        f().choix_applet->setItemIndex(2);
        f().Edit6->setText("visite");
        f().f1Click(nullptr);
        ASSERT_EQ(dlg->texts("error"), QStringList{});

        const QStringList page = read_lines(work.file("visite.htm"));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.file))) << page.join("\n").toStdString();
        // The view shows the working picture at d / its width, both ways.
        const auto at = [&](int view, int named_size, int working_size) {
            return round_half_even(double(view) * working.width() / d * named_size / working_size);
        };
        const QString position = QStringLiteral("x%1 y%2 c")
                                     .arg(at(100, named.width(), working.width()))
                                     .arg(at(40, named.height(), working.height()));
        EXPECT_EQ(page.filter("name=hotspot0 ").value(0).section(u'"', 1, 1).left(position.size()).toStdString(),
                  position.toStdString());
    }
}

}  // namespace
