// "Exporter", "Exporter pour pano multiple" and "Enregistrer" of the page code, run from
// the editor's menu and button over a temporary working folder.
#include "editor/tests/ui/editor_fixture.h"

#include "editor/core/zoom_edit.h"
#include "page/core/hotspot_value.h"
#include "page/core/sub_applets.h"
#include "picture/core/picture_codec.h"
#include "platform/core/text_lines.h"
#include "platform/ui/many_shape.h"
#include "platform/web/browser_host.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

namespace {

// A complete small tour in a temporary working folder: one panorama, one sound, one hotspot and
// the page templates. Tests change the part they are about, trigger f1 for the page or f2 for the
// fragment, and read the written file back.
class ExportTest : public TourEditorTest {
protected:
    void SetUp() override {
        // Has to run first: it resets the tour's globals and builds the window, without which f()
        // would have no form to return and the values set below would be lost.
        TourEditorTest::SetUp();
        dossier_travail = work.path();
        put_jar("ptviewer25.jar");  // the version the tours here use
        sous_dossier_images = QStringLiteral("panorama");
        QDir().mkpath(work.file("panorama"));
        modele_haut = read_lines(program.path() + "haut.txt");
        modele_bas = read_lines(program.path() + "bas.txt");
        lignes_formulaire = read_lines(program.path() + "form.txt");
        // As defining the working folder does.
        f().f1->setEnabled(true);
        f().f2->setEnabled(true);

        f().Edit6->setText("visite");
        f().Edit7->setText("600");
        f().Edit8->setText("400");
        f().panedit->setText("12");
        f().Edit10->setText("-90");
        f().Edit11->setText("90");
        f().Label16->setText("pano.jpg");
        f().title->setText("Ma visite");
        f().choix_applet->setItemIndex(2);
        panomode = 1;
        chemin_image = work.file("panorama/pano.jpg");
        liste_sons = QStringList{"vent.wav"};

        // The example hotspot: x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank'.
        hotspot& h = table_hotspots[0];
        // Positions are in display pixels and the page wants picture pixels, so they are divided
        // by the scale of 0.5 set below: 100, 50, 160, 90 become x200 y100 a320 b180.
        h.x1 = 100, h.y1 = 50, h.x2 = 160, h.y2 = 90;
        // Red sits in the low byte here but is written first on the page, so 0x0000FF comes out as
        // cFF0000.
        h.couleur = 0x0000FF;
        h.nom = "Salle";
        h.nom_visible = true;
        h.type_info = 0;
        h.texte_info = "Entrée";
        h.type_lien = -1;
        h.cible = 0;
        // Index of the last hotspot in use, not a count: 0 means that one entry is filled.
        dernier_hotspot = 0;
        echelle_affichage = 0.5;
    }

