// The zoom page: zone pictures over the panorama, adding, selecting, storing, the view
// labels, the aspect rule, the detail pictures, deleting and stepping.
#include "picture_fixture.h"
#include "zoom_fixture.h"

#include <QAction>

namespace {

TEST_F(ZoomTest, ANewZoneIsSelectedAtTheClickWithThePictureOfEdt1) {
    add_at(600, 300);
    ASSERT_TRUE(zone(0));
    EXPECT_EQ(zone(0)->geometry(), QRect(600, 300, 30, 30));
    EXPECT_EQ(shows(0), "blanc.jpg");
    EXPECT_EQ(selected(), "zoom_zone0");
    EXPECT_FALSE(f().JvSwitch2->isChecked());
    EXPECT_EQ(f().cysResizer1->control(), zone(0));
    EXPECT_EQ(zone_rect(zones_zoom[0]), QRect(600, 300, 30, 30));
    EXPECT_EQ(f().cx_label->text(), "615");
    EXPECT_EQ(f().Cy_label->text(), "315");
    EXPECT_EQ(f().fov_label->text(), "8.48");

    add_with("porte.jpg", 100, 50);
    EXPECT_EQ(shows(1), "porte.jpg");
    EXPECT_TRUE(QFile::exists(work.file("porte.jpg")));
    // A click below the view or with the switch off adds nothing.
    f().JvImage5MouseDown(f().JvImage5, 10, 10);
    f().JvSwitch2->click();
    f().JvImage5MouseDown(f().JvImage5, 10, f().JvImage5->height() + 1);
    EXPECT_EQ(derniere_zone, 1);
}

// "Ajouter" used to keep the zone selected with edt1 emptied: the next store wrote an empty
// file name into it, and a picture chosen then was shown on it.
TEST_F(ZoomTest, AjouterLetsTheZoneGoSoThatNothingIsStoredOverIt) {
    add_with("a.jpg", 100, 100);
    f().JvSwitch2->click();
    EXPECT_TRUE(f().edt1->text().isEmpty());
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(f().num_zoom_courant(), -1);
    choose(detail("b.jpg"));
    EXPECT_EQ(shows(0), "a.jpg");
    EXPECT_EQ(zones_zoom[0].fichier, "a.jpg");
    f().z_ecran_to_data(f().num_zoom_courant());  // what saving and exporting do first
    EXPECT_EQ(zones_zoom[0].fichier, "a.jpg");
    f().JvImage5MouseDown(f().JvImage5, 300, 100);
    EXPECT_EQ(shows(1), "b.jpg");
    f().btn5->click();  // stores zone 1, selects zone 0
    EXPECT_EQ(zones_zoom[1].fichier, "b.jpg");
    EXPECT_EQ(zones_zoom[0].fichier, "a.jpg");
    EXPECT_EQ(f().edt1->text(), "a.jpg");
}

// The labels give the view where the viewer shows the zone: in the full circle that the page
// builds for a partial panorama, and in pixels of the file the page names. They used to
// spread 360 degrees over the view whatever the panorama, and counted the tilt from the
// view's top.
TEST_F(ZoomTest, TheLabelsGiveTheViewWhereTheViewerShowsTheZone) {
    sous_dossier_images = "panorama";
    QDir().mkpath(work.file("panorama"));
    const struct {
        const char* what;
        int panomode, pwidth;
        QSize named;  // the picture the page names, when it is not the view's own copy
        const char *tilt, *pan, *fov;
    } cases[] = {
        {"full circle", 1, 0, QSize(), "85.76", "-175.76", "8.48"},
        {"partial, 180 degrees: from x 637 of 2548", 2, 2548, QSize(), "42.88", "-87.88", "4.24"},
        {"full circle naming a larger file of its own aspect", 1, 0, QSize(2548, 1300), "87.51", "-175.76", "8.48"},
    };
    for (const auto& c : cases) {
        panomode = c.panomode;
        pwidth = c.pwidth;
        f().Label16->setText(c.named.isEmpty() ? QString() : QStringLiteral("pano.jpg"));
        if (!c.named.isEmpty()) {
            QImage img(c.named, QImage::Format_RGB888);
            img.fill(Qt::white);
            write_picture(make_picture(img, PictureKind::Jpeg, 50), work.file("panorama/pano.jpg"));
        }
        add_at(0, 0);
        EXPECT_EQ(f().tilt_label->text(), QString::fromUtf8(c.tilt)) << c.what;
        EXPECT_EQ(f().pan_label->text(), QString::fromUtf8(c.pan)) << c.what;
        EXPECT_EQ(f().fov_label->text(), QString::fromUtf8(c.fov)) << c.what;
        f().z_ecran_to_data(f().num_zoom_courant());
        EXPECT_EQ(zones_zoom[derniere_zone].tilt + " " + zones_zoom[derniere_zone].pan + " " + zones_zoom[derniere_zone].fov,
                  QString("%1 %2 %3").arg(QString::fromUtf8(c.tilt), QString::fromUtf8(c.pan), QString::fromUtf8(c.fov)))
            << c.what;
    }
}

TEST_F(ZoomTest, TheHundredAndFirstZoneIsTheLast) {
    for (int i = 0; i <= kDernierIndex; ++i) add_at(i * 10, 5);
    ASSERT_EQ(derniere_zone, 100);
    EXPECT_TRUE(zone(100));
    EXPECT_TRUE(dlg->texts("information").isEmpty());
    add_at(5, 200);
    EXPECT_EQ(dlg->texts("information"), QStringList{"le nombre de zoom est limité à 100"});
    EXPECT_EQ(derniere_zone, 100);
    EXPECT_FALSE(zone(101));
}

TEST_F(ZoomTest, DeletingZoneOneOfThreeShiftsTheRecordsAndRebuildsThePictures) {
    add_with("z0.jpg", 10, 10);
    add_with("z1.jpg", 100, 10);
    add_with("z2.jpg", 200, 10);
    f().JvSpinEdit3->setValue(45);
    f().btn6->click();  // stores zone 2, selects zone 0
    f().btn6->click();
    ASSERT_EQ(selected(), "zoom_zone1");

    dlg->confirms.push_back(false);
    f().btn3->click();
    EXPECT_EQ(derniere_zone, 2);
    EXPECT_EQ(selected(), "");
    f().btn3->click();  // nothing selected: no question
    EXPECT_EQ(dlg->texts("confirm").size(), 1);

    f().btn6->click();  // nothing selected and nothing remembered: nothing
    EXPECT_EQ(selected(), "");
    zoomDrag(1);        // the frame is on no zone: a click selects nothing
    EXPECT_EQ(selected(), "");
    add_at(400, 10);
    zoomDrag(1);
    ASSERT_EQ(selected(), "zoom_zone1");
    dlg->confirms.push_back(true);
    f().btn3->click();
    EXPECT_EQ(dlg->texts("confirm").last(), "Suppression de l'objet .  Confirmation ?");
    EXPECT_EQ(derniere_zone, 2);
    EXPECT_EQ(shows(1), "z2.jpg");
    EXPECT_EQ(zone(1)->geometry(), QRect(200, 10, 30, 30));
    EXPECT_EQ(zones_zoom[1].fichier, "z2.jpg");
    EXPECT_EQ(zones_zoom[1].rotation, 45);
    EXPECT_EQ(zones_zoom[1].gauche, 200);
    EXPECT_TRUE(zone(2));
    EXPECT_FALSE(zone(3));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(f().cysResizer1->control(), nullptr);
}

TEST_F(ZoomTest, DeletingTheOnlyZoneLeavesNone) {
    add_at(10, 10);
    dlg->confirms.push_back(true);
    f().btn3->click();
    EXPECT_EQ(derniere_zone, -1);
    EXPECT_FALSE(zone(0));
    EXPECT_TRUE(f().findChildren<ScaledPicture*>().isEmpty());
}

TEST_F(ZoomTest, SteppingWrapsAndStoresTheZoneItLeaves) {
    add_at(10, 10);
    f().btn6->click();
    EXPECT_EQ(selected(), "zoom_zone0");
    f().btn5->click();
    EXPECT_EQ(selected(), "zoom_zone0");
    add_at(100, 10);
    add_at(200, 10);
    const struct { Button* b; const char* after; } steps[] = {
        {f().btn6, "zoom_zone0"}, {f().btn5, "zoom_zone2"}, {f().btn5, "zoom_zone1"}, {f().btn6, "zoom_zone2"},
    };
    for (const auto& s : steps) {
        s.b->click();
        EXPECT_EQ(selected(), QString::fromUtf8(s.after));
        EXPECT_EQ(f().cysResizer1->control(), zone_selectionnee.data());
    }
    // The zone left behind took its labels: zone 2 (cx 215 of 1274) was stored.
    EXPECT_EQ(zones_zoom[2].pan, "-119.25");
    // After "Ajouter" the steps start from the zone it let go.
    f().JvSwitch2->click();
    f().btn6->click();
    EXPECT_EQ(selected(), "zoom_zone0");
}

// A zone picture that fails used to leave the later zones without a picture, and stepping
// then met a hole.
TEST_F(ZoomTest, AZonePictureThatFailsShowsTheBlankOneAndStepsGoOn) {
    for (int i = 0; i < 3; ++i) {
        zones_zoom[i] = zoomzo{};
        zones_zoom[i].gauche = 50 * i;
        zones_zoom[i].largeur = zones_zoom[i].hauteur = 30;
        zones_zoom[i].fichier = QString("z%1.jpg").arg(i);
        QFile::copy(detail(zones_zoom[i].fichier), work.file(zones_zoom[i].fichier));
    }
    work.write("z1.jpg", "not a picture");
    derniere_zone = 2;
    f().recree_zoom_zone();
    EXPECT_EQ(dlg->texts("error").size(), 1);
    EXPECT_TRUE(dlg->texts("error").value(0).contains(work.file("z1.jpg"))) << dlg->texts("error").value(0).toStdString();
    EXPECT_EQ(shows(0), "z0.jpg");
    EXPECT_EQ(shows(1), "blanc.jpg");
    EXPECT_EQ(shows(2), "z2.jpg");
    EXPECT_EQ(selected(), "zoom_zone2");
    EXPECT_EQ(f().edt1->text(), "z2.jpg");
    for (const char* expected : {"zoom_zone0", "zoom_zone1", "zoom_zone2", "zoom_zone0"}) {
        f().btn6->click();
        EXPECT_EQ(selected(), QString::fromUtf8(expected));
    }
    EXPECT_EQ(zones_zoom[1].fichier, "z1.jpg");
}

TEST_F(ZoomTest, ResizingKeepsThePictureFilesAspect) {
    add_with("large.jpg", 100, 100, 400, 300);
    EXPECT_LE(zone(0)->shown().width(), 50);  // kept at the size shown, not the file's
    f().cysResizer1->changeBounds(QRect(100, 100, 100, 30));
    EXPECT_EQ(zone(0)->geometry(), QRect(100, 100, 100, 84));  // (100 + 12) * 3 / 4
    zone(0)->grab();                                           // painted at its new size
    EXPECT_EQ(zone(0)->shown().size(), QSize(100, 75));        // read again for that size
    EXPECT_EQ(f().fov_label->text(), "28.26");
    EXPECT_EQ(f().cx_label->text(), "150");
    f().cysResizer1->changeBounds(QRect(300, 90, 100, 84));  // a move: the labels follow
    EXPECT_EQ(f().cx_label->text(), "350");
    EXPECT_EQ(f().Cy_label->text(), "132");
    zone(0)->clearPicture();  // a picture of no width keeps the proposed height
    f().cysResizer1->changeBounds(QRect(300, 90, 100, 55));
    EXPECT_EQ(zone(0)->height(), 55);
}

TEST_F(ZoomTest, AChosenPictureNeverReplacesAnotherSilently) {
    add_with("vue.jpg", 10, 10);
    const QByteArray first = work.read("vue.jpg");
    // The same file, chosen in the working folder: no question, no copy.
    choose(work.file("vue.jpg"));
    EXPECT_TRUE(dlg->texts("confirm").isEmpty());
    EXPECT_EQ(work.read("vue.jpg"), first);
    // Another file of that name: asked, and kept on No.
    TempFolder other;
    QImage red(64, 32, QImage::Format_RGB888);
    red.fill(Qt::red);
    write_picture(make_picture(red, PictureKind::Jpeg, 80), other.file("vue.jpg"));
    dlg->confirms.push_back(false);
    choose(other.file("vue.jpg"));
    EXPECT_EQ(dlg->texts("confirm"), QStringList{"Ce ficher existe déjà . Le remplacer ?"});
    EXPECT_EQ(work.read("vue.jpg"), first);
    dlg->confirms.push_back(true);
    choose(other.file("vue.jpg"));
    EXPECT_EQ(work.read("vue.jpg"), other.read("vue.jpg"));
    EXPECT_EQ(zone(0)->fileSize(), QSize(64, 32));
}

}  // namespace

namespace {

// The zoom view used to take the strip's bounds on the picture page: zones then stood on
// other pixels than the picture's times echelle_affichage.
TEST_F(PictureTest, TheZoomViewShowsThePictureAtTheHotspotViewsScale) {
    choose(make(pictures.file("lac.jpg"), 2000, 600));
    const QImage& shown = f().Image1->picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(f().JvImage5->width(), f().Image1->width());
    EXPECT_EQ(f().JvImage5->height(), f().Image1->height());
    EXPECT_EQ(f().JvImage5->pos(), QPoint(0, 0));
    EXPECT_NEAR(f().JvImage5->height(), shown.height() * echelle_affichage, 1.0);
    EXPECT_EQ(f().JvImage5->picture().size(), shown.size());
}

}  // namespace
