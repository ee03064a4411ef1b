/*
 * Checks what nouvelexercice2 does when a tour is already open. The fixture fills the window and
 * the program's global state with values that differ from those of a new tour, then each test
 * triggers the action and compares. One group of values must return to its starting state and
 * another must survive untouched. The remaining tests cover the kind, which is emptied without the
 * effects of a kind change, and a missing blank picture, which stops the operation partway. The
 * action works on globals as well as on widgets, so both are checked.
 */
#include "editor_fixture.h"

#include "platform/core/text_lines.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QRegularExpression>
#include <Qsci/qsciscintilla.h>

namespace {

class NouveauTour : public TourEditorTest {
protected:
    // A tour as opening one leaves it: 5 hotspots and 2 zones with their markers, the
    // folder locked, every page shown, and values of its own everywhere.
    void SetUp() override {
        // Has to come first: it resets the globals and builds the window that everything below
        // fills in. The paths under /tours/lac are only text; nothing is created there.
        TourEditorTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            // Each record gets its own name, so the test can tell that the table was left alone
            // and not merely refilled.
            table_hotspots[i].nom = QString("h%1").arg(i);
            // The parent owns the marker, so the window frees it if the action does not. The
            // object name, "bouton0" to "bouton4", is how the tests look it up.
            auto* marker = new QWidget(f().Image1);
            marker->setObjectName(QString("bouton%1").arg(i));
        }
        // The index of the last record, so 4 for five hotspots; -1 stands for none.
        dernier_hotspot = 4;
        for (int i = 0; i < 2; ++i) {
            zones_zoom[i].fichier = QString("z%1.jpg").arg(i);
            auto* zone = new QWidget(f().JvImage5);
            zone->setObjectName(QString("zoom_zone%1").arg(i));
        }
        derniere_zone = 1;
        zone_selectionnee = f().findChild<QWidget*>("zoom_zone1");
        // These point at markers the action will free, so it must also clear them or they would
        // dangle.
        hotspot_selectionne = shape_courante = f().findChild<QWidget*>("bouton2");

        attente_navigateur = false;
        // A new tour sets this to 1, so 2 shows whether the reset got that far.
        verrou_dossier = 2;
        image_dans_dossier = true;
        panomode = 2;
        f().Edit25->setText("650");
        f().pan_width->setText("2600");
        f().Edit4->setText("/tours/lac");
        dossier_travail = "/tours/lac";
        f().Edit5->setText("/tours/lac/panorama");
        f().Edit6->setText("lac");
        f().upload_ftp->setEnabled(true);
        f().choix->setVisible(false);
        f().modif_image->setVisible(true);
        f().valider->setVisible(true);
        // Shows every page first, so that the pages found hidden later were hidden by the action.
        f().montre_cache_tab(true);
        // Selecting the kind also runs its handler, which leaves "2" in Edit30 and 1 in
        // type_precedent; the test on emptying the kind relies on both.
        f().RadioGroup1->setItemIndex(1);
        f().RadioGroup1->setEnabled(false);
        f().RadioGroup1->setVisible(false);
        f().RadioGroup6->setItemIndex(1);
        f().Label52->setVisible(true);
        f().PageControl1->setActivePage(3);
        f().JvImage4->setVisible(true);
        f().tab_image->setEnabled(false);
        f().largeur->setText("Largeur : 4000");
        f().hauteur->setText("Hauteur : 1000");
        f().largeur_pano->setText("Largeur du panorama : 4000");
        for (Edit* e : {f().Edit26, f().Edit27, f().Edit28, f().Edit29}) e->setText("123");
        TForm1::charge_lignes(f().SynEdit2, {"nom=lac"});
        f().description->setLines({"une", "deux"});
        f().title->setText("Le lac");
        f().comment->setText("Vue du ponton");
        f().geocoder->setChecked(true);
        f().f1->setEnabled(true);
        f().f2->setEnabled(true);
        f().edit_compass->setText("compass1.gif");

