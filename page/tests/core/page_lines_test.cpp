/*
 * Builds page inputs from a common fixture, changes a few fields and compares the lines that
 * genere_page returns with exact text, down to tabs and trailing blanks. The golden tests pin
 * whole pages for the full circle, the partial panorama in strips and the zoom; the later ones
 * isolate one rule each, such as titles, plans, the map, file names in URLs or hotspot scaling.
 * Expected pages are put together in output order: head template, applet lines, optional form,
 * foot template. Inputs that cannot give a usable page must throw PlatformError.
 */
#include "page/core/page_lines.h"
#include "page_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// The head as it must come out, with the title already filled in. The lower-case title line stays
// as it is, because the tag is matched with its case.
const QStringList kTete = {"<HTML>", "<HEAD><TITLE>Ma visite</TITLE></HEAD>", "\t<title>minuscule</title>", "<BODY>"};
// The comment and the description lines are inserted just before the closing CENTER tag of the
// foot template.
const QStringList kPied = {"<P>", "Un commentaire", "ligne 1", "ligne 2", "</CENTER>", "</HTML>"};

QStringList page_de(const entree_page& e) { return genere_page(e).lignes_page; }
}  // namespace

TEST(PageGolden, PleinCercle) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.image_attente_active = true;
    e.utilise_ptv = true;  // no tiled file: the picture itself
    e.choix_curseur = 1;
    e.liste_sons = QStringList{"vent.wav", "pluie.au"};
    e.barre_outils = e.getview = e.mousehs = true;
    e.plan = true;
    e.nom_plan = QStringLiteral("Plan.jpg");
    // Outside mode_quembly the picture's size does not enter the plan's line, which has a corner
    // (x746 y174) but no a or b item. The picture must still be non-null for the line to appear at
    // all.
    e.image_plan = QImage(30, 20, QImage::Format_RGB888);
    e.boutons_javascript = true;
    e.hotspots = {hotspot_salle()};
    const QStringList applet = {
        "<applet name=\"ptviewer\" archive=\"ptviewer28.jar\"  code=\"ptviewer.class\" width=\"600\"  height=\"400\" mayscript=true>",
        "<PARAM name=wait\t\tvalue=\"images/wait.jpg\">",
        "<param name=file  value=\"panorama/pano.jpg\">",
        "<PARAM name=auto value=\"0.3\">",
        "<PARAM name=pan value=\"0\">",
        "<PARAM name=fov value=\"50\">",
        "<PARAM name=fovmin value=\"10\">",
        "<PARAM name=fovmax value=\"180\">",
        "<PARAM name=tilt value=\"10\">",
        "<PARAM name=tiltmin value=\"-90\">",
        "<PARAM name=tiltmax value=\"90\">",
        "<PARAM name=panmin value=\"-180\">",
        "<PARAM name=panmax value=\"180\">",
        "<param name=cursor value=\"MOVE\">",
        "<param name=inits value=\"ptviewer:startApplet(0) \">",
        "<PARAM name=sound0 value=\"panorama/vent.wav\">",
        "<PARAM name=sound1 value=\"panorama/pluie.au\">",
        "<param name=showToolbar value=\"true\">",
        "<PARAM name=getview \tvalue=\"getview\">",
        "<PARAM name=mousehs \tvalue=\"mousehs\">",
        "<PARAM name=shotspot0 value=\"x746 y174 q i'panorama/Plan.jpg'\">",
        QStringLiteral("<Param name=hotspot0 value=\"x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank'\">"),
        " </applet> ",
    };
    const page_generee g = genere_page(e);
    EXPECT_EQ(g.lignes_applet, applet);
    // The form lines come from boutons_javascript and stand between the applet and the foot,
    // outside lignes_applet.
    EXPECT_EQ(g.lignes_page, (kTete + applet + QStringList{"<FORM>", "</FORM>"} + kPied));
    EXPECT_TRUE(g.bandes_plan.empty());
}

