/*
 * Checks the text form of a tour: the lines lignes_fichier_tour() writes from a valeurs_tour, the
 * bytes join_lines_cp1252() makes of them, and what lit_fichier_tour() reads back or refuses. The
 * tests that write a tour start from the example of tour_lac(), change a few values and look at
 * the resulting lines, so a change to that example shifts expectations in several tests. Page
 * options come from kTourOptions, and the loops over that table cover each entry. The range test
 * skips the writer and hands its lines straight to the reader.
 */
#include "tour/core/tour_file.h"

#include "platform/core/text_lines.h"

#include <gtest/gtest.h>

namespace {

// The tour "lac": one hotspot, one zone, one description line, no plan, compass,
// sound or map.
valeurs_tour tour_lac() {
    valeurs_tour v;
    v.nom = "lac";
    v.datadir = "/tours/lac";
    v.imagedir = "/tours/lac/panorama";
    v.largeur = "600";
    v.hauteur = "400";
    v.type = 0;
    v.applet_version = 2;
    v.tilt = "10";
    v.tiltmin = "-90";
    v.tiltmax = "90";
    v.fov = "50";
    v.inipan = "0";
    v.fovmin = "10";
    v.fovmax = "180";
    v.auto_rotation = "0.3";
    v.panmin = "-180";
    v.panomode = "1";
    v.panmax = "180";
    v.decalage = "0";
    // A full path here, while the file gets the name alone: "image=lac.jpg".
    v.image = "/tours/lac/panorama/lac.jpg";
    v.title = "Le lac";
    v.comment = "Vue du ponton";
    v.description = {"Une ligne de description"};
    v.pwidth = 4000;
    v.angle = 360;
    // cible, toujours_visible, forme and popup keep their defaults; they are the four 0 after
    // "ponton.jpg" in the expected line.
    hotspot h;
    h.x1 = 120, h.y1 = 80, h.x2 = 150, h.y2 = 110;
    // Red sits in the low byte and blue in the high one: 255 is pure red, and the pure blue of
    // TableOfTours is 16711680 (0xFF0000).
    h.couleur = 255;
    h.nom_visible = true;
    h.nom = "porte";
    h.type_info = 0;
    h.texte_info = "Entrée";
    h.fusion = false;
    h.type_lien = 1;
    h.lien = "ponton.jpg";
    v.hotspots = {h};
    zoomzo z;
    z.gauche = 300, z.haut = 60, z.largeur = 40, z.hauteur = 30;
    z.fichier = "detail.jpg";
    // These are texts, not numbers, so "12.50" reaches the file with its trailing zero.
    z.tilt = "12.50", z.pan = "-45.00", z.fov = "10.00";
    v.zones = {z};
    return v;
}

TEST(TourFile, ExampleTourByteForByte) {
    // Counters hold the last index, not the count: one hotspot gives nbhotspot=0 and no sound
    // gives nb_son=-1. A true Boolean is -1, as nom_visible shows after the colour 255. Hotspot
    // and zone fields end with "][", the last one with "[" alone. The literal is cut after \xE9
    // because the "e" that follows is a hex digit and would be taken into the escape.
    const QByteArray expected =
        "nom=lac\r\n"
        "datadir=/tours/lac\r\n"
        "imagedir=/tours/lac/panorama\r\n"
        "largeur=600\r\n"
        "hauteur=400\r\n"
        "type=0\r\n"
        "nombre de panoramas=1\r\n"
        "DEBUT pano0\r\n"
        "applet_version=2\r\n"
        "tilt=10\r\n"
        "tiltmin=-90\r\n"
        "tiltmax=90\r\n"
        "fov=50\r\n"
        "inipan=0\r\n"
        "fovmin=10\r\n"
        "fovmax=180\r\n"
        "auto=0.3\r\n"
        "panmin=-180\r\n"
        "panomode=1\r\n"
        "panmax=180\r\n"
        "decalage=0\r\n"
        "nbhotspot=0\r\n"
        "image=lac.jpg\r\n"
        "nb_son=-1\r\n"
        "title=Le lac\r\n"
        "comment=Vue du ponton\r\n"
        "nb_zoom=0\r\n"
        "bodytext-0=Une ligne de description\r\n"
        "pwidth=4000\r\n"
        "angle=360\r\n"
        "hotspot0=120][80][150][110][255][-1][porte][0][Entr\xE9" "e][0][1][ponton.jpg][0][0][0][0][\r\n"
        "zoom-zone0=300][60][40][30][detail.jpg][12.50][-45.00][10.00][0][\r\n"
        "FIN pano0\r\n";
    EXPECT_EQ(join_lines_cp1252(lignes_fichier_tour(tour_lac())), expected);
}

// Cuts each line at its first "=". A line without one, such as "DEBUT pano0", comes back whole, so
// the markers can be checked in the same list as the keys.
QStringList keys(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << l.section('=', 0, 0);
    return out;
}

TEST(TourFile, EveryOptionalPartInItsPlace) {
    valeurs_tour v = tour_lac();
    v.description = {"a", "b", "c"};
    v.nom_plan = "plan.jpg";
    v.plan_x = 746, v.plan_y = 174, v.plan_w = 263, v.plan_h = 181;
    // The compass lines depend on this flag, not on the file name: the "compass off" case of
    // TableOfTours sets a name alone and gets no line.
    v.boussole = true;
    v.compass_file = "compass1.gif";
    v.compass_x = 105, v.compass_y = 247;
    v.compass_pan = "30";
    v.sons = {"vent.wav", "eau.wav"};
    // Growing the table keeps the example's hotspot and adds two default ones; three entries must
    // give nbhotspot=2 and the keys hotspot0 to hotspot2.
    v.hotspots.resize(3);
    v.zones.resize(2);
    v.geocoder = true;
    v.latitude = "45.9";
    v.longitude = "6.13";
    const QStringList lines = lignes_fichier_tour(v);
    // Optional parts are not gathered at the end: the plan stands between the description and
    // pwidth, compass and sounds between angle and the hotspots, and geolocation after the zones.
    const QStringList expected = {
        "nom", "datadir", "imagedir", "largeur", "hauteur", "type", "nombre de panoramas", "DEBUT pano0",
        "applet_version", "tilt", "tiltmin", "tiltmax", "fov", "inipan", "fovmin", "fovmax", "auto", "panmin",
        "panomode", "panmax", "decalage", "nbhotspot", "image", "nb_son", "title", "comment", "nb_zoom",
        "bodytext-0", "bodytext-1", "bodytext-2", "nom_plan", "plan_x", "plan_y", "plan_w", "plan_h", "pwidth",
        "angle", "compass_file", "compass_x", "compass_y", "compass_pan", "sound0", "sound1", "hotspot0",
        "hotspot1", "hotspot2", "zoom-zone0", "zoom-zone1", "geocoder", "latitude", "longitude", "FIN pano0"};
    EXPECT_EQ(keys(lines), expected);
    // The key list above proves the order only; these lines prove the values, and that the
    // counters are last indexes (two sounds, nb_son=1).
    for (const char* line : {"nbhotspot=2", "nb_son=1", "nb_zoom=1", "bodytext-2=c", "nom_plan=plan.jpg",
                             "plan_x=746", "plan_h=181", "compass_file=compass1.gif", "compass_x=105",
                             "compass_y=247", "compass_pan=30", "sound1=eau.wav", "geocoder=true",
                             "latitude=45.9", "longitude=6.13"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

// Every option of the page, with a value other than the editor's start-up one.
TourOptions every_option() {
    TourOptions o;
    // Walking the table means that a new entry of one of these kinds is tested without a change
    // here.
    for (const TourOption& t : kTourOptions) {
        switch (t.kind) {
        case OptionKind::Boolean: o[QLatin1String(t.key)] = true; break;
        // The upper limit itself, so the round trip also proves that the reader accepts it:
        // curseur is written as 2, while 3 is refused in the range test.
        case OptionKind::Number: o[QLatin1String(t.key)] = t.high; break;
        // The spaces must survive the round trip. The name must hold no key of the format, or the
        // writer would drop the line and the size check would fail.
        case OptionKind::FileName: o[QLatin1String(t.key)] = QStringLiteral("attente du lac.jpg"); break;
        }
    }
    return o;
}

// The options follow the fixed lines, in their table's order, before "FIN pano0", and read
// back as they were; a file without them gives none.
TEST(TourFile, TheOptionsOfThePageComeBackWithTheTour) {
    valeurs_tour v = tour_lac();
    // With geolocation on, the options have to come after the last optional lines, not just after
    // the zones.
    v.geocoder = true;
    v.options = every_option();
    const QStringList lines = lignes_fichier_tour(v);
    // The same tour with its options cleared; any difference between the two lists then comes from
    // the options alone.
    const QStringList fixed = lignes_fichier_tour([&] {
        valeurs_tour w = v;
        w.options.clear();
        return w;
    }());
    // One line per option, none dropped. It is an ASSERT because the indexes used below rely on
    // this size.
    ASSERT_EQ(lines.size(), fixed.size() + static_cast<int>(std::size(kTourOptions)));
    // The last fixed line, "FIN pano0", is left out of the comparison, since the options push it
    // down. Option k therefore stands at fixed.size() - 1 + k.
    EXPECT_EQ(lines.mid(0, fixed.size() - 1), fixed.mid(0, fixed.size() - 1));
    for (std::size_t k = 0; k < std::size(kTourOptions); ++k)
        EXPECT_EQ(keys(lines)[fixed.size() - 1 + static_cast<int>(k)], QLatin1String(kTourOptions[k].key));
    EXPECT_EQ(lines.last(), "FIN pano0");
    EXPECT_TRUE(lines.contains("attente_active=-1"));
    EXPECT_TRUE(lines.contains("curseur=2"));

    // Read from the joined bytes rather than from the list, so that encoding and line splitting
    // are part of the round trip.
    const lecture_tour r = lit_fichier_tour(join_lines_cp1252(lines));
    ASSERT_TRUE(std::holds_alternative<tour_lu>(r)) << std::get<erreur_tour>(r).texte().toStdString();
    EXPECT_EQ(std::get<tour_lu>(r).options, v.options);
    const lecture_tour older = lit_fichier_tour(join_lines_cp1252(fixed));
    EXPECT_TRUE(std::get<tour_lu>(older).options.empty());
}

// A reader that finds each key anywhere in a line finds none of its keys in an option's
// line; a file name that would make it find one is left out.
TEST(TourFile, NoOptionLineHoldsAnotherKeyOfTheFormat) {
    for (const TourOption& t : kTourOptions) {
        // Both written forms of a Boolean are tried, -1 for true and 0 for false.
        EXPECT_FALSE(holds_format_key(QString::fromLatin1(t.key) + "=-1")) << t.key;
        EXPECT_FALSE(holds_format_key(QString::fromLatin1(t.key) + "=0")) << t.key;
    }
    // A key counts wherever it stands: "a fov=1" holds one in mid-line, and "xsound" holds one
    // without any "=".
    for (const char* line : {"title=x", "a fov=1", "xsound", "geocoder=true", "hotspot0=", "bodytext-1=a"})
        EXPECT_TRUE(holds_format_key(QString::fromLatin1(line))) << line;
    valeurs_tour v = tour_lac();
    // "sound.jpg" contains the key "sound", so the whole option line must be missing from the
    // file, not written with a changed name.
    v.options[QStringLiteral("image_attente")] = QStringLiteral("sound.jpg");
    for (const QString& l : lignes_fichier_tour(v)) EXPECT_FALSE(l.startsWith("image_attente")) << l.toStdString();
}

TEST(TourFile, AnOptionOutOfItsRangeIsRefusedNamingTheLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"curseur=3", "le curseur 3 hors des limites -1 à 2"},
        {"curseur=croix", "le curseur « croix » n'est pas un nombre entier"},
        {"barre_outils=oui", "la barre d'outils « oui » n'est pas un nombre entier"},
        {"image_attente=../attente.jpg", "le nom de l'image d'attente « ../attente.jpg » n'est pas un nom de fichier"},
    };
    for (const auto& c : cases) {
        // A valid line goes first so that the faulty one is second: ligne counts from 1 and must
        // be 2.
        const lecture_tour r = lit_fichier_tour(QStringList{"nom=lac", QString::fromUtf8(c.line)});
        ASSERT_TRUE(std::holds_alternative<erreur_tour>(r)) << c.line;
        EXPECT_EQ(std::get<erreur_tour>(r).ligne, 2);
        EXPECT_TRUE(std::get<erreur_tour>(r).message.contains(QString::fromUtf8(c.says)))
            << std::get<erreur_tour>(r).message.toStdString();
    }
}

// A table of tours: what one change to the example gives, and what it leaves out.
TEST(TourFile, TableOfTours) {
    // Each change is applied to a fresh tour_lac(), so cases do not affect one another. `present`
    // lists whole lines, `absent_prefixes` the beginnings that no line may have.
    struct Case {
        const char* what;
        std::function<void(valeurs_tour&)> change;
        QStringList present;
        QStringList absent_prefixes;
    };
    // The fields differ from their defaults to show the order: type_info, texte_info, fusion,
    // type_lien and lien come out as -1, empty, -1, -1, empty, then cible and toujours_visible as
    // -1, forme and popup as 1.
    hotspot blue;
    blue.couleur = 16711680;
    blue.toujours_visible = true;
    blue.fusion = true;
    blue.type_info = -1;
    blue.type_lien = -1;
    blue.cible = -1;
    blue.forme = 1;
    blue.popup = 1;
    // Bit 31 is set, so the signed value is negative: 0xFF00000F is written as -16777201.
    hotspot system_colour;
    system_colour.couleur = static_cast<std::int32_t>(0xFF00000Fu);  // a system colour keeps its value

    // Several cases set a value whose switch is off, such as plan_x without nom_plan or latitude
    // without geocoder, and expect no line for it.
    const std::vector<Case> cases = {
        {"empty tables", [](valeurs_tour& v) { v.hotspots.clear(); v.zones.clear(); v.sons.clear(); },
         {"nbhotspot=-1", "nb_zoom=-1", "nb_son=-1"}, {"hotspot", "zoom-zone", "sound"}},
        {"no description", [](valeurs_tour& v) { v.description.clear(); }, {}, {"bodytext-"}},
        {"plan without name writes no plan line, whatever the type",
         [](valeurs_tour& v) { v.type = 1; v.plan_x = 5; }, {"type=1"}, {"nom_plan", "plan_"}},
        {"compass off", [](valeurs_tour& v) { v.compass_file = "compass.gif"; }, {}, {"compass"}},
        {"geolocation off", [](valeurs_tour& v) { v.latitude = "1"; }, {}, {"geocoder", "latitude", "longitude"}},
        {"Booleans, kinds -1 and a pure blue",
         [&](valeurs_tour& v) { v.hotspots = {blue}; },
         {"hotspot0=0][0][0][0][16711680][0][][-1][][-1][-1][][-1][-1][1][1]["}, {}},
        {"a system colour", [&](valeurs_tour& v) { v.hotspots = {system_colour}; },
         {"hotspot0=0][0][0][0][-16777201][0][][0][][0][0][][0][0][0][0]["}, {}},
        {"empty name saves as default", [](valeurs_tour& v) { v.nom.clear(); }, {"nom=default"}, {}},
        {"picture label without folder", [](valeurs_tour& v) { v.image = "...."; }, {"image=...."}, {}},
        {"empty picture folder as given", [](valeurs_tour& v) { v.imagedir.clear(); }, {"imagedir="}, {}},
    };
    for (const Case& c : cases) {
        valeurs_tour v = tour_lac();
        c.change(v);
        const QStringList lines = lignes_fichier_tour(v);
        // Whole lines are compared, so "imagedir=" proves that the value is empty.
        for (const QString& p : c.present) EXPECT_TRUE(lines.contains(p)) << c.what << ": " << p.toStdString();
        // Prefixes are matched at the start of a line; "nbhotspot=-1" therefore does not count as
        // a "hotspot" line.
        for (const QString& prefix : c.absent_prefixes)
            for (const QString& l : lines)
                EXPECT_FALSE(l.startsWith(prefix)) << c.what << ": " << l.toStdString();
        EXPECT_EQ(lines.first().left(4), "nom=") << c.what;
        EXPECT_EQ(lines.last(), "FIN pano0") << c.what;
    }
}

// What the format cannot carry is written in a form that reads back as the same line.
TEST(TourFile, TextsThatWouldBreakTheFormatAreWrittenReadably) {
    valeurs_tour v = tour_lac();
    // CR LF must become one space, not two; the next two texts try LF and CR alone.
    v.title = "Le lac\r\nau matin";
    v.comment = "vue\ndu ponton";
    v.description = {"ligne\rcoupée"};
    // "][" separates the fields of a hotspot, so inside a text it would shift those that follow. A
    // space between the brackets keeps it readable.
    v.hotspots[0].nom = "porte][sud";
    v.hotspots[0].texte_info = "deux\r\nlignes";
    v.hotspots[0].lien = "a][b][c";
    v.zones[0].fichier = "x][y.jpg";
    const QStringList lines = lignes_fichier_tour(v);
    // The same number of lines as the plain example: no break inside a text has started a line of
    // its own.
    EXPECT_EQ(lines.size(), lignes_fichier_tour(tour_lac()).size());
    EXPECT_TRUE(lines.contains("title=Le lac au matin"));
    EXPECT_TRUE(lines.contains("comment=vue du ponton"));
    EXPECT_TRUE(lines.contains("bodytext-0=ligne coupée"));
    EXPECT_TRUE(lines.contains(
        "hotspot0=120][80][150][110][255][-1][porte] [sud][0][deux lignes][0][1][a] [b] [c][0][0][0][0]["));
    EXPECT_TRUE(lines.contains("zoom-zone0=300][60][40][30][x] [y.jpg][12.50][-45.00][10.00][0]["));
    for (const QString& l : lines) {
        EXPECT_FALSE(l.contains('\r')) << l.toStdString();
        EXPECT_FALSE(l.contains('\n')) << l.toStdString();
    }
}

}  // namespace
