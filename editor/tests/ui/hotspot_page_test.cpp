// The "Hot-spots" page: markers added by clicks, selected, stored, stepped through,
// deleted and recoloured, and the page's pickers.
#include "hotspot_fixture.h"

#include "editor/form7.h"
#include "lang/ini_lang2.h"
#include "page/core/hotspot_value.h"
#include "tools/form3.h"

#include <QFile>

namespace {

TEST_F(HotspotTest, ClicksAddMarkersAndMinusOnTheMiddleOneShiftsTheRest) {
    add_named("a", 10, 10);
    add_named("b", 100, 20);
    add_named("c", 200, 30);
    ASSERT_EQ(dernier_hotspot, 2);
    EXPECT_EQ(marker(1)->geometry(), QRect(100, 20, 30, 30));
    EXPECT_EQ(table_hotspots[2].x2, 230);

    press(marker(1));
    EXPECT_EQ(selected(), "bouton1");
    dlg->confirms.push_back(true);
    f().Button4->click();

    EXPECT_EQ(dlg->texts("confirm"), QStringList{"Suppression de l'objet .  Confirmation ?"});
    EXPECT_EQ(dernier_hotspot, 1);
    ASSERT_TRUE(marker(0) && marker(1));
    EXPECT_FALSE(marker(2));
    EXPECT_EQ(table_hotspots[0].nom, "a");
    EXPECT_EQ(table_hotspots[1].nom, "c");
    EXPECT_EQ(marker(1)->geometry(), QRect(200, 30, 30, 30));
    EXPECT_EQ(marker(1)->toolTip(), "c");
    EXPECT_FALSE(hotspot_selectionne);
    EXPECT_FALSE(shape_courante);
    EXPECT_EQ(f().Label22->text(), "nom du hs");  // no longer the deleted one's name

    // "No" changes no record but lets the selection go; the label says so in the
    // language chosen.
    fichier_langue = ouvre_fichier_langue("English.ini");
    ASSERT_TRUE(fichier_langue);
    press(marker(0));
    EXPECT_EQ(f().Label22->text(), "bouton0");
    f().Button4->click();
    EXPECT_EQ(dernier_hotspot, 1);
    EXPECT_FALSE(hotspot_selectionne);
    EXPECT_EQ(f().Label22->text(), "hotspot name");
    fichier_langue.reset();
}

// A 2:1 picture in a wide view would be letterboxed into 420 rows: the view keeps the
// scale of its width instead, so that markers stand on the picture pixels they name.
TEST_F(HotspotTest, ThePictureIsShownAtTheScaleOfItsWidth) {
    const struct { QSize picture; int view_width; int height; } cases[] = {
        {QSize(1276, 638), 1276, 638}, {QSize(2552, 638), 1276, 319}, {QSize(400, 100), 1276, 319},
        {QSize(1276, 1276), 1276, 1276},
    };
    f().PageControl1->setPageVisible(f().tab_hotspot, true);
    f().PageControl1->setActivePage(f().tab_hotspot);
    f().show();
    for (const auto& c : cases) {
        QImage img(c.picture, QImage::Format_RGB888);
        img.fill(Qt::white);
        for (int y = 0; y < img.height(); ++y) img.setPixel(img.width() / 2, y, qRgb(0, 0, 0));
        f().Image1->resize(c.view_width, 420);
        f().Image1->setPicture(img);
        EXPECT_EQ(f().Image1->size(), QSize(c.view_width, c.height)) << c.picture.width();
        EXPECT_GE(f().tab_hotspot->content()->height(), c.height);
        const QImage shown = f().Image1->grab().toImage();
        // The middle column falls in the view's middle, at the bottom row too.
        EXPECT_LT(qRed(shown.pixel(c.view_width / 2, c.height - 1)), 128) << c.picture.width();
    }
}

TEST_F(HotspotTest, ForwardAndBackWrapAround) {
    const struct { int count; int from; bool forward; int to; } cases[] = {
        {1, 0, true, 0}, {1, 0, false, 0}, {3, 2, true, 0}, {3, 0, false, 2}, {3, 0, true, 1}, {3, 2, false, 1},
    };
    for (const auto& c : cases) {
        f().efface_objets();
        for (int k = 0; k < c.count; ++k) add_named(QString::number(k), 20 + 50 * k, 20);
        press(marker(c.from));
        (c.forward ? f().B_avant : f().B_arriere)->click();
        EXPECT_EQ(selected(), QString("bouton%1").arg(c.to)) << c.count << " " << c.from << " " << c.forward;
        EXPECT_EQ(shape_courante, hotspot_selectionne);
        EXPECT_EQ(f().Edit14->text(), QString::number(c.to));
        EXPECT_EQ(f().cyResizer1->control(), marker(c.to));
    }
}

TEST_F(HotspotTest, TheHundredAndFirstHotspotIsRefusedSwitchOnOrOff) {
    dernier_hotspot = kDernierIndex;
    for (bool on : {true, false}) {
        dlg->clear();
        f().Edit1->clear();
        f().JvSwitch1->setChecked(on);
        f().Image1MouseDown(f().Image1, 50, 50);
        EXPECT_EQ(dlg->texts("information"), QStringList{"le nombre de hotspots est limité à 100"}) << on;
        EXPECT_EQ(dernier_hotspot, kDernierIndex);
        EXPECT_FALSE(marker(kDernierIndex + 1));
        EXPECT_EQ(f().Edit1->text(), "sans nom");
    }
    // 101 fit: the last free index is 100.
    f().efface_objets();
    dernier_hotspot = kDernierIndex - 1;
    dlg->clear();
    add_at(5, 5);
    EXPECT_EQ(dernier_hotspot, kDernierIndex);
    EXPECT_TRUE(dlg->texts("information").isEmpty());
}

TEST_F(HotspotTest, APointEnlargedByTheFrameComesBackToTwelve) {
    f().RadioGroup5->setItemIndex(1);
    add_at(40, 50);
    ASSERT_EQ(marker(0)->geometry(), QRect(40, 50, 12, 12));
    EXPECT_EQ(marker(0)->shape(), ManyShape::Circle);
    f().cyResizer1->changeBounds(QRect(38, 45, 60, 40));
    f().Button3->click();
    EXPECT_EQ(marker(0)->geometry(), QRect(38, 45, 12, 12));
    EXPECT_EQ(table_hotspots[0].x1, 38);
    EXPECT_EQ(table_hotspots[0].x2, 50);
    EXPECT_EQ(table_hotspots[0].y2, 57);

    // A surface takes what the frame gave it; a drag past the left edge is kept in 16 bits.
    f().RadioGroup5->setItemIndex(0);
    f().cyResizer1->changeBounds(QRect(-3, 45, 60, 40));
    f().Button3->click();
    EXPECT_EQ(table_hotspots[0].x1, 65533);
    EXPECT_EQ(table_hotspots[0].x2, 57);
    EXPECT_EQ(table_hotspots[0].y2, 85);
}

// Switching "Ajouter" on empties the controls: whatever stores next must not write them
// over the hotspot that was selected.
TEST_F(HotspotTest, AjouterLetsTheSelectedHotspotGoBeforeEmptyingTheControls) {
    const std::function<void()> next_store[] = {
        [this] { f().JvSwitch1->click(); },  // switched off again
        [this] { f().Button3->click(); },    // "OK"
        [this] { press(marker(0)); },        // the same marker clicked
        [this] { f().B_avant->click(); },    // stepped on
    };
    int i = 0;
    for (const auto& store : next_store) {
        f().efface_objets();
        add_named("Salle", 10, 10);
        add_named("Cour", 100, 10);
        press(marker(0));
        f().JvSwitch1->click();
        EXPECT_TRUE(f().Edit14->text().isEmpty());
        EXPECT_FALSE(hotspot_selectionne);
        store();
        const hotspot& h = table_hotspots[0];
        EXPECT_EQ(h.nom, "Salle") << i;
        EXPECT_EQ(h.texte_info, "info Salle") << i;
        EXPECT_EQ(h.lien, "http://example.org/Salle") << i;
        EXPECT_EQ(h.type_lien, 2) << i;
        EXPECT_EQ(table_hotspots[1].nom, "Cour") << i;
        ++i;
    }
    // ">>" went on from the hotspot the switch let go.
    EXPECT_EQ(selected(), "bouton1");
    EXPECT_EQ(f().Edit14->text(), "Cour");
}

TEST_F(HotspotTest, StoresReplaceApostrophesTheSwitchKeepsThem) {
    f().JvSwitch1->click();
    f().CheckBox3->setChecked(true);
    f().Edit14->setText("l'entrée");
    f().Image1MouseDown(f().Image1, 10, 10);
    EXPECT_EQ(table_hotspots[0].nom, "l'entrée");
    f().Edit14->setText("d'en haut\nici");
    f().JvSwitch1->click();
    EXPECT_EQ(table_hotspots[0].nom, "d'en haut ici");
    f().JvSwitch1->click();
    press(marker(0));
    f().Edit14->setText("d'en bas");
    f().Button3->click();
    EXPECT_EQ(table_hotspots[0].nom, "d_en bas");
    EXPECT_EQ(f().Edit14->text(), "d_en bas");
}

// Showing a record sets kinds from code; their rules must not reach into the record.
TEST_F(HotspotTest, ShowingAHotspotChangesNoRecord) {
    add_named("a", 10, 10);
    f().RadioGroup4->setItemIndex(1);
    f().CheckBox7->setChecked(true);
    f().Edit12->setText("grand.jpg");
    f().Button3->click();
    ASSERT_TRUE(table_hotspots[0].fusion);
    add_named("b", 100, 10);
    f().CheckBox7->setChecked(false);
    ASSERT_FALSE(table_hotspots[1].fusion);
    press(marker(1));
    press(marker(0));
    EXPECT_TRUE(f().CheckBox7->isChecked());
    EXPECT_TRUE(table_hotspots[0].fusion);
    EXPECT_EQ(f().Edit12->text(), "grand.jpg");
    EXPECT_TRUE(f().Panel4->isVisibleTo(f().panel_i));
    // Choosing "Commande" unchecks the merge box and clears the selected record's merge.
    f().RadioGroup4->setItemIndex(2);
    EXPECT_FALSE(table_hotspots[0].fusion);
}

// While the interface is unlocked the link kind and the link target only take the
// layout frame; the selected hotspot keeps its link kind.
TEST_F(HotspotTest, UnlockedInterfaceFramesTheLinkGroupsInstead) {
    add_named("a", 10, 10);
    f().Button20Click(nullptr);
    ASSERT_TRUE(interface_deverrouillee);
    f().RadioGroup2->setItemIndex(0);
    EXPECT_EQ(f().cyResizer2->control(), f().RadioGroup2);
    EXPECT_EQ(table_hotspots[0].type_lien, 2);
    press(f().RadioGroup3);
    EXPECT_EQ(f().cyResizer2->control(), f().RadioGroup3);
    f().Button20Click(nullptr);
    EXPECT_FALSE(f().cyResizer2->control());
}

TEST_F(HotspotTest, ColourGoesToTheNewAndTheSelectedHotspot) {
    add_at(10, 10);
    EXPECT_EQ(table_hotspots[0].couleur, 0x0000FF);
    dlg->colours.push_back(QColor(0, 255, 0));
    f().JvHTButton1->click();
    EXPECT_EQ(table_hotspots[0].couleur, 0x00FF00);
    EXPECT_EQ(marker(0)->backColor(), 0x00FF00);
    f().Button8->click();
    add_at(60, 10);
    EXPECT_EQ(table_hotspots[1].couleur, 0x00FF00);
    couleur_hotspot = 0x0000FF;
}

// A hotspot picture copied by its bare name must not silently replace another file of
// the working folder's "panorama" (the tour's picture, a strip).
TEST_F(HotspotTest, PictureOfTheSameNameIsReplacedOnlyWhenTheUserSays) {
    dossier_travail = work.path();
    work.write("panorama/pano.jpg", "working copy");
    TempFolder elsewhere;
    elsewhere.write("pano.jpg", "other picture");
    add_at(10, 10);

    const struct { bool yes; QByteArray kept; QString edit; } cases[] = {
        {false, "working copy", ""}, {true, "other picture", "pano.jpg"},
    };
    for (const auto& c : cases) {
        dlg->clear();
        f().Edit3->clear();
        dlg->files.push_back(elsewhere.file("pano.jpg"));
        dlg->confirms.push_back(c.yes);
        f().JvBitBtn1->click();
        EXPECT_EQ(dlg->texts("confirm"), QStringList{"Ce ficher existe déjà . Le remplacer ?"});
        EXPECT_EQ(work.read("panorama/pano.jpg"), c.kept);
        EXPECT_EQ(f().Edit3->text(), c.edit);
    }
    // The file chosen from "panorama" itself asks nothing; the info button fills Edit12.
    dlg->clear();
    dlg->files.push_back(work.file("panorama/pano.jpg"));
    f().JvBitBtn2->click();
    EXPECT_TRUE(dlg->texts("confirm").isEmpty());
    EXPECT_EQ(f().Edit12->text(), "pano.jpg");
    EXPECT_EQ(work.read("panorama/pano.jpg"), "other picture");
}

// After "Nouveau tour" the page shows a new tour's controls, and a hotspot added takes
// what they show, nothing of the last tour's; the controls keep what it took.
TEST_F(HotspotTest, ANewTourShowsNewControlsAndANewHotspotTakesWhatTheyShow) {
    add_named("salon", 10, 10);
    f().RadioGroup3->setItemIndex(3);
    f().Button3->click();
    f().nouvelexercice2Click(nullptr);
    white_view(f().Image1, 640, 320);

    for (Edit* e : {f().Edit1, f().Edit2, f().Edit3, f().Edit12, f().Edit13, f().Edit14, f().Edit15})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    for (RadioGroup* g : {f().RadioGroup2, f().RadioGroup3, f().RadioGroup4})
        EXPECT_EQ(g->itemIndex(), -1) << g->objectName().toStdString();
    EXPECT_EQ(f().RadioGroup5->itemIndex(), 0);
    for (CheckBox* c : {f().CheckBox1, f().CheckBox3, f().CheckBox4, f().CheckBox5, f().CheckBox7, f().CheckBox14})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    for (QWidget* p : {f().panel_n, f().panel_i, f().panel_u}) EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();

    f().Button2->click();  // "+"
    f().Image1MouseDown(f().Image1, 50, 50);
    const hotspot& h = table_hotspots[0];  // the slot that held the last tour's "salon"
    EXPECT_EQ(h.type_lien, -1);
    EXPECT_EQ(h.lien, "");
    EXPECT_EQ(h.cible, -1);
    EXPECT_EQ(h.type_info, -1);
    EXPECT_EQ(h.texte_info, "");
    EXPECT_FALSE(h.nom_visible);
    EXPECT_EQ(h.nom, "");

    f().CheckBox5->setChecked(true);
    f().RadioGroup2->setItemIndex(2);
    f().Edit2->setText("cuisine.htm");
    f().RadioGroup3->setItemIndex(3);
    f().Button2->click();
    f().Image1MouseDown(f().Image1, 100, 50);
    EXPECT_EQ(table_hotspots[1].type_lien, 2);
    EXPECT_EQ(table_hotspots[1].lien, "cuisine.htm");
    EXPECT_EQ(table_hotspots[1].cible, 3);
    EXPECT_EQ(f().Edit2->text(), "cuisine.htm");
    EXPECT_EQ(f().RadioGroup2->itemIndex(), 2);
    EXPECT_EQ(f().RadioGroup3->itemIndex(), 3);
    EXPECT_TRUE(f().panel_u->isVisibleTo(f().Panel2));
}

// What the page writes for a hotspot follows its own boxes: "+" keeps the last hotspot's
// controls, and with "cible (u)" unticked the new one carries none of its link; "Nom"
// ticked with no name gives no name item.
TEST_F(HotspotTest, APageEntryFollowsItsOwnBoxes) {
    add_named("salon", 10, 10);
    f().Button2->click();
    f().CheckBox5->setChecked(false);
    f().Edit14->clear();
    ASSERT_TRUE(f().CheckBox3->isChecked());
    f().Image1MouseDown(f().Image1, 100, 10);
    contexte_hotspot ctx;
    ctx.echelle_affichage = echelle_affichage;
    for (int store = 0; store < 2; ++store) {  // as added, then stored by "OK"
        const QString v = valeur_hotspot(table_hotspots[1], ctx);
        EXPECT_FALSE(v.contains(" u'")) << v.toStdString();
        EXPECT_FALSE(v.contains(" t'")) << v.toStdString();
        EXPECT_FALSE(v.contains(" n'")) << v.toStdString();
        EXPECT_TRUE(v.contains(" i'sans nom'e")) << v.toStdString();
        f().Button3->click();
    }
    EXPECT_TRUE(valeur_hotspot(table_hotspots[0], ctx).contains(" n'salon' i'info salon'e u'http://example.org/salon'"));
}

TEST_F(HotspotTest, CommandListFillsTheEditOnlyWhenLeftWithOk) {
    TForm3 list;
    Form3 = &list;
    commande_choisie = "earlier()";
    f().Edit13->setText("typed(1)");
    f().JvBitBtn4->click();  // closed without "Ok"
    EXPECT_EQ(f().Edit13->text(), "typed(1)");
    EXPECT_EQ(commande_choisie, "earlier()");

    desk->while_shown = [&list](QWidget*) {
        list.Edit1->setText("gotoView( 10, 20 )");
        list.Button1->click();
    };
    f().JvBitBtn3->click();
    EXPECT_EQ(f().Edit15->text(), "gotoView(10, 20)");
    EXPECT_EQ(desk->modals.size(), 2);
    Form3 = nullptr;
}

}  // namespace