TEST(PageGolden, PartielEnBandes) {
    entree_page e = entree_de_base();
    e.panomode = 2;
    e.nom_jar = QStringLiteral("ptviewer31");
    // The 1000-pixel picture is centred in the full circle's width: 2117 - 1000 leaves 1117, and
    // half of that, rounded down, puts the first strip at x558. Three strips of 333 pixels then
    // start at 558, 891 and 1224.
    e.nb_roi = 3;
    e.choix_curseur = 2;
    // Applets are numbered in the order they are written: the compass takes applet0 and the zone
    // applet1. The start line follows them, since it has to name every one.
    e.sous_applets.boussole = true;
    zoomzo z;
    z.fichier = QStringLiteral("porte.jpg");
    z.pan = QStringLiteral("12.5");
    z.tilt = QStringLiteral("-3");
    z.fov = QStringLiteral("20");
    e.sous_applets.zones = {z};
    const QStringList applet = {
        "<applet name=\"ptviewer\" archive=\"ptviewer31.jar\"   code=\"ptviewer.class\" width=\"600\"  height=\"400\" mayscript=true>",
        "<PARAM name=auto value=\"0.3\">",
        "<PARAM name=fov value=\"50\">",
        "<PARAM name=pan value=\"0\">",
        "<PARAM name=fovmin value=\"10\">",
        "<PARAM name=fovmax value=\"180\">",
        "<PARAM name=tilt value=\"10\">",
        "<PARAM name=tiltmin value=\"-90\">",
        "<PARAM name=tiltmax value=\"90\">",
        "<param name=pwidth    value=\"2117\">",
        "<param name=pheight   value=\"500\" > ",
        "<param name=roi0      value=\"i'panorama/1pano.jpg' x558 y0\" >",
        "<param name=roi1      value=\"i'panorama/2pano.jpg' x891 y0\" >",
        "<param name=roi2      value=\"i'panorama/3pano.jpg' x1224 y0\" >",
        "<PARAM name=panmin value=\"-180\">",
        "<PARAM name=panmax value=\"180\">",
        "<param name=cursor value=\"CROSSHAIR\">",
        "<PARAM name=applet0\t\tvalue=\"{code= ptcompass.class}",
        "{compass_map=images/compass.gif}",
        "{compass_x=105}",
        "{compass_y=247}",
        "{compass_pan=0}\">",
        "<param name=applet1 value=\"{code= ptzoom.class}",
        "{file=porte.jpg}",
        "{pan=12.5}",
        "{tilt=-3}",
        "{rot=0}",
        "{fov=20}\">",
        "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1) \">",
        " </applet> ",
    };
    EXPECT_EQ(page_de(e), kTete + applet + kPied);
}

// In this mode the picture is shown by a ptzoom applet, which takes number 0, instead of by a file
// parameter. The start line comes before the limits when that applet is alone, and moves to the
// end once a compass is added.
TEST(PageGolden, Zoom) {
    entree_page e = entree_de_base();
    e.panomode = 3;
    e.nom_jar = QStringLiteral("ptviewer25");
    const QStringList ouverture = {
        "<applet name=\"ptviewer\" archive=\"ptviewer25.jar\"  code=\"ptviewer.class\" width=\"600\"  height=\"400\" mayscript=true>",
        "<param name=applet0  value=\"{code= ptzoom.class}  ",
        "{file=panorama/pano.jpg} ",
        "                            {progress=true}   ",
        "                            {fov=50}\">    ",
    };
    const QStringList limites = {
        "<param name=panmin   value=\"-180\" > ",
        "<param name=panmax   value=\"180\"> ",
        "<param name=tiltmin  value=\"-90\" > ",
        "<param name=tiltmax  value= \"90\" > ",
    };
    EXPECT_EQ(page_de(e), (kTete + ouverture + QStringList{"<param name=inits    value=\"ptviewer:startApplet(0)\"> "} +
                              limites + QStringList{" </applet> "} + kPied));

    // With a compass, the zoom applet keeps applet0 and one start line starts both.
    e.sous_applets.boussole = true;
    EXPECT_EQ(page_de(e), (kTete + ouverture + limites +
                              QStringList{"<PARAM name=applet1\t\tvalue=\"{code= ptcompass.class}",
                                          "{compass_map=images/compass.gif}", "{compass_x=105}", "{compass_y=247}",
                                          "{compass_pan=0}\">",
                                          "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1) \">",
                                          " </applet> "} +
                              kPied));
}