        // Values a new tour keeps.
        f().Edit7->setText("800");
        f().Edit8->setText("500");
        f().choix_applet->setItemIndex(3);
        f().Edit17->setText("5");
        f().Edit10->setText("-90");
        f().Edit24->setText("180");
        f().Edit16->setText("30");
        f().Label16->setText("lac.jpg");
        f().Latitude->setText("1.5");
        f().CheckBox6->setChecked(false);
        f().nb_roi->setValue(7);
        f().JvSpinEdit1->setValue(180);
        f().JvImage2->move(50, 60);
        liste_sons = QStringList{"vent.wav"};
        nom_plan = "plan.jpg";
        plan_x = 12;
        chemin_image = "/tours/lac/panorama/lac.jpg";
        image_source = "/photos/lac.jpg";
        largeur_image = 1260;
        pwidth = 4000;
        angle = 180;
        mode_quembly = false;
        // Filling the window may have raised messages; only those of the action should count.
        dlg->clear();
    }
};

TEST_F(NouveauTour, ResetsWhatItNamesAndKeepsTheRest) {
    f().nouvelexercice2->trigger();
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();

    // Placed objects: gone, records untouched.
    EXPECT_EQ(dernier_hotspot, -1);
    EXPECT_EQ(derniere_zone, -1);
    // The markers are gone but the records stay in their tables. Only dernier_hotspot and
    // derniere_zone tell which entries are in use, so old names beyond them mean nothing.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f().findChild<QWidget*>(QString("bouton%1").arg(i)), nullptr) << i;
        EXPECT_EQ(table_hotspots[i].nom, QString("h%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f().findChild<QWidget*>(QString("zoom_zone%1").arg(i)), nullptr) << i;
        EXPECT_EQ(zones_zoom[i].fichier, QString("z%1.jpg").arg(i));
    }
    // The map area receives the blank picture and is not left without one.
    EXPECT_FALSE(f().Image1->picture().isNull());

    // The conditions are all evaluated here, after the action, and the loop below only reports
    // them. Visibility is read with isHidden(), the widget's own flag, because isVisible() is
    // false for every child of a window that has not been shown.
    const std::vector<std::pair<const char*, bool>> reset = {
        {"attente_navigateur", attente_navigateur == true},
        {"verrou_dossier", verrou_dossier == 1},
        {"image_dans_dossier", image_dans_dossier == false},
        {"panomode", panomode == -1},
        {"decalage", decalage == 0},
        {"selections", !hotspot_selectionne && !zone_selectionnee && !shape_courante},
        {"upload_ftp", !f().upload_ftp->isEnabled()},
        {"f1 f2", !f().f1->isEnabled() && !f().f2->isEnabled()},
        {"choix shown", !f().choix->isHidden()},
        {"modif_image hidden", f().modif_image->isHidden()},
        {"valider hidden", f().valider->isHidden()},
        {"Edit5", f().Edit5->text().isEmpty()},
        {"RadioGroup1", f().RadioGroup1->isEnabled() && !f().RadioGroup1->isHidden() &&
                            f().RadioGroup1->itemIndex() == -1},
        {"RadioGroup6 and its effects", f().RadioGroup6->itemIndex() == 0 && f().Panel11->isHidden() &&
                                            !f().CheckBox8->isChecked() && !f().CheckBox9->isChecked()},
        {"Label52 hidden", f().Label52->isHidden()},
        {"pan_width Edit25", f().pan_width->text().isEmpty() && f().Edit25->text().isEmpty()},
        {"active page Global", f().PageControl1->activePageIndex() == 0},
        {"JvImage4 hidden", f().JvImage4->isHidden()},
        {"tab_image enabled", f().tab_image->isEnabled()},
        {"labels", f().largeur->text() == "Largeur" && f().hauteur->text() == "Hauteur" &&
                       f().largeur_pano->text() == "Largeur pano"},
        {"memory fields", f().Edit26->text().isEmpty() && f().Edit27->text().isEmpty() &&
                              f().Edit28->text().isEmpty() && f().Edit29->text().isEmpty()},
        {"SynEdit2", f().SynEdit2->text().isEmpty()},
        {"description title comment", f().description->lines().isEmpty() && f().title->text().isEmpty() &&
                                          f().comment->text().isEmpty()},
        {"geocoder and its templates", !f().geocoder->isChecked() &&
                                           modele_haut == read_lines(program.path() + "haut.txt") &&
                                           modele_bas == read_lines(program.path() + "bas.txt")},
        {"edit_compass", f().edit_compass->text() == "compass.gif"},
    };
    // EXPECT_TRUE goes on after a failure, so one run names every value that was not reset.
    for (auto [what, ok] : reset) EXPECT_TRUE(ok) << "reset: " << what;

    // Only pages 0 and 1 stay visible, although SetUp had shown them all.
    for (int i = 0; i < f().PageControl1->pageCount(); ++i)
        EXPECT_EQ(f().PageControl1->pageVisible(i), i < 2) << "page " << i;
    // The new name is "default" and a number from 0 to 999 without leading zeros: default0 and
    // default57 match, default007 and default1000 do not.
    EXPECT_TRUE(QRegularExpression("^default(0|[1-9][0-9]{0,2})$").match(f().Edit6->text()).hasMatch())
        << f().Edit6->text().toStdString();

    // Compared with what SetUp wrote. Where a value lives both in a field and in a global, such as
    // the working folder, the two are checked together, since changing one alone would leave them
    // in disagreement.
    const std::vector<std::pair<const char*, bool>> kept = {
        {"working folder", f().Edit4->text() == "/tours/lac" && dossier_travail == "/tours/lac"},
        {"applet size", f().Edit7->text() == "800" && f().Edit8->text() == "500"},
        {"applet version", f().choix_applet->itemIndex() == 3},
        {"view limits", f().Edit17->text() == "5" && f().Edit10->text() == "-90"},
        {"extent", f().Edit24->text() == "180" && f().JvSpinEdit1->value() == 180},
        {"compass", f().Edit16->text() == "30" && f().JvImage2->pos() == QPoint(50, 60)},
        {"picture", f().Label16->text() == "lac.jpg" && chemin_image == "/tours/lac/panorama/lac.jpg" &&
                        image_source == "/photos/lac.jpg" && largeur_image == 1260},
        {"map position", f().Latitude->text() == "1.5"},
        {"options", !f().CheckBox6->isChecked() && f().nb_roi->value() == 7},
        {"sounds", liste_sons == QStringList{"vent.wav"}},
        {"plan", nom_plan == "plan.jpg" && plan_x == 12},
        {"pwidth angle", pwidth == 4000 && angle == 180},
        {"mode_quembly", mode_quembly == false},
    };
    for (auto [what, ok] : kept) EXPECT_TRUE(ok) << "kept: " << what;
}

// Emptying the kind is no kind change: what the kind handler sets stays as the last kind
// left it, and the next save does not write "panomode=-1".
TEST_F(NouveauTour, EmptyingTheKindKeepsWhatTheKindHandlerSet) {
    // Cleared beforehand because building the tour may have set it; emptying the kind must not
    // mark the picture as modified.
    image_modifiee = false;
    f().nouvelexercice2->trigger();
    EXPECT_EQ(f().RadioGroup1->itemIndex(), -1);
    EXPECT_EQ(panomode, -1);
    // The last kind's value stays in the field although the global panomode is already -1.
    EXPECT_EQ(f().Edit30->text(), "2");
    EXPECT_EQ(type_precedent, 1);
    EXPECT_FALSE(image_modifiee);
    // The values gathered for saving agree with Edit30, not with the global, so the file keeps a
    // valid kind.
    EXPECT_EQ(f().rassemble_valeurs_tour().panomode, "2");
}

TEST_F(NouveauTour, MissingBlankPictureStopsItWithTheErrorBox) {
    // Removed only now because the base SetUp puts a white picture there if none exists; the
    // window is built with it and the action alone misses it.
    QFile::remove(program.path() + "blanc.jpg");
    f().nouvelexercice2->trigger();

    // An ASSERT, because the next line reads the first message and an empty list has none.
    ASSERT_EQ(dlg->texts("error").size(), 1);
    EXPECT_TRUE(dlg->texts("error")[0].contains("blanc.jpg")) << dlg->texts("error")[0].toStdString();
    // Done before the picture: markers freed and indexes reset.
    EXPECT_EQ(dernier_hotspot, -1);
    EXPECT_EQ(f().findChild<QWidget*>("bouton0"), nullptr);
    // Skipped after it: the tour-file page stays, the new tour's steps never ran.
    EXPECT_TRUE(f().PageControl1->pageVisible(8));
    // Both still hold SetUp's values; a completed reset would give 1 here and a "default" name in
    // Edit6.
    EXPECT_EQ(verrou_dossier, 2);
    EXPECT_EQ(f().Edit6->text(), "lac");
}

}  // namespace
