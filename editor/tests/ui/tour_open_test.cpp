// "Ouvrir un tour" and the tour-file page's reopen: a saved tour opens as it was saved,
// and a file that cannot be read whole changes nothing.
#include "picture_fixture.h"

#include "editor/core/connection.h"
#include "editor/zoom_fiche.h"

#include "platform/core/text_lines.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/scaled_picture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <array>
#include <functional>

namespace {

// One row of a test table, filled by position, so a row can stop at the last field it needs:
// {"partial", 1, 180} leaves no plan, compass, hotspot, zone, sound or map. make_tour turns it
// into control settings and table records.
struct TourCase {
    const char* what;
    int kind = 0;        // item of RadioGroup1
    int extent = 360;
    int type = 0;        // RadioGroup6
    bool plan = false;
    bool compass = false;
    int hotspots = 0;
    int zones = 0;
    int sounds = 0;
    bool geolocation = false;
};

class OpenTour : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        put_jar("ptviewer25.jar");
        starts_as_the_program_does();
    }

    // Reloads the three texts into globals from the program folder. fresh_editor repeats it
    // because it resets the state that a start would have filled.
    void starts_as_the_program_does() {
        modele_haut = read_lines(program.path() + "haut.txt");
        modele_bas = read_lines(program.path() + "bas.txt");
        lignes_formulaire = read_lines(program.path() + "form.txt");
    }

    void after_restart() override { starts_as_the_program_does(); }

    // A fresh editor over an empty working folder, for each case of a table.
    void fresh_editor_and_folder() {
        fresh_editor();
        QDir(work.path()).removeRecursively();
        QDir().mkpath(work.file("panorama"));
        dossier_travail = work.path();
        sous_dossier_images = "panorama";
        put_jar("ptviewer25.jar");
    }

    // A tour made through the editor as a user makes one, validated.
    void make_tour(const TourCase& c) {
        f().Edit4->setText(work.path());
        f().Edit6->setText("lac");
        // As defining the working folder does.
        f().f1->setEnabled(true);
        f().choix_applet->setItemIndex(2);
        f().RadioGroup6->setItemIndex(c.type);
        choose(make(pictures.file("lac.jpg"), 2000, 300));
        f().RadioGroup1->setItemIndex(c.kind);
        f().JvSpinEdit1->setValue(c.extent);
        f().valid_temp->click_from_code();
        f().valider->click_from_code();
        ASSERT_EQ(verrou_dossier, 2) << dlg->texts().join("\n").toStdString();

        for (int k = 0; k < c.hotspots; ++k) {
            hotspot& h = table_hotspots[k];
            h = hotspot();
            h.x1 = static_cast<std::uint16_t>(k * 10), h.y1 = 20, h.x2 = static_cast<std::uint16_t>(k * 10 + 8), h.y2 = 40;
            h.couleur = k % 2 ? 16711680 : 255;
            h.nom = QString("porte %1").arg(k);
            h.nom_visible = k % 2;
            h.texte_info = "Entrée";
            h.type_lien = 2;
            h.lien = "http://ex.org/v?nom=2&type=1&image=x";
            h.forme = k % 2;
        }
        dernier_hotspot = c.hotspots - 1;
        f().recree_shape();
        for (int k = 0; k < c.zones; ++k) {
            zoomzo& z = zones_zoom[k];
            z = zoomzo();
            z.gauche = k * 5, z.haut = 10, z.largeur = 30, z.hauteur = 20;
            z.fichier = QString("zoom_zone%1.jpg").arg(k);
            if (!QFile::exists(work.file(z.fichier))) make(work.file(z.fichier), 8, 8);  // its detail picture
            z.rotation = k;
        }
        derniere_zone = c.zones - 1;
        f().recree_zoom_zone();
        f().recalcule_vues_zones();  // their views, as placing them on the zoom page gives them
        for (int k = 0; k < c.sounds; ++k) liste_sons << QString("son%1.wav").arg(k);
        nb_son = static_cast<int>(liste_sons.size()) - 1;
        f().title->setText("Le lac, fov=20");
        f().comment->setText("Vue du ponton");
        f().description->setLines({"Une ligne qui dit sound3=x", "", "tilt=5"});
        if (c.plan) {
            make(work.file("panorama/plan.jpg"), 120, 80);
            nom_plan = "plan.jpg";
            f().shape1->setPicture(load_picture(work.file("panorama/plan.jpg")).image);
            plan_x = 700, plan_y = 150, plan_w = 200, plan_h = 150;
        }
        f().CheckBox8->setChecked(c.compass);
        if (c.compass) {
            f().JvImage2->move(90, 230);
            f().Edit16->setText("30");
            f().edit_compass->setText("compass3.gif");
        }
        if (c.geolocation) {
            f().geocoder->setChecked(true);
            f().Latitude->setText("45.9");
            f().Longitude->setText("6.13");
        }
    }

    void menu_save() { f().Enregistrer1->trigger(); }
    // The save over a file that exists: the user agrees to replace it.
    void menu_save_over() {
        dlg->confirms.push_back(true);
        menu_save();
    }
    QByteArray page() {
        QFile::remove(work.file("lac.htm"));
        f().f1->trigger();
        return work.read("lac.htm");
    }
    // The tour as the tour file would hold it now.
    QByteArray as_saved() { return join_lines_cp1252(lignes_fichier_tour(f().rassemble_valeurs_tour())); }
    void open(const QString& path) {
        dlg->files.push_back(path);
        f().ouvrirunexercice1->trigger();
    }
    // Every box shown, one a line.
    std::string boxes() {
        return (dlg->texts("information") + dlg->texts("message") + dlg->texts("error")).join("\n").toStdString();
    }
    int markers(const char* prefix) {
        int n = 0;
        while (f().findChild<QWidget*>(QString("%1%2").arg(QString::fromUtf8(prefix)).arg(n))) ++n;
        return n;
    }
};