TEST(Page, SansPanoramaChoisi) {
    entree_page e = entree_de_base();
    // With no panorama mode there is no opening applet tag, so the archive name is never needed.
    // The start line and the closing tag are written all the same.
    e.panomode = -1;
    e.nom_jar.clear();  // nothing asks for the jar
    EXPECT_EQ(page_de(e), (kTete + QStringList{"<param name=inits value=\"ptviewer:startApplet(0) \">", " </applet> "} + kPied));
}

TEST(Page, SansVersionDApplet) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    // The opening tag names the archive, so a mode that writes this tag cannot do without a jar
    // name.
    e.nom_jar.clear();
    EXPECT_THROW(genere_page(e), PlatformError);
}

TEST(Page, TitreDansLesLignesDeTete) {
    // The result is the text up to and including the first opening tag, then the title, then the
    // rest from the first closing tag found anywhere in the line. In the fourth case that closing
    // tag is at position 0, so the whole line is repeated after the title. A second pair on the
    // same line is left alone.
    const struct { const char* ligne; const char* attendu; } cas[] = {
        {"<HEAD><TITLE>ancien</TITLE></HEAD>", "<HEAD><TITLE>Ma visite</TITLE></HEAD>"},
        {"<TITLE></TITLE><TITLE>x</TITLE>", "<TITLE>Ma visite</TITLE><TITLE>x</TITLE>"},
        {"a<TITLE>b", "a<TITLE>Ma visitea<TITLE>b"},  // no closing tag: the whole line follows
        {"</TITLE> puis <TITLE>", "</TITLE> puis <TITLE>Ma visite</TITLE> puis <TITLE>"},
        {"<title>minuscule</title>", "<title>minuscule</title>"},
        {"<Title>x</Title>", "<Title>x</Title>"},
    };
    entree_page e = entree_de_base();
    for (const auto& c : cas) {
        // Two copies of the line show that each head line is handled on its own: the title is not
        // used up by the first match.
        e.modele_haut = QStringList(2, QString::fromUtf8(c.ligne));
        EXPECT_EQ(page_de(e).mid(0, 2), QStringList(2, QString::fromUtf8(c.attendu))) << c.ligne;
    }
}

TEST(Page, CommentaireAvantChaqueFinDeCentre) {
    entree_page e = entree_de_base();
    e.modele_bas = QStringList{"</CENTER>", "x", "<b></CENTER>", "</center>"};
    const QStringList page = page_de(e);
    // The ten last lines are the four of the template plus the three inserted lines twice. The
    // lower-case closing tag gets nothing before it.
    EXPECT_EQ(page.mid(page.size() - 10),
              (QStringList{"Un commentaire", "ligne 1", "ligne 2", "</CENTER>", "x", "Un commentaire", "ligne 1",
                           "ligne 2", "<b></CENTER>", "</center>"}));
}

TEST(Page, FichierPtvSeulementQuandIlExiste) {
    const struct { bool utilise, present; const char* fichier; } cas[] = {
        {true, true, "panorama/salle.ptv"}, {true, false, "panorama/pano.jpg"},
        {false, true, "panorama/pano.jpg"}, {false, false, "panorama/pano.jpg"},
    };
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.nom_ptv = QStringLiteral("salle.ptv");
    for (const auto& c : cas) {
        e.utilise_ptv = c.utilise;
        e.ptv_present = c.present;
        // Index 1 is the file line, because the opening tag is at 0 and no waiting picture is
        // asked for, which would otherwise come between them.
        EXPECT_EQ(genere_page(e).lignes_applet.at(1), QStringLiteral("<param name=file  value=\"%1\">").arg(QString::fromUtf8(c.fichier)));
    }
}

TEST(Page, RecalculDeLAngle) {
    // The third argument, 77 here, is the angle to keep, and it comes back only for 30 to -30.
    // Bounds on either side of zero add up, -180 to 180 giving 360, and two positive ones
    // subtract, 10 to 200 giving 190. Blanks around a number are accepted.
    const struct { const char* min; const char* max; int attendu; } cas[] = {
        {"-180", "180", 360}, {"-90", "-30", -60}, {"10", "200", 190}, {"30", "-30", 77}, {"0", "0", 0},
        {"0", "-20", 20}, {" 5 ", "10", 5},
    };
    for (const auto& c : cas) EXPECT_EQ(recalcule_angle(QString::fromUtf8(c.min), QString::fromUtf8(c.max), 77), c.attendu) << c.min << " " << c.max;
    // Bounds must be whole numbers that fit an int: empty text, letters, a decimal point and a
    // value beyond the 32-bit range are each refused, in either position.
    for (const char* faux : {"", "abc", "1.5", "99999999999"}) {
        EXPECT_THROW(recalcule_angle(QString::fromUtf8(faux), "180", 0), PlatformError) << faux;
        EXPECT_THROW(recalcule_angle("-180", QString::fromUtf8(faux), 0), PlatformError) << faux;
    }
}