    QString page_path() const { return work.file("visite.htm"); }
    QString fragment_path() const { return work.file("visite.panom"); }
    static QStringList lines(const QString& path) { return read_lines(path); }
};

// Sets up a compass and a zoom zone beside the fixture's tour, exports once, then looks for the
// lines that each of them should give. With the compass ticked it becomes applet0 and the zone
// follows as applet1, which is why startApplet is called for 0 and 1.
TEST_F(ExportTest, ExporterWritesThePageFromTheControlsAndTheTables) {
    f().CheckBox8->setChecked(true);
    f().edit_compass->setText("rose.gif");
    // The compass is placed by dragging this picture; its left edge of 105 is the compass_x
    // expected on the page.
    f().JvImage2->move(105, 247);
    // A selected zone picture whose record still holds an older place.
    zones_zoom[0].fichier = "detail.jpg";
    zones_zoom[0].pan = "10";
    zones_zoom[0].tilt = "-5";
    zones_zoom[0].fov = "20";
    derniere_zone = 0;
    auto* zone = new QWidget(f().JvImage5);
    // The number at the end ties the widget to zones_zoom[0], the record that receives its place
    // on export.
    zone->setObjectName("zoom_zone0");
    zone->setGeometry(30, 40, 60, 50);
    zone_selectionnee = zone;
    f().edt1->setText("detail.jpg");  // as selecting the zone shows its file

    f().f1->trigger();

    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(page_path()));
    const QStringList page = lines(page_path());
    // Whole lines are compared, so tabs, double blanks and the blanks around the closing tag have
    // to match exactly. The order of the lines is not checked here.
    for (const char* expected : {
             "<TITLE>Ma visite</TITLE>",
             "<applet name=\"ptviewer\" archive=\"ptviewer25.jar\"  code=\"ptviewer.class\" width=\"600\"  height=\"400\" mayscript=true>",
             "<param name=file  value=\"panorama/pano.jpg\">",
             "<PARAM name=pan value=\"12\">",
             "<PARAM name=applet0\t\tvalue=\"{code= ptcompass.class}",
             "{compass_map=images/rose.gif}",
             "{compass_x=105}",
             "<param name=applet1 value=\"{code= ptzoom.class}",
             "{file=detail.jpg}",
             "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1) \">",
             "<PARAM name=sound0 value=\"panorama/vent.wav\">",
             "<Param name=hotspot0 value=\"x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank'\">",
             " </applet> ",
         })
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    // The limits of -90 and 90 typed into Edit10 and Edit11 lie 180 apart.
    EXPECT_EQ(angle, 180);
    // The selected zone's place went into its record before the page was made.
    EXPECT_EQ(zones_zoom[0].gauche, 30);
    EXPECT_EQ(zones_zoom[0].haut, 40);
    EXPECT_EQ(zones_zoom[0].largeur, 60);
}

// Zones placed and pictured on the zoom page reach the page as their records hold them.
TEST_F(ExportTest, ExportAfterZoneEditingNamesEveryZonePicture) {
    TempFolder mine;
    for (int i = 0; i < 3; ++i) {
        QImage img(50, 40, QImage::Format_RGB888);
        img.fill(Qt::gray);
        const QString picture = mine.file(QString("detail%1.jpg").arg(i));
        write_picture(make_picture(img, PictureKind::Jpeg, 80), picture);
        // A round switches placing on, chooses the picture and then presses on the panorama, at
        // 100, 300 and 500 across. The picture goes to the zone about to be placed, as the records
        // checked below show, and not to the one placed in the round before.
        f().JvSwitch2->click();
        dlg->files.push_back(picture);
        f().btn2->click();
        f().JvImage5MouseDown(f().JvImage5, 100 + 200 * i, 50);
    }
    f().JvSpinEdit3->setValue(30);  // the selected zone's rotation, stored by the export

    f().f1->trigger();

    ASSERT_EQ(derniere_zone, 2);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(zones_zoom[i].fichier, QString("detail%1.jpg").arg(i));
        EXPECT_TRUE(QFile::exists(work.file(zones_zoom[i].fichier)));
        // A new zone is 30 pixels wide and the full width of JvImage5 stands for 360 degrees. Were
        // it 900 pixels wide, the field of view would be 30 / 900 * 360 = 12.
        EXPECT_EQ(zones_zoom[i].fov, texte_angle(30.0 / f().JvImage5->width() * 360)) << i;
    }
    EXPECT_EQ(zones_zoom[2].rotation, 30);
    int n = 0;
    const QStringList expected = parametres_zones_zoom(used_entries(zones_zoom, derniere_zone), n);
    const QStringList page = lines(page_path());
    // Finding the first line and comparing the slice from there proves that the zone lines stand
    // together and in order, which a contains() for each line would not.
    const qsizetype at = page.indexOf(expected.first());
    ASSERT_GE(at, 0);
    EXPECT_EQ(page.mid(at, expected.size()), expected);
    EXPECT_TRUE(page.contains("{file=detail1.jpg}"));
    EXPECT_TRUE(page.contains("<param name=inits value=\"ptviewer:startApplet(0);startApplet(1);startApplet(2) \">"));
}

