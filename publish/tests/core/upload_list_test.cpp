// The list of files that "Déposer en FTP" hands to the upload.
#include "platform/testsupport/test_paths.h"
#include "publish/core/upload_list.h"

#include <gtest/gtest.h>

namespace {

// A tour whose page and working folder are the same. Fields not set here keep UploadTour's
// defaults, and each test changes what it is about.
UploadTour tour(const QString& w) {
    UploadTour t;
    t.choix_applet = 1;
    t.dossier_travail = w;
    t.dossier_page = w;
    t.nom_tour = "salle";
    t.image_attente = "wait.jpg";
    t.image = "pano.jpg";
    t.chemin_image = w + "/panorama/pano.jpg";
    t.nom_ptv = "pano.ptv";
    return t;
}

TEST(UploadList, EachKindAndAppletVersion) {
    TempFolder with_ptv, without_ptv;
    // Only this folder holds the .ptv, so the first two cases differ in nothing but what is on
    // disk.
    with_ptv.write("panorama/pano.ptv", "tiles");
    // The applet number picks the jar: 0 gives ptviewer28.jar, 1 gives ptviewer21.jar. Where
    // avec_ptv asks for a .ptv, the first row lists it and the second, lacking the file, falls
    // back to pano.jpg. nb_roi counts the pictures of genre 1, so 4 gives 1pano.jpg to 4pano.jpg;
    // the last two rows set it without effect. Genre -1 lists no panorama.
    struct Case {
        const TempFolder* folder;
        int applet;
        int genre;
        bool avec_ptv;
        int nb_roi;
        QString jar;
        QStringList panorama;  // lines 6 and after, under "panorama/"
    } cases[] = {
        {&with_ptv, 0, 0, true, 0, "ptviewer28.jar", {"pano.ptv"}},
        {&without_ptv, 0, 0, true, 0, "ptviewer28.jar", {"pano.jpg"}},
        {&with_ptv, 1, 0, false, 0, "ptviewer21.jar", {"pano.jpg"}},
        {&with_ptv, 2, 1, false, 4, "ptviewer25.jar", {"1pano.jpg", "2pano.jpg", "3pano.jpg", "4pano.jpg"}},
        {&with_ptv, 3, 2, true, 3, "ptviewer254.jar", {"pano.jpg"}},
        {&with_ptv, 4, -1, true, 3, "ptviewer31.jar", {}},
    };
    for (const Case& c : cases) {
        const QString w = c.folder->path();
        UploadTour t = tour(w);
        t.choix_applet = c.applet;
        t.genre = c.genre;
        t.avec_ptv = c.avec_ptv;
        t.nb_roi = c.nb_roi;
        QStringList expected = {w + "/" + c.jar, w + "/salle.htm", w + "/images/wait.jpg",
                                w + "/images/control.gif", w + "/images/compass.gif"};
        for (const QString& p : c.panorama) expected << w + "/panorama/" + p;
        const QStringList got = upload_list(t);
        EXPECT_EQ(got, expected) << c.applet << " " << c.genre;
        EXPECT_EQ(upload_list(t), got);  // rebuilt the same every time
    }
}

TEST(UploadList, PageFromItsOwnFolderAndNoVersionKeepsPlaces) {
    UploadTour t = tour("/w");
    t.dossier_page = "/other";
    // Without an applet version the jar's line stays, but empty. Dropping it would shift the page
    // from index 1 and the panorama from index 5.
    t.choix_applet = -1;
    t.genre = 2;
    const QStringList got = upload_list(t);
    ASSERT_EQ(got.size(), 6);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "/other/salle.htm");
    EXPECT_EQ(got[5], "/w/panorama/pano.jpg");
}

// The export writes an empty name's page as "default.htm"; the list names that file.
TEST(UploadList, EmptyTourNameListsThePageTheExportWrites) {
    UploadTour t = tour("/w");
    t.nom_tour = "";
    t.genre = 2;
    EXPECT_EQ(upload_list(t).at(1), "/w/default.htm");
}

