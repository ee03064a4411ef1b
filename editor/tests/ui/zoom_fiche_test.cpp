// The full-resolution zoom sheet: zones at the sheet picture's scale, clicks that store the
// zone left behind, Ok that writes every zone back, and the close box that does not.
#include "zoom_fixture.h"

#include "editor/zoom_fiche.h"
#include "platform/ui/gradient_panel.h"

#include <QMouseEvent>

namespace {

class ZoomSheetTest : public ZoomTest {
protected:
    void SetUp() override {
        ZoomTest::SetUp();
        echelle_affichage = 0.5;  // a working copy 640 x 320 of a full circle, shown 320 wide
        largeur_image = 640;
        hauteur_image = 320;
        add_with("a.jpg", 100, 50);
        add_with("b.jpg", 300, 70);
    }
    // The sheet shows a w x h JPEG.
    void sheet_picture(int w, int h) {
        QImage img(w, h, QImage::Format_RGB888);
        img.fill(Qt::darkGray);
        chemin_image = work.file("panorama/pano.jpg");
        QDir().mkpath(work.file("panorama"));
        write_picture(make_picture(img, PictureKind::Jpeg, 80), chemin_image);
    }
    ScaledPicture* on_sheet(int k) { return sheet->zone(k); }

    SideWindow<Tzoom_fiche> sheet{zoom_fiche};
};

// Ok used to change the rectangles only: the page then opened a zone moved on the sheet
// where it stood before, until it was selected on the zoom page again.
TEST_F(ZoomSheetTest, OkWritesEveryZoneBackIntoItsRecordAndTheEditorsPicture) {
    sheet_picture(640, 320);
    QList<QRect> seen;
    desk->while_shown = [&](QWidget* w) {
        EXPECT_EQ(w, sheet.get());
        w->show();  // as the modal show does
        for (int k = 0; k <= 1; ++k) seen << (on_sheet(k) ? on_sheet(k)->geometry() : QRect());
        EXPECT_EQ(sheet->cyszoomResizer1->control(), on_sheet(1));
        on_sheet(0)->setGeometry(41, 61, 90, 44);
        sheet->btn1->click();
    };
    f().btn4->click();

    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QRect(200, 100, 60, 60));
    EXPECT_EQ(seen[1], QRect(600, 140, 60, 60));
    EXPECT_EQ(zone_rect(zones_zoom[0]), QRect(20, 30, 45, 22));  // 20.5 and 30.5 to even
    EXPECT_EQ(zone(0)->geometry(), QRect(20, 30, 45, 22));
    EXPECT_EQ(zone_rect(zones_zoom[1]), QRect(300, 70, 30, 30));  // untouched, unchanged
    EXPECT_EQ(zone(1)->geometry(), QRect(300, 70, 30, 30));
    // Its view is that of where it lies on the sheet, finer than the rounded rectangle:
    // centre (86, 83) of the 640 x 320 copy, not (85, 82), 90 wide.
    EXPECT_EQ(zones_zoom[0].pan, "-131.63");
    EXPECT_EQ(zones_zoom[0].tilt, "43.31");
    EXPECT_EQ(zones_zoom[0].fov, "50.63");
    EXPECT_EQ(zones_zoom[0].fichier, "a.jpg");
    EXPECT_FALSE(on_sheet(0));
    EXPECT_TRUE(sheet->image1->picture().isNull());
    EXPECT_EQ(selected(), "zoom_zone1");
    EXPECT_EQ(f().cysResizer1->control(), zone(1));
}

// The selected zone moved on the sheet: the labels show where it now is, and storing it (as
// saving and exporting do) keeps that view.
TEST_F(ZoomSheetTest, TheLabelsFollowTheSelectedZoneMovedOnTheSheet) {
    sheet_picture(640, 320);
    ASSERT_EQ(selected(), "zoom_zone1");
    desk->while_shown = [&](QWidget*) {
        on_sheet(1)->setGeometry(0, 0, 60, 60);
        sheet->btn1->click();
    };
    f().btn4->click();
    EXPECT_EQ(zone(1)->geometry(), QRect(0, 0, 30, 30));
    const QStringList labels{f().cx_label->text(), f().Cy_label->text(), f().pan_label->text(),
                             f().tilt_label->text(), f().fov_label->text()};
    EXPECT_EQ(labels, (QStringList{"15", "15", "-163.13", "73.13", "33.75"}));
    f().z_ecran_to_data(f().num_zoom_courant());
    EXPECT_EQ(zones_zoom[1].pan + " " + zones_zoom[1].tilt + " " + zones_zoom[1].fov, "-163.13 73.13 33.75");
}

