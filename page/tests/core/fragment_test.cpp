#include "page/core/fragment.h"
#include "page_fixture.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

TEST(Fragment, DeuxSonsTroisHotspotsEtBarreDOutils) {
    entree_page e = entree_de_base();
    e.liste_sons = QStringList{"vent.wav", "pluie.au"};
    e.barre_outils = true;
    hotspot image = hotspot_salle();
    image.nom_visible = false;
    image.type_info = 1;
    image.texte_info = QStringLiteral("salle.jpg");
    hotspot lien = hotspot_salle();
    lien.forme = 1;
    lien.type_lien = 2;
    lien.lien = QStringLiteral("l'autre.htm");
    lien.cible = -1;
    e.hotspots = {hotspot_salle(), image, lien};
    const QStringList attendu = {
        "<param name=pano0  value=\" ",
        "{wait\t\t = images/wait.jpg }",
        "{file   =panorama/pano.jpg }",
        "{auto  =0.3 }",
        "{fov  =50 }",
        "{fovmin  =10 }",
        "{fovmax  =180 }",
        "{tilt  =10 }",
        "{tiltmin  =-90 }",
        "{tiltmax  =90 }",
        "{panmin  =-180 }",
        "{panmax  =180 }",
        "{sound0 = panorama/vent.wav } ",
        "{sound1 = panorama/pluie.au } ",
        "{showToolbar= true }",
        QStringLiteral("{hotspot0=x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank' }"),
        "{hotspot1=x200 y100 a320 b180 cFF0000 i'panorama/salle.jpg' t'_blank' }",
        QStringLiteral("{hotspot2=x200 y100 cFF0000 n'Salle' i'Entrée'e u'l%27autre.htm' }"),
        " \"> ",
    };
    EXPECT_EQ(lignes_fragment(e), attendu);

    // The wait item is there whatever the page's wait box says; no toolbar, no item.
    e.image_attente_active = false;
    e.barre_outils = false;
    e.liste_sons.clear();
    e.hotspots.clear();
    EXPECT_EQ(lignes_fragment(e), attendu.mid(0, 12) + QStringList{" \"> "});
}

TEST(Fragment, EchelleInutilisable) {
    entree_page e = entree_de_base();
    e.hotspots = {hotspot_salle()};
    // Hotspot positions are divided by this scale, so zero leaves no usable value.
    e.echelle_affichage = 0;
    EXPECT_THROW(lignes_fragment(e), PlatformError);
}

TEST(Fragment, NomsDeFichiersEnCheminsDAdresse) {
    entree_page e = entree_de_base();
    e.image_attente = QStringLiteral("attente d'été.jpg");
    e.nom_image = QStringLiteral("Place du marché.jpg");
    e.liste_sons = QStringList{QStringLiteral("vent d'est.wav")};
    const QStringList l = lignes_fragment(e);
    EXPECT_EQ(l.at(1), "{wait\t\t = images/attente%20d%27%C3%A9t%C3%A9.jpg }");
    EXPECT_EQ(l.at(2), "{file   =panorama/Place%20du%20march%C3%A9.jpg }");
    EXPECT_EQ(l.at(12), "{sound0 = panorama/vent%20d%27est.wav } ");
}

// The fragment names the picture, never the tiled file: its hotspots are in that picture's pixels.
TEST(Fragment, HotspotsEnPixelsDeLImageNommee) {
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.utilise_ptv = e.ptv_present = true;
    e.nom_ptv = QStringLiteral("pano.ptv");
    e.ptv_size = QSize(3000, 1500);
    e.picture_file_size = QSize(2000, 1000);
    e.hotspots = {hotspot_salle()};
    // 100 at scale 0.5 is 200 in the 1000-pixel working picture and 400 in the 2000-pixel file;
    // the tiled width of 3000 would give 600.
    EXPECT_TRUE(lignes_fragment(e).at(12).startsWith("{hotspot0=x400 y200 a640 b360 cFF0000")) << lignes_fragment(e).at(12).toStdString();
}

// A partial panorama is given to the viewer as the page gives it: no picture of its own
// but the full panorama's size and the strips placed in it, with the hotspots in that
// panorama's pixels.
TEST(Fragment, PanoramaPartielCommeLaPage) {
    entree_page e = entree_de_base();  // 1000 x 500 in a panorama of 2117
    e.panomode = 2;
    e.nb_roi = 3;
    e.decalage = 558;
    hotspot droite = hotspot_salle();
    droite.x1 = 480, droite.x2 = 499;  // at the picture's right edge
    e.hotspots = {hotspot_salle(), droite};
    const QStringList l = lignes_fragment(e);
    const QStringList attendu = {
        "{pwidth  =2117 }",
        "{pheight  =500 }",
        "{roi0  =i'panorama/1pano.jpg' x558 y0 }",
        "{roi1  =i'panorama/2pano.jpg' x891 y0 }",
        "{roi2  =i'panorama/3pano.jpg' x1224 y0 }",
    };
    ASSERT_GE(l.size(), 2 + attendu.size());
    EXPECT_EQ(l.mid(2, attendu.size()), attendu);
    for (const QString& ligne : l) EXPECT_FALSE(ligne.startsWith("{file")) << ligne.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("{hotspot0=x758 y100 a878 b180 cFF0000 n'Salle' i'Entrée'e t'_blank' }")));
    // At the picture's right edge, inside the last strip (1224 to 1557).
    EXPECT_TRUE(l.contains(QStringLiteral("{hotspot1=x1518 y100 a1556 b180 cFF0000 n'Salle' i'Entrée'e t'_blank' }")));
}