TEST(UploadList, FurtherFilesThatThePageNames) {
    table_hotspots_t hs{};
    // Type 1 marks a picture for the info as well as for the link, so this hotspot gives two
    // lines.
    hs[0].type_info = 1, hs[0].texte_info = "info.jpg", hs[0].type_lien = 1, hs[0].lien = "big.jpg";
    // A label and a web address are not files of the tour, so this hotspot gives no line.
    hs[1].type_info = 0, hs[1].texte_info = "a label", hs[1].type_lien = 2, hs[1].lien = "http://x";
    hs[2].type_info = 1, hs[2].texte_info = "info.jpg";              // named twice, listed once
    hs[3].type_info = 1, hs[3].texte_info = "..\\..\\etc\\passwd";   // outside the tour
    hs[4].type_info = 1, hs[4].texte_info = "never.jpg";             // beyond dernier_hotspot
    zones_zoom_t zones{};
    zones[0].fichier = "zone0.jpg";
    zones[1].fichier = "";
    zones[2].fichier = "zone2.jpg";

    // Sounds come first, then a hotspot's info picture before its link. s1.wav is given twice
    // below and info.jpg by two hotspots, yet each has one line.
    const QStringList before_plan = {"/w/panorama/s1.wav", "/w/panorama/info.jpg", "/w/panorama/big.jpg"};
    const QStringList zones_list = {"/w/zone0.jpg", "/w/zone2.jpg"};
    struct Case {
        bool en_bandes;
        int plan_h;  // rows of the plan picture; 0: no picture shown
        // compass.gif already stands among the first five lines, so choosing it adds nothing at
        // the end, while compass2.gif gets a line of its own.
        QString boussole;
        QStringList plan_lines;
        QStringList after_zones;
    } cases[] = {
        {false, 90, "compass2.gif", {"/w/panorama/Plan.GIF"}, {"/w/images/compass2.gif"}},
        {true, 90, "compass.gif",
         {"/w/panorama/plan0_salle.jpg", "/w/panorama/plan1_salle.jpg", "/w/panorama/plan2_salle.jpg"}, {}},
        // A plan one row high has only its last strip: the page names no other.
        {true, 1, "compass.gif", {"/w/panorama/plan2_salle.jpg"}, {}},
        {false, 0, "compass.gif", {}, {}},
    };
    for (const Case& c : cases) {
        UploadTour t = tour("/w");
        t.genre = 2;
        t.sons = {"s1.wav", "s1.wav"};
        t.images_hotspots = hotspot_pictures(hs, 3);
        t.plan = true;
        t.plan_en_bandes = c.en_bandes;
        t.nom_plan = "Plan.GIF";
        t.largeur_plan = 120;
        t.hauteur_plan = c.plan_h;
        // The number passed is the last index, not a size: 2 still takes in zones[2]. The empty
        // name of zones[1] is skipped.
        t.fichiers_zones = zone_pictures(zones, 2);
        t.boussole = true;
        t.image_boussole = c.boussole;
        const QStringList got = upload_list(t);
        ASSERT_GE(got.size(), 6);
        EXPECT_EQ(got[5], "/w/panorama/pano.jpg");
        // The order after the panorama is sounds, hotspot pictures, plan, zones, compass. The
        // first case adds 3 + 1 + 2 + 1 = 7 lines.
        EXPECT_EQ(got.mid(6), before_plan + c.plan_lines + zones_list + c.after_zones) << c.en_bandes << " " << c.plan_h;
    }
}

TEST(UploadList, OptionsOffAddNothing) {
    UploadTour t = tour("/w");
    t.genre = 0;
    t.nom_plan = "plan.jpg";            // plan box off
    t.image_boussole = "compass1.gif";  // compass box off
    // The five opening lines and the panorama: a file name alone lists nothing while its option is
    // off.
    EXPECT_EQ(upload_list(t).size(), 6);
}

}  // namespace