TEST(Page, Plan) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.plan = true;
    const auto plans = [](const page_generee& g) { return g.lignes_applet.filter("shotspot"); };
    // No usable plan picture: neither lines nor strips.
    for (bool quembly : {false, true}) {
        e.mode_quembly = quembly;
        e.nom_plan = QStringLiteral("Plan.jpg");
        e.image_plan = QImage();
        EXPECT_TRUE(plans(genere_page(e)).isEmpty()) << quembly;
        EXPECT_TRUE(genere_page(e).bandes_plan.empty()) << quembly;
        e.nom_plan.clear();
        e.image_plan = QImage(300, 200, QImage::Format_RGB888);
        EXPECT_TRUE(plans(genere_page(e)).isEmpty()) << quembly;
    }
    // The loop's last pass leaves mode_quembly on and the 300 x 200 picture in place, so the plan
    // is now cut into strips. The right edge is 10 + 300 = 310. The 200 rows split into 67, 67 and
    // 66, which puts the edges at 20, 87, 154 and 220.
    e.nom_plan = QStringLiteral("Plan.jpg");
    e.plan_x = 10;
    e.plan_y = 20;
    const page_generee g = genere_page(e);
    EXPECT_EQ(plans(g), (QStringList{"<PARAM name=shotspot0 value=\"x10 y20 a310 b87 q i'panorama/plan0_salle.jpg'\">",
                                     "<PARAM name=shotspot1 value=\"x10 y87 a310 b154 q i'panorama/plan1_salle.jpg'\">",
                                     "<PARAM name=shotspot2 value=\"x10 y154 a310 b220 q i'panorama/plan2_salle.jpg'\">"}));
    EXPECT_EQ(g.bandes_plan.size(), 3u);
    e.plan = false;
    EXPECT_TRUE(plans(genere_page(e)).isEmpty());
}

// The plan's item names its file, also when the name holds an apostrophe.
TEST(Page, PlanAuNomAvecApostrophe) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.plan = true;
    // The item's file name stands between apostrophes, so a bare one would end it early. It is
    // written as %27, and the accented letter as its two UTF-8 bytes, %C3%AE.
    e.nom_plan = QStringLiteral("L'île.jpg");
    e.image_plan = QImage(30, 3, QImage::Format_RGB888);
    EXPECT_EQ(genere_page(e).lignes_applet.filter("shotspot"),
              QStringList{"<PARAM name=shotspot0 value=\"x746 y174 q i'panorama/L%27%C3%AEle.jpg'\">"});
    // The strips are named after the tour, whose name may hold one too.
    e.mode_quembly = true;
    e.nom_tour = QStringLiteral("L'île");
    const page_generee g = genere_page(e);
    ASSERT_EQ(g.bandes_plan.size(), 3u);
    // The strip to be saved keeps the plain name, and only the page line carries the encoded form.
    // A server decodes the URL back to this name.
    EXPECT_EQ(g.bandes_plan[0].fichier, "plan0_L'île.jpg");
    EXPECT_EQ(g.lignes_applet.filter("shotspot").first(),
              "<PARAM name=shotspot0 value=\"x746 y174 a776 b175 q i'panorama/plan0_L%27%C3%AEle.jpg'\">");
}

TEST(Page, EchelleInutilisableSeulementAvecDesHotspots) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    // The scale is only used to convert hotspot positions, so a zero does no harm while there are
    // none.
    e.echelle_affichage = 0;
    EXPECT_NO_THROW(genere_page(e));
    e.hotspots = {hotspot_salle()};
    EXPECT_THROW(genere_page(e), PlatformError);
    // NaN is tried apart from zero because its ordered comparisons are all false: a plain test for
    // zero or less would let it through.
    e.echelle_affichage = std::nan("");
    EXPECT_THROW(genere_page(e), PlatformError);
}

