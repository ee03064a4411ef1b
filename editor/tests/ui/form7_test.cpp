// The full-resolution hotspot sheet: markers at the sheet picture's scale, moved there and
// brought back to the editor's markers when it closes.
#include "hotspot_fixture.h"

#include "editor/form7.h"
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <functional>

namespace {

// Adds the sheet to the hotspot fixture. Button17 shows it, and the checks on open markers run
// inside desk->while_shown, since the markers are gone again once the click returns.
class SheetTest : public HotspotTest {
protected:
    // The editor reaches the sheet through the global Form7, so it is set before any test can
    // press Button17 and cleared before the sheet is freed.
    void SetUp() override {
        HotspotTest::SetUp();
        sheet = std::make_unique<TForm7>();
        Form7 = sheet.get();
    }
    void TearDown() override {
        Form7 = nullptr;
        sheet.reset();
        HotspotTest::TearDown();
    }
    // The sheet shows a w x h JPEG.
    QString picture(const QString& name, int w, int h) {
        // Writes a plain grey JPEG, creating subfolders if the name has any, and makes it the
        // current picture through chemin_image.
        QImage img(w, h, QImage::Format_RGB888);
        img.fill(Qt::gray);
        const QString path = work.file(name);
        QDir().mkpath(QFileInfo(path).path());
        write_picture(make_picture(img, PictureKind::Jpeg, 80), path);
        chemin_image = path;
        return path;
    }
    // The result is null when the sheet has no such marker, and tests use that to see that it
    // holds none.
    ManyShape* on_sheet(int k) const { return sheet->marker(QString("bouton%1").arg(k)); }

    std::unique_ptr<TForm7> sheet;
};

// A closed sheet holds no picture, however it was closed; the next show decodes it again.
TEST_F(SheetTest, AClosedSheetHoldsNoPicture) {
    echelle_affichage = 0.5;
    picture("panorama/pano.jpg", 640, 320);
    add_at(100, 50);
    const std::function<void()> closings[] = {[&] { sheet->Button2->click(); },
                                              [&] { sheet->moinslargeur1->trigger(); },
                                              [&] { sheet->close(); }};
    for (const auto& closing : closings) {
        QSize seen;
        desk->while_shown = [&](QWidget* w) {
            w->show();  // as the modal show does
            seen = sheet->Image1->picture().size();
            closing();
            EXPECT_FALSE(w->isVisible());
        };
        f().Button17->click();
        EXPECT_EQ(seen, QSize(640, 320));
        EXPECT_TRUE(sheet->Image1->picture().isNull());
    }
    // Hidden without a close, as a modal show may end.
    sheet->FormShow(sheet.get());
    sheet->show();
    ASSERT_FALSE(sheet->Image1->picture().isNull());
    sheet->hide();
    EXPECT_TRUE(sheet->Image1->picture().isNull());
}

TEST_F(SheetTest, MarkersMovedOnTheSheetComeBackToEveryRecord) {
    echelle_affichage = 0.5;  // the working copy, 640 wide, shown 320 wide
    picture("panorama/pano.jpg", 640, 320);
    f().RadioGroup5->setItemIndex(1);
    add_at(10, 20);  // a point
    f().RadioGroup5->setItemIndex(0);
    add_at(100, 50);
    add_at(200, 80);
    f().Edit14->setText("kept");

    QList<QRect> seen;
    desk->while_shown = [&](QWidget*) {
        for (int k = 0; k <= 2; ++k) seen << on_sheet(k)->geometry();
        // The user clicks a sheet marker (its record takes sheet values), then moves all.
        press(on_sheet(2));
        EXPECT_EQ(f().cyResizer1->parentWidget(), sheet->PanView);
        on_sheet(0)->move(41, 61);
        on_sheet(1)->setGeometry(301, 120, 90, 44);
        on_sheet(2)->setGeometry(7, 5, 21, 30);
        press(on_sheet(1));
    };
    f().Button17->click();

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], QRect(20, 40, 24, 24));
    EXPECT_EQ(seen[1], QRect(200, 100, 60, 60));
    const struct { int k; QRect bounds; } expected[] = {
        {0, QRect(20, 30, 12, 12)},  // 41 * 0.5 = 20.5 rounds to 20; a point stays 12 x 12
        {1, QRect(150, 60, 45, 22)},
        {2, QRect(4, 2, 10, 15)},    // 3.5 to 4, 2.5 to 2, 10.5 to 10
    };
    for (const auto& e : expected) {
        const hotspot& h = table_hotspots[e.k];
        EXPECT_EQ(QRect(h.x1, h.y1, h.x2 - h.x1, h.y2 - h.y1), e.bounds) << e.k;
        EXPECT_EQ(marker(e.k)->geometry(), e.bounds) << e.k;
    }
    EXPECT_FALSE(on_sheet(0));
    EXPECT_FALSE(hotspot_selectionne);
    EXPECT_FALSE(shape_courante);
    EXPECT_EQ(f().cyResizer1->window(), &f());
}