// The close box writes nothing back; a zone stored by a click on the sheet keeps the
// sheet's rectangle in its record, with that rectangle's view.
TEST_F(ZoomSheetTest, TheCloseBoxLeavesTheEditorsPictures) {
    sheet_picture(640, 320);
    desk->while_shown = [&](QWidget* w) {
        w->show();  // as the modal show does
        sheet->zoomDragMouseDown(on_sheet(0));
        on_sheet(0)->move(10, 14);
        sheet->zoomDragMouseDown(on_sheet(1));
        on_sheet(1)->move(500, 500);
        sheet->close();
    };
    f().btn4->click();
    EXPECT_EQ(zone_rect(zones_zoom[0]), QRect(5, 7, 30, 30));
    EXPECT_EQ(zones_zoom[0].pan + " " + zones_zoom[0].tilt + " " + zones_zoom[0].fov, "-157.50 65.25 33.75");
    EXPECT_EQ(zone(0)->geometry(), QRect(100, 50, 30, 30));
    EXPECT_EQ(zone_rect(zones_zoom[1]), QRect(300, 70, 30, 30));
    EXPECT_EQ(zone(1)->geometry(), QRect(300, 70, 30, 30));
    EXPECT_TRUE(on_sheet(0));  // until the next showing frees them
    // Closed, the sheet holds no picture: neither the panorama nor the zones' copies.
    EXPECT_TRUE(sheet->image1->picture().isNull());
    EXPECT_TRUE(on_sheet(0)->shown().isNull());
    EXPECT_TRUE(on_sheet(1)->shown().isNull());
    sheet->FormShow(sheet.get());
    EXPECT_EQ(on_sheet(0)->geometry(), QRect(10, 14, 60, 60));
    EXPECT_EQ(sheet->findChildren<ScaledPicture*>().size(), 2);
}

// The sheet may show the chosen file, larger than the view's copy: the zones follow that
// picture's real width, and an untouched sheet changes no record.
TEST_F(ZoomSheetTest, ALargerSheetPictureKeepsTheZonesInPlace) {
    echelle_affichage = 1.0;
    sheet_picture(1280, 640);
    desk->while_shown = [&](QWidget*) {
        EXPECT_EQ(on_sheet(0)->geometry(), QRect(200, 100, 60, 60));
        EXPECT_EQ(on_sheet(1)->geometry(), QRect(600, 140, 60, 60));
        sheet->moinslargeur1->trigger();
    };
    f().btn4->click();
    EXPECT_EQ(zone_rect(zones_zoom[0]), QRect(100, 50, 30, 30));
    EXPECT_EQ(zone_rect(zones_zoom[1]), QRect(300, 70, 30, 30));
}

TEST_F(ZoomSheetTest, APictureTheSheetCannotShowMakesNoZonesAndOkWritesNothing) {
    work.write("broken.jpg", "not a picture");
    const struct { QString path; QString kind; QString text; } cases[] = {
        {work.file("pano.png"), "information", "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"},
        {work.file("broken.jpg"), "message", "Erreur durant le chargement de l'image!"},
    };
    for (const auto& c : cases) {
        chemin_image = c.path;
        dlg->clear();
        bool had_zones = true;
        desk->while_shown = [&](QWidget*) {
            had_zones = on_sheet(0) != nullptr;
            sheet->btn1->click();
        };
        f().btn4->click();
        EXPECT_EQ(dlg->texts(c.kind), QStringList{c.text}) << c.path.toStdString();
        EXPECT_FALSE(had_zones);
        EXPECT_EQ(zone_rect(zones_zoom[0]), QRect(100, 50, 30, 30));
        EXPECT_EQ(zone(1)->geometry(), QRect(300, 70, 30, 30));
    }
}

// On the 1280 x 800 screen of the window tests.
TEST_F(ZoomSheetTest, RightReleaseBringsTheToolPanelWithinOneScreen) {
    EXPECT_EQ(sheet->Panel1->geometry(), QRect(304, 24, 361, 41));
    sheet_picture(3200, 1000);
    sheet->FormShow(sheet.get());
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(3000, 900), QPointF(3000, 900), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
    sheet->Image1MouseUp(sheet->image1, &right);
    EXPECT_EQ(sheet->Panel1->pos(), QPoint(440, 100));
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    sheet->Image1MouseUp(sheet->image1, &left);
    EXPECT_EQ(sheet->Panel1->pos(), QPoint(440, 100));
}

}  // namespace