// A zone without a picture used to become a sub-applet that loads nothing ({file=}).
TEST_F(ExportTest, ZonesWithoutAPictureAreNamedAndNoPageIsWritten) {
    TempFolder mine;
    // Places a zone and chooses nothing for it, so it stays selected with an empty picture name.
    auto add_at = [&](int x, int y) {
        f().JvSwitch2->click();
        f().JvImage5MouseDown(f().JvImage5, x, y);
    };
    // Gives a new picture to the selected zone, which is the last one placed unless another has
    // been pressed since.
    auto choose = [&](const QString& name) {
        QImage img(50, 40, QImage::Format_RGB888);
        img.fill(Qt::gray);
        write_picture(make_picture(img, PictureKind::Jpeg, 80), mine.file(name));
        dlg->files.push_back(mine.file(name));
        f().btn2->click();
    };
    add_at(100, 50);
    add_at(300, 50);
    // Chosen after the second press, so the second zone gets it and the first and third stay
    // empty.
    choose("b.jpg");
    add_at(500, 80);

    f().f1->trigger();
    // Zones are numbered from 1 for the user, so record 0 is n° 1. Cx and Cy are the middle of a
    // zone 30 pixels on a side: a press at 100, 50 gives 115, 65 and one at 500, 80 gives 515, 95.
    EXPECT_EQ(dlg->texts("error"),
              QStringList{QString::fromUtf8("Les zones de zoom n° 1 (Cx = 115, Cy = 65), n° 3 (Cx = 515, Cy = 95) n'ont pas "
                                            "d'image : choisissez leur image avec « Image » sur la page « Zones de zoom », "
                                            "ou supprimez ces zones.")});
    EXPECT_FALSE(QFile::exists(page_path()));

    choose("c.jpg");  // the third, selected
    dlg->clear();
    f().f1->trigger();
    EXPECT_EQ(dlg->texts("error"),
              QStringList{QString::fromUtf8("La zone de zoom n° 1 (Cx = 115, Cy = 65) n'a pas d'image : choisissez son "
                                            "image avec « Image » sur la page « Zones de zoom », ou supprimez la zone.")});
    EXPECT_FALSE(QFile::exists(page_path()));

    // Pressing on the first zone's widget selects it again; without this the picture would replace
    // the one just given to the third.
    f().zoomDragMouseDown(f().findChild<QWidget*>("zoom_zone0"));
    choose("a.jpg");
    dlg->clear();
    f().f1->trigger();
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    const QStringList page = lines(page_path());
    for (const char* name : {"{file=a.jpg}", "{file=b.jpg}", "{file=c.jpg}"}) EXPECT_TRUE(page.contains(QString::fromUtf8(name))) << name;
    // Unlike contains(), filter() matches part of a line, so an empty file name is found wherever
    // it stands.
    EXPECT_TRUE(page.filter("{file=}").isEmpty());
}

// The fragment carries the viewer's parameters in braces inside one pano0 value, and making it
// must not write a page as well.
TEST_F(ExportTest, FragmentHoldsTheViewerParameters) {
    f().f2->trigger();

    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(fragment_path()));
    EXPECT_FALSE(QFile::exists(page_path()));
    const QStringList fragment = lines(fragment_path());
    ASSERT_TRUE(f().CheckBox6->isChecked());
    // Sixteen lines, whose places the checks below rely on: 0 to 11 are parameters, 12 the sound,
    // 13 the toolbar, 14 the hotspot and 15 the end. A parameter added before the sound shifts the
    // later indexes.
    ASSERT_EQ(fragment.size(), 12 + 1 + 1 + 1 + 1);  // parameters, a sound, the toolbar, a hotspot, the end
    EXPECT_EQ(fragment.first(), "<param name=pano0  value=\" ");
    EXPECT_EQ(fragment[2], "{file   =panorama/pano.jpg }");
    EXPECT_EQ(fragment[12], "{sound0 = panorama/vent.wav } ");
    EXPECT_EQ(fragment[13], "{showToolbar= true }");
    EXPECT_EQ(fragment[14], QString::fromUtf8("{hotspot0=x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank' }"));
    EXPECT_EQ(fragment.last(), " \"> ");
}