// Saved, opened into a fresh editor: the same records, controls and page, byte for byte.
TEST_F(OpenTour, ASavedTourOpensAsItWasSaved) {
    const TourCase cases[] = {
        {"360°, nothing placed", 0, 360},
        {"360° with one hotspot, one zone, one sound", 0, 360, 0, false, false, 1, 1, 1},
        {"partial with plan and compass", 1, 120, 1, true, true, 3, 2, 2},
        {"partial with plan, compass off", 1, 200, 1, true, false, 1, 0, 0},
        {"zoom, compass on in a simple tour", 2, 60, 0, false, true, 0, 1, 0},
        {"full tables, 150 sounds, map", 0, 360, 0, false, false, 101, 101, 150, true},
    };
    for (const TourCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_editor_and_folder();
        make_tour(c);
        if (HasFatalFailure()) return;
        dlg->clear();
        menu_save();
        const QByteArray saved = work.read("lac.pano");
        ASSERT_EQ(as_saved(), saved);
        const QByteArray page_before = page();
        const double scale = echelle_affichage;

        fresh_editor();
        open(work.file("lac.pano"));
        EXPECT_EQ(boxes(), "");
        EXPECT_EQ(as_saved(), saved);
        // nb_roi has no key: both editors keep their own, the start-up one.
        EXPECT_EQ(page(), page_before);
        EXPECT_EQ(echelle_affichage, scale);
        EXPECT_EQ(markers("bouton"), c.hotspots);
        EXPECT_EQ(markers("zoom_zone"), c.zones);
        EXPECT_EQ(verrou_dossier, 2);
        EXPECT_FALSE(f().tab_image->isEnabled());
        EXPECT_TRUE(f().upload_ftp->isEnabled());
        EXPECT_EQ(f().geocoder->isChecked(), c.geolocation);
        EXPECT_EQ(f().PageControl1->pageVisible(6), c.geolocation);
        EXPECT_FALSE(f().PageControl1->pageVisible(8));
        EXPECT_TRUE(f().cySimpleGauge1->isHidden());
        EXPECT_EQ(f().cySimpleGauge1->value(), 11);
    }
}