// The sheet may show the chosen file, larger than the view's copy: the markers follow that
// picture, and an untouched sheet changes no record.
TEST_F(SheetTest, ALargerSheetPictureKeepsTheMarkersInPlace) {
    echelle_affichage = 1.0;
    // The ratio is 1280 / 640 = 2 although the scale is 1, so 100 becomes 200 and the size of 30
    // becomes 60.
    largeur_image = 640;
    picture("choisie.jpg", 1280, 640);
    add_at(100, 50);
    add_at(300, 70);
    desk->while_shown = [&](QWidget*) {
        EXPECT_EQ(on_sheet(0)->geometry(), QRect(200, 100, 60, 60));
        EXPECT_EQ(on_sheet(1)->geometry(), QRect(600, 140, 60, 60));
    };
    f().Button17->click();
    EXPECT_EQ(table_hotspots[0].x1, 100);
    EXPECT_EQ(table_hotspots[1].x2, 330);
    EXPECT_EQ(table_hotspots[1].y2, 100);
}

TEST_F(SheetTest, APictureTheSheetCannotShowLeavesTheRecords) {
    add_at(100, 50);
    add_at(300, 70);
    work.write("broken.jpg", "not a picture");
    // The first two are refused for their file type, even though pano.png does not exist. The
    // third has an accepted extension and fails only when it is loaded.
    const struct { QString path; QString kind; QString text; } cases[] = {
        {work.file("pano.png"), "information", "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"},
        {QString(), "information", "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"},
        {work.file("broken.jpg"), "message", "Erreur durant le chargement de l'image!"},
    };
    for (const auto& c : cases) {
        chemin_image = c.path;
        dlg->clear();
        const hotspot before0 = table_hotspots[0], before1 = table_hotspots[1];
        // Starting from true makes the test fail if the callback never runs.
        bool had_markers = true;
        desk->while_shown = [&](QWidget*) { had_markers = on_sheet(0) != nullptr; };
        f().Button17->click();
        EXPECT_EQ(dlg->texts(c.kind), QStringList{c.text}) << c.path.toStdString();
        EXPECT_FALSE(had_markers) << c.path.toStdString();
        EXPECT_EQ(table_hotspots[0].x1, before0.x1);
        EXPECT_EQ(table_hotspots[1].x2, before1.x2);
        EXPECT_EQ(table_hotspots[1].nom, before1.nom);
        EXPECT_EQ(dernier_hotspot, 1);
    }
}

// An error while the sheet is open used to be swallowed: the user now sees it, and the
// markers moved before it still come back.
TEST_F(SheetTest, AnErrorWhileTheSheetIsOpenIsToldAndItsMarkersStillComeBack) {
    echelle_affichage = 0.5;
    picture("panorama/pano.jpg", 640, 320);
    add_at(100, 50);
    desk->while_shown = [&](QWidget*) {
        on_sheet(0)->move(41, 61);
        throw PlatformError("Le disque a disparu");
    };
    f().Button17->click();
    EXPECT_EQ(dlg->texts("error"), QStringList{"Le disque a disparu"});
    EXPECT_EQ(QPoint(table_hotspots[0].x1, table_hotspots[0].y1), QPoint(20, 30));
    EXPECT_EQ(marker(0)->pos(), QPoint(20, 30));
    EXPECT_FALSE(on_sheet(0));
}

TEST_F(SheetTest, RightReleaseBringsTheToolPanelWithinOneScreen) {
    picture("pano.jpg", 2000, 900);
    // The handler is called directly, so the sheet takes the picture's size without being opened.
    sheet->FormShow(sheet.get());
    EXPECT_EQ(sheet->Image1->size(), QSize(2000, 900));
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(1500, 850), QPointF(1500, 850), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
    sheet->Image1MouseUp(sheet->Image1, &right);
    // The panel lands 1280 pixels left of the release and 800 above it: 1500 - 1280 = 220 and 850
    // - 800 = 50.
    EXPECT_EQ(sheet->Panel1->pos(), QPoint(220, 50));
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    sheet->Image1MouseUp(sheet->Image1, &left);
    EXPECT_EQ(sheet->Panel1->pos(), QPoint(220, 50));
}

}  // namespace