TEST_F(ExportTest, SavedPageCodeGoesToTheWorkingFolderWhateverEdit4Shows) {
    TempFolder elsewhere;
    f().Edit4->setText(elsewhere.path());
    TForm1::charge_lignes(f().SynEdit1, {"<html>", QString::fromUtf8("édité"), "</html>"});

    f().Button26->click();

    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    // The saved file has CRLF line ends and one byte, E9, for é, not the two of UTF-8. The literal
    // is split after the first \xE9 because the d that follows is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(work.read("visite.htm"), QByteArray("<html>\r\n\xE9" "dit\xE9\r\n</html>\r\n"));
    EXPECT_FALSE(QFile::exists(elsewhere.file("visite.htm")));
}

// An export that cannot be made says why and leaves the earlier file as it was.
TEST_F(ExportTest, ZeroScaleWithHotspotsIsRefusedAndKeepsTheEarlierFile) {
    struct Case {
        const char* name;
        QAction* TForm1::*action;
        const char* extension;
    };
    for (const Case& c : {Case{"page", &TForm1::f1, ".htm"}, Case{"fragment", &TForm1::f2, ".panom"}}) {
        SCOPED_TRACE(c.name);
        dlg->clear();
        const QString file = QString("visite") + QString::fromUtf8(c.extension);
        work.write(file, "earlier\r\n");
        // Hotspot positions are divided by this scale, so with 0 the tour's hotspot has no
        // position that could be written.
        echelle_affichage = 0;

        (f().*c.action)->trigger();

        ASSERT_EQ(dlg->texts("error").size(), 1);
        EXPECT_FALSE(dlg->texts("error").first().isEmpty());
        EXPECT_EQ(work.read(file), QByteArray("earlier\r\n"));
    }
}

// A tour without a name is told the name its files take, and bears it from then on.
TEST_F(ExportTest, AnEmptyNameIsToldTheNameItsFilesTake) {
    const QString told = QString::fromUtf8("Le tour n'a pas de nom : il prend le nom « default » (default.htm, default.pano).");
    for (QAction* TForm1::*a : {&TForm1::f1, &TForm1::f2}) {
        // Cleared in each round, because the export before it has filled in the name and the
        // notice would not come again.
        f().Edit6->clear();
        dlg->clear();
        (f().*a)->trigger();
        EXPECT_EQ(dlg->texts("information"), QStringList{told});
        EXPECT_EQ(f().Edit6->text(), "default");
    }
    EXPECT_TRUE(QFileInfo(work.file("default.htm")).isFile());
    EXPECT_TRUE(QFileInfo(work.file("default.panom")).isFile());
    dlg->clear();
    // The name is now set, so a further export has nothing to tell.
    f().f1->trigger();
    EXPECT_TRUE(dlg->texts("information").isEmpty());
}

TEST_F(ExportTest, NoWorkingFolderWritesNothing) {
    dossier_travail.clear();
    f().Edit6->setText("visite_sans_dossier_kalvenna");
    // With an empty folder, a path joined as folder, slash and name would land in the root of the
    // file system, so that is where a stray file is looked for. The long name keeps it from being
    // confused with a file already there.
    const QString root_page = QDir::rootPath() + "visite_sans_dossier_kalvenna";
    for (QAction* a : {f().f1, f().f2}) a->trigger();
    f().Button26->click();

    // Three commands were given, two exports and the save button, and each one gives its own
    // notice.
    EXPECT_EQ(dlg->texts("information").size(), 3) << dlg->texts("information").join("\n").toStdString();
    EXPECT_TRUE(dlg->texts("error").isEmpty());
    EXPECT_FALSE(QFile::exists(root_page + ".htm"));
    EXPECT_FALSE(QFile::exists(root_page + ".panom"));
}

// Each design aid of the "Panorama" page adds the parameter its caption names, and the
// page defines the function that the viewer then calls, run here in a browser.
const QString kGetview = QStringLiteral("<PARAM name=getview \tvalue=\"getview\">");
// The blank and tab before value belong to the line, since the page is searched for whole lines.
const QString kMousehs = QStringLiteral("<PARAM name=mousehs \tvalue=\"mousehs\">");