// Zones moved on the full-resolution sheet: the page opens them where they now lie in the
// picture, and the tour saved and opened again gives the same page. The sheet used to
// leave their views as they were, and the open then changed the selected zone's texts.
TEST_F(OpenTour, ZonesMovedOnTheSheetKeepTheirPlaceThroughSaveAndOpen) {
    SideWindow<Tzoom_fiche> sheet{zoom_fiche};
    // The sheet shows the chosen 2000 x 300 picture. Zone 0 goes 3 pixels right of its
    // middle and 2 below, 100 wide; zone 1 to column 501, row 78. In a full circle a pixel
    // is 0.18 degree; the partial picture spans 120 degrees, 0.06 a pixel. The sheet is
    // finer than the zoom view, whose pixels the records keep.
    const struct {
        const char* what;
        int kind, extent;
        double pan0, tilt0, pan1, tilt1, fov;
    } cases[] = {
        {"360°", 0, 360, 0.54, -0.36, -89.82, 12.96, 18.0},
        {"partial, 120°", 1, 120, 0.18, -0.12, -29.94, 4.32, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_editor_and_folder();
        make_tour({c.what, c.kind, c.extent, 0, false, false, 0, 2, 0});
        if (HasFatalFailure()) return;
        dlg->clear();
        desk->while_shown = [&](QWidget*) {
            ASSERT_TRUE(sheet->zone(0) && sheet->zone(1));
            sheet->zone(0)->setGeometry(953, 127, 100, 50);
            sheet->zone(1)->setGeometry(451, 53, 100, 50);
            sheet->btn1->click();
        };
        f().btn4->click();

        const QByteArray before = page();
        const QStringList lines = QString::fromLatin1(before).split(QStringLiteral("\r\n"));
        // Pan, tilt and fov of zone k, as the page gives them to its zoom applet.
        auto view = [&](int k) {
            const qsizetype at = lines.indexOf(QString("<param name=applet%1 value=\"{code= ptzoom.class}").arg(k));
            EXPECT_GE(at, 0) << k;
            auto value = [&](int line, const char* key) {
                QString v = lines.value(at + line);
                v.remove(QString("{%1=").arg(QString::fromUtf8(key))).remove(QStringLiteral("}\">")).remove(u'}');
                return v.toDouble();
            };
            return std::array<double, 3>{value(2, "pan"), value(3, "tilt"), value(5, "fov")};
        };
        // Within half a pixel of the picture.
        const double tolerance = 0.5 * c.extent / 2000.0;
        const auto v0 = view(0), v1 = view(1);
        EXPECT_NEAR(v0[0], c.pan0, tolerance);
        EXPECT_NEAR(v0[1], c.tilt0, tolerance);
        EXPECT_NEAR(v0[2], c.fov, tolerance);
        EXPECT_NEAR(v1[0], c.pan1, tolerance);
        EXPECT_NEAR(v1[1], c.tilt1, tolerance);
        EXPECT_NEAR(v1[2], c.fov, tolerance);

        menu_save();
        fresh_editor();
        open(work.file("lac.pano"));
        EXPECT_EQ(boxes(), "");
        EXPECT_EQ(page(), before);
    }
}

// Texts that no longer match their rectangles (an older editor's, a hand edit): the open
// gives every zone the view of its rectangle, so that the labels, the page and the next
// save agree.
TEST_F(OpenTour, TheOpenGivesEveryZoneTheViewOfItsRectangle) {
    make_tour({"partial", 1, 120, 0, false, false, 0, 3, 0});
    menu_save();
    QStringList views;
    for (int k = 0; k < 3; ++k) views << zones_zoom[k].tilt + " " + zones_zoom[k].pan + " " + zones_zoom[k].fov;
    ASSERT_FALSE(views.contains("-45.20 -1.98 17.00"));
    QString text = QString::fromLatin1(work.read("lac.pano"));
    text.replace(QRegularExpression(R"((zoom-zone\d+=(?:[^\]]*\]\[){5})[^\]]*\]\[[^\]]*\]\[[^\]]*\]\[)"),
                 "\\1-45.20][-1.98][17.00][");
    ASSERT_EQ(text.count("][-45.20][-1.98][17.00]["), 3);
    work.write("lac.pano", text.toLatin1());

    fresh_editor();
    open(work.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(zones_zoom[k].tilt + " " + zones_zoom[k].pan + " " + zones_zoom[k].fov, views[k]) << k;
    EXPECT_EQ(f().tilt_label->text() + " " + f().pan_label->text() + " " + f().fov_label->text(), views[2]);
}

// What the page depends on comes back with the tour: saved, then opened into a fresh editor
// as after a restart, the tour exports the same page, and the controls show what they showed.
TEST_F(OpenTour, AfterARestartTheTourExportsTheSamePage) {
    make_tour({"partial with plan and compass", 1, 120, 1, true, true, 2, 1, 1});
    QDir().mkpath(work.file("images"));  // as defining the working folder does
    dlg->clear();
    dlg->files.push_back(make(pictures.file("attente.jpg"), 40, 30));
    f().Button6->click_from_code();
    ASSERT_EQ(boxes(), "");
    f().CheckBox12->setChecked(true);
    f().choix_compass->setItemIndex(0);
    f().choix_curseur->setItemIndex(2);
    f().CheckBox15->setChecked(true);
    f().CheckBox6->setChecked(false);
    f().CheckBox2->setChecked(true);
    f().CheckBox10->setChecked(true);
    f().CheckBox11->setChecked(true);
    dlg->clear();
    menu_save();
    const QByteArray saved = work.read("lac.pano");
    for (const TourOption& o : kTourOptions)
        EXPECT_TRUE(saved.contains(QByteArray("\r\n") + o.key + "=")) << o.key;
    const QByteArray page_before = page();
    ASSERT_TRUE(page_before.contains("images/attente.jpg"));
    ASSERT_TRUE(page_before.contains("compass1.gif"));

    fresh_editor();
    open(work.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(page(), page_before);
    EXPECT_EQ(as_saved(), saved);
    EXPECT_EQ(f().choix_compass->itemIndex(), 0);
    EXPECT_EQ(f().Label40->text(), work.file("images/attente.jpg"));
    EXPECT_EQ(f().Image2->picture().size(), QSize(40, 30));
}

// The tour file keeps no strip count: a partial tour cut into 3 strips reopens with 3,
// its strips and page as they were, whatever count the editor held.
TEST_F(OpenTour, APartialTourReopensWithItsStripCount) {
    f().nb_roi->setValue(3);
    make_tour({"partial", 1, 180});
    menu_save();
    const QByteArray page_before = page();
    QStringList strips;
    for (int k = 1; k <= 3; ++k) strips << QString::fromLatin1(work.read(QString("panorama/%1lac.jpg").arg(k)).toBase64());

    fresh_editor();
    ASSERT_EQ(f().nb_roi->value(), 5);
    open(work.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(f().nb_roi->value(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(QString::fromLatin1(work.read(QString("panorama/%1lac.jpg").arg(k)).toBase64()), strips[k - 1]) << k;
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/4lac.jpg")));
    EXPECT_EQ(page(), page_before);
}

// Offline, the file's switch and position still come back, so the next save keeps them.
TEST_F(OpenTour, OfflineTheMapSwitchAndPositionComeFromTheFile) {
    make_tour({"map", 0, 360, 0, false, false, 0, 0, 0, true});
    // These differ from the 45.9 and 6.13 that make_tour enters, so the position found after the
    // reopen can only be the saved one.
    f().Latitude->setText("48.85");
    f().Longitude->setText("2.35");
    menu_save();
    const QByteArray saved = work.read("lac.pano");
    ASSERT_TRUE(saved.contains("48.85"));

    fresh_editor();
    // Replaced before the open, which is when the answer matters, and after fresh_editor so that
    // only the reopen runs offline.
    connection_check = [] { return false; };
    open(work.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    EXPECT_TRUE(f().geocoder->isChecked());
    EXPECT_EQ(f().Latitude->text(), "48.85");
    EXPECT_EQ(f().Longitude->text(), "2.35");
    EXPECT_EQ(as_saved(), saved);
}

// The tour's position joins the list of positions, after those already there.
TEST_F(OpenTour, AGeolocatedTourAddsItsPositionToTheList) {
    make_tour({"map", 0, 360, 0, false, false, 0, 0, 0, true});
    menu_save();
    f().ajoute_coordonnees("1.5", "40.25");
    open(work.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    ASSERT_EQ(f().ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(f().ListView1->topLevelItem(1)->text(0), "45.9");
    EXPECT_EQ(f().ListView1->topLevelItem(1)->text(1), "6.13");

    make_tour({"no map", 0, 360});
    f().geocoder->setChecked(false);
    menu_save_over();
    open(work.file("lac.pano"));
    EXPECT_EQ(f().ListView1->topLevelItemCount(), 2);
}

// A file that cannot be used whole is refused naming its line; the tour in the editor stays.
TEST_F(OpenTour, BadFilesAreRefusedAndTheTourStays) {
    make_tour({"two hotspots", 0, 360, 0, false, false, 2, 1, 1});
    menu_save();
    const QByteArray good = work.read("lac.pano");
    const QByteArray before = as_saved();
    auto replaced = [&](const char* from, const char* to) {
        QByteArray b = good;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    // The zone's line with its ninth piece, the rotation, replaced.
    auto zone_rotation = [&](const char* rotation) {
        QString text = QString::fromLatin1(good);
        const QRegularExpression piece("(zoom-zone0=(?:[^\\]]*\\]\\[){8})[^\\]]*");
        EXPECT_TRUE(text.contains(piece));
        return text.replace(piece, QStringLiteral("\\1") + QString::fromUtf8(rotation)).toLatin1();
    };
    struct Case {
        const char* what;
        QByteArray file;
        const char* says;
    };
    const Case cases[] = {
        {"index out of range", replaced("hotspot1=", "hotspot101="), "l'index 101 hors des limites 0 à 100"},
        {"index above the count", replaced("nbhotspot=1", "nbhotspot=0"), "dépasse « nbhotspot=0 »"},
        {"a record below the count", replaced("nbhotspot=1", "nbhotspot=2"), "la ligne « hotspot2= » manque"},
        {"records far below the count", replaced("nb_zoom=0", "nb_zoom=100"), "la ligne « zoom-zone1= » manque"},
        {"negative count", replaced("nb_zoom=0", "nb_zoom=-3"), "Ligne 27 du fichier du tour : « nb_zoom=-3 »"},
        {"extent out of range", replaced("angle=360", "angle=0"), "l'étendue angulaire 0 hors des limites 1 à 360"},
        {"zone rotation out of range", zone_rotation("999"), "la rotation 999 hors des limites"},
        {"count not a number", replaced("nbhotspot=1", "nbhotspot=un"), "n'est pas un nombre entier"},
        {"truncated line", good.left(good.indexOf("hotspot1=") + 20), "tronquée"},
        {"missing picture", replaced("image=lac.jpg", "image=absente.jpg"), "absente.jpg"},
        {"unreadable picture", replaced("image=lac.jpg", "image=lac.pano"), "lac.pano"},
    };
    TempFolder other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.write("bad.pano", c.file);
        dlg->clear();
        open(other.file("bad.pano"));
        const QStringList info = dlg->texts("information");
        ASSERT_EQ(info.size(), 1) << dlg->texts().join("\n").toStdString();
        EXPECT_TRUE(info[0].contains(QString::fromUtf8(c.says))) << info[0].toStdString();
        EXPECT_EQ(as_saved(), before);
        EXPECT_EQ(dossier_travail, work.path());
        EXPECT_EQ(markers("bouton"), 2);
        EXPECT_EQ(markers("zoom_zone"), 1);
    }
}

TEST_F(OpenTour, CancellingTheDialogOrAnUnreadableFileKeepsTheTour) {
    make_tour({"one hotspot", 0, 360, 0, false, false, 1, 0, 0});
    const QByteArray before = as_saved();
    // An empty optional plays the user cancelling the dialog. That is silent, whereas the missing
    // file opened next gives exactly one box.
    dlg->files.push_back(std::nullopt);
    f().ouvrirunexercice1->trigger();
    EXPECT_EQ(dlg->texts("information"), QStringList{});
    open(work.file("missing.pano"));
    EXPECT_EQ(dlg->texts("information").size(), 1);
    EXPECT_EQ(as_saved(), before);
    EXPECT_EQ(markers("bouton"), 1);
}

// The page names the strips from nb_roi, which the file does not hold: after an open they
// exist in that number, whatever count the tour was cut with.
TEST_F(OpenTour, AReopenedPartialTourHasTheStripsItsPageNames) {
    make_tour({"partial", 1, 180});
    auto remove_strips = [&] {
        for (const QString& s : QDir(work.file("panorama")).entryList({"?lac.jpg"}))
            QFile::remove(work.file("panorama/" + s));
    };
    remove_strips();
    f().nb_roi->setValue(3);
    f().valid_temp->click_from_code();
    ASSERT_TRUE(QFileInfo::exists(work.file("panorama/3lac.jpg")));
    ASSERT_FALSE(QFileInfo::exists(work.file("panorama/4lac.jpg")));
    menu_save();
    fresh_editor();  // nb_roi 5, as at start-up
    open(work.file("lac.pano"));
    const int w = f().Image1->picture().width();
    const int n = f().nb_roi->value();
    EXPECT_EQ(n, 3);  // the count of the strips found
    for (int k = 1; k <= n; ++k)
        EXPECT_EQ(picture_size(work.file(QString("panorama/%1lac.jpg").arg(k))).width(), w / n) << k;
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/4lac.jpg")));
}

// A tour whose picture is its own full-size copy in "panorama": after the open, the views
// hold what choosing that picture put there, never the full-size picture.
TEST_F(OpenTour, AFullSizeOwnCopyIsHeldAtTheViewsScaleAsAfterItsChoice) {
    f().Edit4->setText(work.path());
    f().Edit6->setText("grand");
    f().f1->setEnabled(true);
    f().choix_applet->setItemIndex(2);
    choose(make(work.file("panorama/grand.jpg"), 4000, 600));
    f().RadioGroup1->setItemIndex(0);
    f().JvSpinEdit1->setValue(360);
    f().valid_temp->click_from_code();
    f().valider->click_from_code();
    ASSERT_EQ(verrou_dossier, 2) << boxes();
    const QSize view = f().Image1->picture().size();
    ASSERT_LT(view.width(), 2 * f().Image1->width());
    const double scale = echelle_affichage;
    menu_save();

    fresh_editor();
    open(work.file("grand.pano"));
    ASSERT_EQ(verrou_dossier, 2) << boxes();
    EXPECT_EQ(f().Image1->picture().size(), view);
    EXPECT_EQ(f().JvImage4->picture().size(), view);
    EXPECT_EQ(f().JvImage5->picture().size(), view);
    EXPECT_EQ(f().image_preparee.image.size(), view);
    EXPECT_DOUBLE_EQ(echelle_affichage, scale);
}

// The previous tour's plan does not leak into a tour that has none.
TEST_F(OpenTour, APlanIsResetWhenTheFileHasNone) {
    make_tour({"plain", 0, 360});
    menu_save();
    nom_plan = "ancien.jpg";
    plan_x = 1;
    f().Label36->setText(pictures.file("ancien.jpg"));
    open(work.file("lac.pano"));
    EXPECT_EQ(nom_plan, "");
    EXPECT_EQ(plan_x, 746);
    EXPECT_EQ(f().Label36->text(), "--");
    EXPECT_FALSE(as_saved().contains("nom_plan="));
}

// After an open, "OK" on the plan page resamples the tour's own plan, whatever was chosen
// before, in this run or none; each "OK" scales the picture as it now is.
TEST_F(OpenTour, ThePlanPageWorksOnTheToursOwnPlan) {
    make_tour({"with plan", 0, 360, 1, true});  // a plan of 120 x 80
    menu_save();
    const QString plan = work.file("panorama/plan.jpg");
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "in a fresh run" : "after another plan was chosen");
        make(plan, 120, 80);
        if (restart) {
            fresh_editor();
        } else {
            dlg->files.push_back(make(pictures.file("autre.jpg"), 300, 300));
            f().Button11->click_from_code();
            ASSERT_EQ(nom_plan, "autre.jpg");
        }
        dlg->clear();
        open(work.file("lac.pano"));
        ASSERT_EQ(boxes(), "");
        EXPECT_EQ(f().Label36->text(), plan);
        EXPECT_EQ(QSize(largeur_image_plan, hauteur_image_plan), QSize(120, 80));
        EXPECT_EQ(f().JvImage1->picture().size(), QSize(120, 80));

        f().CheckBox13->setChecked(true);
        f().shape1->resize(60, 60);
        f().Button12->click_from_code();
        EXPECT_EQ(boxes(), "");
        EXPECT_EQ(picture_size(plan), QSize(60, 40));
        EXPECT_EQ(QRect(plan_x, plan_y, plan_w, plan_h), QRect(700, 150, 60, 40));
        EXPECT_FALSE(QFileInfo::exists(work.file("panorama/autre.jpg")));

        f().CheckBox13->setChecked(true);
        f().shape1->resize(30, 20);
        f().Button12->click_from_code();
        EXPECT_EQ(picture_size(plan), QSize(30, 20));
        EXPECT_EQ(f().Label37->text(), "largeur =30");

        // A plan that cannot be resampled is told, and its values stay.
        QFile::remove(plan);
        f().CheckBox13->setChecked(true);
        f().shape1->resize(15, 10);
        f().Button12->click_from_code();
        EXPECT_EQ(dlg->texts().size(), 1);
        EXPECT_EQ(plan_w, 30);
        EXPECT_EQ(f().Label37->text(), "largeur =30");
    }
}

// The tour-file page's "Enregistrer" applies the text at once, without the dialog.
TEST_F(OpenTour, TheTourFilePageAppliesItsText) {
    make_tour({"plain", 0, 360});
    menu_save();
    QStringList lines = read_lines(work.file("lac.pano"));
    // Anchored at the start of the line, so a "title=" inside another line's text is left alone.
    lines.replaceInStrings(QRegularExpression("^title=.*"), "title=Nouveau titre");
    TForm1::charge_lignes(f().SynEdit2, lines);
    dlg->clear();
    f().Button7pano->click_from_code();
    EXPECT_EQ(boxes(), "");
    EXPECT_TRUE(dlg->files.empty());
    EXPECT_EQ(f().title->text(), "Nouveau titre");
    // The flag must be off again after the reopen, or it would still be set at the user's next
    // open.
    EXPECT_FALSE(sans_dialogue);
}

// The folder follows the file, with no "cannot change" box, even over a validated tour.
TEST_F(OpenTour, ATourElsewhereOpensOverAValidatedOne) {
    make_tour({"plain", 0, 360});
    menu_save();
    TempFolder other;
    // The text is copied unchanged, so its datadir still names the first folder. The folder
    // expected below therefore has to come from where the file lies.
    other.write("lac.pano", work.read("lac.pano"));
    other.write("panorama/lac.jpg", work.read("panorama/lac.jpg"));
    dlg->clear();
    open(other.file("lac.pano"));
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(dossier_travail, other.path());
    EXPECT_EQ(f().Edit4->text(), other.path());
    EXPECT_EQ(verrou_dossier, 2);
}

// The gauge shows the open's steps and is hidden after it.
TEST_F(OpenTour, TheGaugeShowsTheSteps) {
    make_tour({"plain", 0, 360});
    menu_save();
    // The connection below must be made to the new form's gauge, as the old one is deleted here.
    // The new gauge also starts at 0, so step 1 counts as a change and is signalled.
    fresh_editor();
    QList<int> steps;
    bool shown = false;
    QObject::connect(f().cySimpleGauge1, &QProgressBar::valueChanged, [&](int v) {
        steps << v;
        // Sampled at each step because the gauge is hidden again once open() returns.
        // isVisibleTo(form) answers for the gauge even when the form itself is not on screen.
        shown = shown || f().cySimpleGauge1->isVisibleTo(form);
    });
    open(work.file("lac.pano"));
    EXPECT_EQ(steps, (QList<int>{1, 2, 9, 10, 11}));  // from 0, where it starts
    EXPECT_EQ(f().cySimpleGauge1->maximum(), 11);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f().cySimpleGauge1->isHidden());
}

}  // namespace