namespace {
entree_page avec_carte() {
    entree_page e = entree_de_base();
    e.geolocalisation = true;
    // Upper case and leading blanks on the second line show that the search for the position line
    // ignores both. The last line would match as well, but only the first match is replaced.
    e.modele_haut = QStringList{"<TITLE></TITLE>", "  VAR LATLNG = NEW GOOGLE.MAPS.LATLNG(1,2);",
                                "map.set(\"streetViewControl\", false) // x", "var latlng = new google.maps.LatLng(3,4);"};
    e.modele_bas = QStringList{"<div id=\"map_canvas\" style=\"width:1px\"></div>", "<DIV ID=\"MAP_CANVAS\"></DIV>"};
    return e;
}
}  // namespace

TEST(Page, Carte) {
    entree_page e = avec_carte();
    // The name goes into a script string, so quotes and backslashes are escaped. The closing
    // script tag becomes <\/script>, which is the same text to the script but does not end the
    // script element for the HTML parser.
    e.nom_tour = QStringLiteral("Salle \"A\"</script>\\");
    EXPECT_EQ(page_de(e), (QStringList{
                              "<TITLE>Ma visite</TITLE>",
                              "var latlng = new google.maps.LatLng(48.85,-2.5);",
                              "map.set(\"streetViewControl\", false);PutMarker(48.85,-2.5,\"Salle \\\"A\\\"<\\/script>\\\\\");",
                              "var latlng = new google.maps.LatLng(3,4);",
                              "<param name=inits value=\"ptviewer:startApplet(0) \">",
                              " </applet> ",
                              "<div id=\"map_canvas\" style=\"width:600; height:400;\"></div>",
                              "<DIV ID=\"MAP_CANVAS\"></DIV>",
                          }));
}

TEST(Page, CarteRefusee) {
    // Coordinates from a received tour file enter the script only as numbers.
    for (const char* lat : {"", "48,85", "1);alert(1", "abc", "1e"}) {
        entree_page e = avec_carte();
        e.latitude = QString::fromUtf8(lat);
        EXPECT_THROW(genere_page(e), PlatformError) << lat;
        e = avec_carte();
        e.longitude = QString::fromUtf8(lat);
        EXPECT_THROW(genere_page(e), PlatformError) << lat;
    }
    // Each pass takes away one place the map needs: the position line, the map_canvas block, then
    // the streetView line. Without any one of them the page is refused instead of being written
    // with half a map.
    for (int manque = 0; manque < 3; ++manque) {
        entree_page e = avec_carte();
        if (manque == 0) e.modele_haut = e.modele_haut.filter("streetView");
        if (manque == 1) e.modele_bas.clear();
        if (manque == 2) e.modele_haut = e.modele_haut.filter("LatLng", Qt::CaseInsensitive);
        EXPECT_THROW(genere_page(e), PlatformError) << manque;
    }
    entree_page sans = avec_carte();
    sans.geolocalisation = false;
    // With the map off the coordinates are not checked, so a bad latitude does not stop the page.
    sans.latitude = QStringLiteral("abc");
    EXPECT_NO_THROW(genere_page(sans));
}