// "Exporter" stores the selected hotspot first, as the preview does, so the page shows
// what the hotspot page holds and not the record as it was.
TEST_F(ExportTest, SelectedHotspotIsStoredBeforeTheExport) {
    // The fixture wrote the hotspot straight into the table, so its marker has to be made from the
    // record before it can be found and pressed.
    f().recree_shape();
    auto* marker = f().findChild<ManyShape*>("bouton0");
    ASSERT_TRUE(marker);
    f().DragMouseDown(marker);
    marker->setGeometry(30, 40, 50, 20);
    f().Edit14->setText("Grande salle");
    // A copy, not a reference: the export changes the record, and the old values are needed to
    // show that they did not reach the page.
    const hotspot stale = table_hotspots[0];

    f().f1->trigger();

    const hotspot& stored = table_hotspots[0];
    // The record holds two corners, not a size: the marker at 30, 40 of 50 x 20 is stored with x2
    // = 80 and y2 = 60.
    EXPECT_EQ(QRect(stored.x1, stored.y1, stored.x2 - stored.x1, stored.y2 - stored.y1), QRect(30, 40, 50, 20));
    EXPECT_EQ(stored.nom, "Grande salle");
    ASSERT_TRUE(QFile::exists(page_path()));
    contexte_hotspot ctx;
    ctx.echelle_affichage = echelle_affichage;
    ctx.decalage = decalage;
    ctx.sous_dossier_images = sous_dossier_images;
    ctx.couleurs_systeme = QGuiApplication::palette();
    const QStringList page = lines(page_path());
    EXPECT_TRUE(page.contains("<Param name=hotspot0 value=\"" + valeur_hotspot(stored, ctx) + "\">"));
    EXPECT_FALSE(page.contains("<Param name=hotspot0 value=\"" + valeur_hotspot(stale, ctx) + "\">"));
}

TEST_F(ExportTest, EachBoxAddsTheParameterItsCaptionNames) {
    ASSERT_EQ(f().CheckBox10->text(), "Ajouter Getview");
    ASSERT_EQ(f().CheckBox11->text(), "Donner la position de la souris");
    const struct {
        bool getview_box, mouse_box;
        // The four combinations show that neither box brings in the other's parameter. The last,
        // with both off, follows one with both on, so it also shows that unticking takes the lines
        // out again.
        bool getview, mousehs;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.getview_box << c.mouse_box);
        f().CheckBox10->setChecked(c.getview_box);
        f().CheckBox11->setChecked(c.mouse_box);
        f().f1->trigger();
        const QStringList page = lines(page_path());
        EXPECT_EQ(page.contains(kGetview), c.getview);
        EXPECT_EQ(page.contains(kMousehs), c.mousehs);
    }
}

TEST_F(ExportTest, ViewAndMousePositionAreShownOnThePage) {
    // A page that holds an element of its own for the mouse position, none for the view.
    modele_bas.prepend(QStringLiteral("<P id=\"mouse_position\">avant</P>"));
    f().CheckBox10->setChecked(true);
    f().CheckBox11->setChecked(true);
    f().f1->trigger();
    ASSERT_EQ(dlg->texts("error"), QStringList{});

    BrowserHost host;
    host.navigate(QUrl::fromLocalFile(page_path()));
    // The script below calls functions and reads elements that the page defines, so it has to wait
    // for the load to end.
    ASSERT_TRUE(host.waitLoaded());
    ASSERT_TRUE(host.lastLoadSucceeded());
    // The second getview call replaces the text of the first and passes a string and a fraction:
    // '10' shows as 10 and 60.04 as 60.
    const QString shown_text = host.runScript(
        "getview(12.345, -5, 50); getview('10', 0, 60.04); mousehs(403, 120);"
        "var v = document.getElementById('current_view'), m = document.getElementById('mouse_position');"
        "var viewer = document.getElementsByName('ptviewer')[0];"
        "[v.textContent, m.textContent, m.tagName, document.querySelectorAll('#current_view').length,"
        " (viewer.compareDocumentPosition(v) & Node.DOCUMENT_POSITION_FOLLOWING) != 0].join('|')").toString();
    // P shows that the page's own element was filled and not replaced, 1 that two calls made a
    // single current_view, and true that it comes after the viewer in the document.
    EXPECT_EQ(shown_text.toStdString(), "pan 10  tilt 0  fov 60|x 403  y 120|P|1|true");
}

}  // namespace