// Every file the page names for the viewer is asked of a web server as a URL path: a
// blank, an accent or an apostrophe in its name still reaches the file.
TEST(Page, NomsDeFichiersEnCheminsDAdresse) {
    const QString nom = QStringLiteral("Place du marché l'été.jpg");
    // The name holds all three kinds of character: a blank becomes %20, each é becomes %C3%A9 and
    // each apostrophe %27.
    const QString url = QStringLiteral("Place%20du%20march%C3%A9%20l%27%C3%A9t%C3%A9.jpg");
    struct Cas {
        const char* quoi;
        std::function<void(entree_page&)> prepare;
        // The full expected line, trailing blanks included, because the check looks for an equal
        // element of the list and not for a part of one.
        QString ligne;
    };
    const Cas cas[] = {
        {"image d'un 360", [&](entree_page& e) { e.panomode = 1; e.nom_image = nom; },
         "<param name=file  value=\"panorama/" + url + "\">"},
        {"fichier .ptv", [&](entree_page& e) {
             e.panomode = 1; e.utilise_ptv = e.ptv_present = true; e.nom_ptv = QStringLiteral("vue d'été.ptv"); },
         "<param name=file  value=\"panorama/vue%20d%27%C3%A9t%C3%A9.ptv\">"},
        {"bande d'un partiel", [&](entree_page& e) { e.panomode = 2; e.nb_roi = 1; e.nom_image = nom; },
         "<param name=roi0      value=\"i'panorama/1" + url + "' x558 y0\" >"},
        {"image d'un zoom", [&](entree_page& e) { e.panomode = 3; e.nom_image = nom; },
         "{file=panorama/" + url + "} "},
        {"son", [&](entree_page& e) { e.liste_sons = QStringList{QStringLiteral("pluie d'été.wav")}; },
         "<PARAM name=sound0 value=\"panorama/pluie%20d%27%C3%A9t%C3%A9.wav\">"},
        {"image d'attente", [&](entree_page& e) { e.panomode = 1; e.image_attente_active = true; e.image_attente = nom; },
         "<PARAM name=wait\t\tvalue=\"images/" + url + "\">"},
        {"boussole", [&](entree_page& e) { e.sous_applets.boussole = true; e.sous_applets.fichier_boussole = nom; },
         "{compass_map=images/" + url + "}"},
        {"zone", [&](entree_page& e) { zoomzo z; z.fichier = nom; e.sous_applets.zones = {z}; },
         "{file=" + url + "}"},
        {"plan", [&](entree_page& e) { e.plan = true; e.nom_plan = nom; e.image_plan = QImage(30, 3, QImage::Format_RGB888); },
         "<PARAM name=shotspot0 value=\"x746 y174 q i'panorama/" + url + "'\">"},
        {"bande du plan", [&](entree_page& e) {
             // The strip's name is plan0_, the tour's name and .jpg. The tour is named like the
             // picture here, so the extension appears twice.
             e.plan = e.mode_quembly = true; e.nom_plan = e.nom_tour = nom; e.image_plan = QImage(30, 3, QImage::Format_RGB888); },
         "<PARAM name=shotspot0 value=\"x746 y174 a776 b175 q i'panorama/plan0_" + url + ".jpg'\">"},
        {"images d'un hotspot", [&](entree_page& e) {
             hotspot h = hotspot_salle();
             h.nom_visible = false; h.cible = -1;
             // The backslash in the link must come out as a slash, since the link is also a URL
             // path. The encoding therefore works on each part of the path and keeps the
             // separators.
             h.type_info = 1; h.texte_info = nom; h.type_lien = 1; h.lien = "vues\\" + nom;
             e.hotspots = {h}; },
         "<Param name=hotspot0 value=\"x200 y100 a320 b180 cFF0000 i'panorama/" + url + "' u'panorama/vues/" + url + "'\">"},
    };
    for (const Cas& c : cas) {
        entree_page e = entree_de_base();
        c.prepare(e);
        const QStringList applet = genere_page(e).lignes_applet;
        EXPECT_TRUE(applet.contains(c.ligne)) << c.quoi << "\n" << applet.join("\n").toStdString();
    }
}

namespace {
// The position items of hotspot 0's value, up to its colour.
QString position_du_hotspot(const QStringList& applet) {
    // The trailing blank in the filter keeps hotspot10 and the like out, and value(0) gives an
    // empty string when no line matches, so the test fails on a comparison instead of an invalid
    // index. For "x200 y100 a320 b180 cFF0000" the result stops after b180.
    const QString valeur = applet.filter("name=hotspot0 ").value(0).section(u'"', 1, 1);
    return valeur.left(valeur.indexOf(QStringLiteral(" c")));
}
}  // namespace

// The viewer reads hotspot positions as pixels of the file the page names; the editor
// keeps them in pixels of the working picture (here 1000 x 500, the view at 0.5).
TEST(Page, HotspotsEnPixelsDuFichierNomme) {
    struct Cas {
        const char* quoi;
        int panomode;
        bool ptv;           // asked for and present
        QSize image, tuiles;
        const char* fichier;
        const char* position;
    };
    // Positions are multiplied by file width over working width: a 4000-pixel file gives 4, so
    // x200 becomes 800, and 3000-pixel tiles give 3, so it becomes 600. An unknown size counts as
    // 1. The zoom case carries a tile size too, but its page names the picture, so 2000 pixels and
    // a factor of 2 apply.
    const Cas cas[] = {
        {"copie de travail", 1, false, QSize(1000, 500), QSize(), "panorama/pano.jpg", "x200 y100 a320 b180"},
        {"taille inconnue", 1, false, QSize(), QSize(), "panorama/pano.jpg", "x200 y100 a320 b180"},
        {"image choisie dans panorama", 1, false, QSize(4000, 2000), QSize(), "panorama/pano.jpg", "x800 y400 a1280 b720"},
        {"fichier .ptv de l'image choisie", 1, true, QSize(1000, 500), QSize(3000, 1500), "panorama/pano.ptv",
         "x600 y300 a960 b540"},
        {"zoom", 3, false, QSize(2000, 1000), QSize(3000, 1500), "{file=panorama/pano.jpg} ", "x400 y200 a640 b360"},
        // Strips are cut from the working picture, whatever the picture file measures.
        {"bandes d'un partiel", 2, false, QSize(4000, 2000), QSize(), "roi0", "x758 y100 a878 b180"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        entree_page e = entree_de_base();
        e.panomode = c.panomode;
        e.nb_roi = 1;
        e.utilise_ptv = e.ptv_present = c.ptv;
        e.nom_ptv = QStringLiteral("pano.ptv");
        e.picture_file_size = c.image;
        e.ptv_size = c.tuiles;
        // In a partial panorama the strips start at this offset in the full circle, so it is added
        // to horizontal positions only: 200 + 558 = 758 and 320 + 558 = 878, while y100 and b180
        // stay.
        e.decalage = c.panomode == 2 ? 558 : 0;
        e.hotspots = {hotspot_salle()};
        const QStringList applet = genere_page(e).lignes_applet;
        EXPECT_EQ(applet.filter(QString::fromUtf8(c.fichier)).size(), 1) << applet.join("\n").toStdString();
        EXPECT_EQ(position_du_hotspot(applet), QString::fromUtf8(c.position));
    }

    // A hotspot at x 403 of a 1280-pixel view of a 4000-pixel picture lies at 403 x 3.125.
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.largeur_image = 1280;
    e.hauteur_image = 640;
    e.echelle_affichage = 1;
    e.utilise_ptv = e.ptv_present = true;
    e.nom_ptv = QStringLiteral("pano.ptv");
    e.ptv_size = QSize(4000, 2000);
    hotspot h = hotspot_salle();
    // This shape has a single point, so the line has no a or b item. Results are rounded to the
    // nearest pixel: 403 x 3.125 = 1259.375 gives 1259, and 101 x 3.125 = 315.625 gives 316.
    h.forme = 1;
    h.x1 = 403;
    h.y1 = 101;
    e.hotspots = {h};
    EXPECT_EQ(position_du_hotspot(genere_page(e).lignes_applet), "x1259 y316");
}

// The getview and mousehs parameters make the viewer call page functions of those names,
// which both head templates define.
TEST(Page, ModelesDefinissentGetviewEtMousehs) {
    for (const bool carte : {false, true}) {
        SCOPED_TRACE(carte ? "hautg.txt" : "haut.txt");
        entree_page e = entree_de_base();
        e.panomode = 1;
        e.getview = e.mousehs = true;
        e.geolocalisation = carte;
        // The real templates are read here, not the fixture's short ones, so renaming or removing
        // either function in them breaks this test.
        e.modele_haut = read_lines(source_dir() + (carte ? QStringLiteral("/data/hautg.txt") : QStringLiteral("/data/haut.txt")));
        e.modele_bas = read_lines(source_dir() + (carte ? QStringLiteral("/data/basg.txt") : QStringLiteral("/data/bas.txt")));
        const QStringList page = genere_page(e).lignes_page;
        const qsizetype applet = page.indexOf("<PARAM name=getview \tvalue=\"getview\">");
        // Fatal, because the order check below compares against this index and means nothing when
        // the line is absent and the index is -1.
        ASSERT_GE(applet, 0);
        EXPECT_GE(page.indexOf("<PARAM name=mousehs \tvalue=\"mousehs\">"), 0);
        for (const char* definition : {"function getview(pan, tilt, fov) {", "function mousehs(x, y) {"}) {
            const qsizetype at = page.indexOf(QString::fromUtf8(definition));
            EXPECT_GE(at, 0) << definition;
            EXPECT_LT(at, applet) << definition;  // defined before the viewer can call it
        }
    }
}
