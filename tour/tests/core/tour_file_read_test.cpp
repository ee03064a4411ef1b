/*
 * Checks the tour file's reader in two ways: tours built in memory go through the writer and back,
 * and hand-written lines or bytes go straight to the reader. The helpers at the top build records
 * and a base tour with values chosen to mislead a careless parser, such as negative coordinates or
 * key names inside texts. For the round trip, a case alters a new base tour, the result becomes
 * Windows-1252 bytes, and expect_same compares what was read with what was written. The refusal
 * table pairs small bad files with the line and part of the message expected. The last tests fix
 * what the reader must tolerate: short zone lines, points with corners out of order and empty
 * values.
 */
#include "tour/core/tour_file.h"

#include "platform/core/text_lines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a valid hotspot whose fields vary with k, so that records read back in the wrong order or
// under the wrong index show up. It must stay acceptable to the reader for k from 0 to 100, as the
// full-table case uses that whole range.
hotspot hotspot_numero(int k) {
    hotspot h;
    // 65533 and 65535 stand for -3 and -1: a marker dragged above the picture's top.
    h.x1 = static_cast<std::uint16_t>(k), h.y1 = 65533, h.x2 = static_cast<std::uint16_t>(k + 30), h.y2 = 65535;
    // Odd k gives 0x00FF0000, pure blue in the $00BBGGRR order. Even k sets the top byte too,
    // which as a signed 32-bit number is -16777201: a colour that is negative must come back
    // unchanged.
    h.couleur = k % 2 ? 16711680 : static_cast<std::int32_t>(0xFF00000Fu);
    h.nom_visible = k % 2;
    h.nom = QStringLiteral("porte %1").arg(k);
    // Runs through the four kinds, -1 included: k = 0 gives -1, k = 1 gives 0, k = 2 gives 1 and k
    // = 3 gives 2.
    h.type_info = k % 4 - 1;
    h.texte_info = QStringLiteral("Entrée");
    h.fusion = k % 3 == 0;
    h.type_lien = 2;
    // The link holds "=", "type=" and "image=", which must stay part of this piece and not set the
    // tour's own type or picture.
    h.lien = QStringLiteral("http://ex.org/p?nom=2&type=1&image=x");
    h.cible = -1;
    h.toujours_visible = true;
    // Even k makes a surface, whose edges the reader wants in order. For k = 0 they run from 0 to
    // 30 across and from 65533 to 65535 down, so the record passes; changing the corners above can
    // make the reader refuse it.
    h.forme = k % 2;
    h.popup = 1;
    return h;
}

// Builds a valid zone for index k. The top edge is negative on purpose: a zone's position may lie
// outside the picture, while its width and height must be positive.
zoomzo zone_numero(int k) {
    zoomzo z;
    z.gauche = k, z.haut = -3, z.largeur = 40, z.hauteur = 30;
    z.fichier = QStringLiteral("zoom%1.jpg").arg(k);
    z.tilt = "12.50", z.pan = "-45.00", z.fov = "10.00";
    // The modulo keeps the rotation within the 0 to 360 that the reader accepts: k = 51 gives 357,
    // k = 52 wraps from 364 to 3.
    z.rotation = k * 7 % 361;
    return z;
}

// The common starting tour of the round-trip cases. It has no sound, hotspot or zone, so their
// last indexes are written as -1, and neither plan nor compass, so those lines are absent until a
// case turns them on.
valeurs_tour tour_base() {
    valeurs_tour v;
    v.nom = "lac";
    v.datadir = "/tours/sound/lac";  // "sound" in the folder is no sound line
    v.imagedir = "/tours/sound/lac/panorama";
    v.largeur = "600", v.hauteur = "400";
    v.applet_version = 2;
    v.tilt = "10", v.tiltmin = "-90", v.tiltmax = "90", v.fov = "50", v.inipan = "0";
    v.fovmin = "10", v.fovmax = "180", v.auto_rotation = "0.3", v.panmin = "-180", v.panmax = "180";
    v.panomode = "1";
    v.decalage = "0";
    v.image = "lac.jpg";
    v.title = "Le lac, fov=20";  // another key's text inside a value feeds no key
    v.comment = "Vue du ponton";
    // The empty middle line must come back as an entry of its own, since expect_same expects three
    // entries here. The "tilt=5" in the last one must not replace the tilt of 10 set above.
    v.description = {"Une description qui dit sound=3", "", "tilt=5"};
    v.pwidth = 4000, v.angle = 360;
    return v;
}

// What a read gives, for comparison with what was written.
void expect_same(const valeurs_tour& v, const tour_lu& t, const std::string& what) {
    // Adds the case's name to any failure reported below, as the same checks run for all the
    // cases.
    SCOPED_TRACE(what);
    // An optional without a value never equals a plain value, so these comparisons also fail when
    // the reader did not find the key.
    EXPECT_EQ(t.nom, v.nom.isEmpty() ? QString("default") : v.nom);
    EXPECT_EQ(t.largeur, v.largeur);
    EXPECT_EQ(t.hauteur, v.hauteur);
    EXPECT_EQ(t.type, v.type);
    EXPECT_EQ(t.applet_version, v.applet_version);
    // Only the first element names std::pair: the list's type is deduced from it, and the braced
    // ones after it are converted to that type.
    for (auto [got, want] : {std::pair{t.tilt, v.tilt}, {t.tiltmin, v.tiltmin}, {t.tiltmax, v.tiltmax},
                             {t.fov, v.fov}, {t.inipan, v.inipan}, {t.fovmin, v.fovmin}, {t.fovmax, v.fovmax},
                             {t.auto_rotation, v.auto_rotation}, {t.panmin, v.panmin}, {t.panmax, v.panmax},
                             {t.panomode, v.panomode}, {t.decalage, v.decalage}, {t.title, v.title},
                             {t.comment, v.comment}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(t.image, v.image);
    EXPECT_EQ(t.pwidth, QString::number(v.pwidth));
    EXPECT_EQ(t.angle, QString::number(v.angle));
    // The file stores last indexes, not sizes: no hotspot gives -1 and 101 hotspots give 100. The
    // cast comes before the subtraction because size() is unsigned and would wrap at zero.
    EXPECT_EQ(t.dernier_hotspot, static_cast<int>(v.hotspots.size()) - 1);
    EXPECT_EQ(t.derniere_zone, static_cast<int>(v.zones.size()) - 1);
    EXPECT_EQ(t.nb_son, v.sons.size() - 1);
    // The sizes are asserted before the loop because at() throws on a missing index; a failed
    // ASSERT leaves this function only, and the caller goes on with its next case.
    ASSERT_EQ(t.sons.size(), static_cast<std::size_t>(v.sons.size()));
    for (int k = 0; k < v.sons.size(); ++k) EXPECT_EQ(t.sons.at(k), v.sons[k]);
    ASSERT_EQ(t.description.size(), static_cast<std::size_t>(v.description.size()));
    for (int k = 0; k < v.description.size(); ++k) EXPECT_EQ(t.description.at(k), v.description[k]);
    if (v.nom_plan.isEmpty()) {
        EXPECT_FALSE(t.nom_plan || t.plan_x || t.plan_w);
    } else {
        EXPECT_EQ(t.nom_plan, v.nom_plan);
        EXPECT_EQ(t.plan_x, v.plan_x);
        EXPECT_EQ(t.plan_y, v.plan_y);
        EXPECT_EQ(t.plan_w, v.plan_w);
        EXPECT_EQ(t.plan_h, v.plan_h);
    }
    if (v.boussole) {
        EXPECT_EQ(t.compass_file, v.compass_file);
        EXPECT_EQ(t.compass_x, v.compass_x);
        EXPECT_EQ(t.compass_y, v.compass_y);
        EXPECT_EQ(t.compass_pan, v.compass_pan);
    } else {
        EXPECT_FALSE(t.compass_file || t.compass_x || t.compass_pan);
    }
    // A file that gives no geocoder value counts as one that says false.
    EXPECT_EQ(t.geocoder.value_or(false), v.geocoder);
    if (v.geocoder) {
        EXPECT_EQ(t.latitude, v.latitude);
        EXPECT_EQ(t.longitude, v.longitude);
    }
    ASSERT_EQ(t.hotspots.size(), v.hotspots.size());
    for (std::size_t k = 0; k < v.hotspots.size(); ++k) {
        const hotspot &a = v.hotspots[k], &b = t.hotspots.at(static_cast<int>(k));
        // Writing both records again compares at once all that the line carries. The direct
        // comparisons below catch a difference that the writer would turn into the same text.
        EXPECT_EQ(ligne_hotspot(static_cast<int>(k), b), ligne_hotspot(static_cast<int>(k), a));
        EXPECT_EQ(b.nom, a.nom);
        EXPECT_EQ(b.lien, a.lien);
        EXPECT_EQ(b.couleur, a.couleur);
    }
    ASSERT_EQ(t.zones.size(), v.zones.size());
    for (std::size_t k = 0; k < v.zones.size(); ++k) {
        EXPECT_EQ(ligne_zone(static_cast<int>(k), t.zones.at(static_cast<int>(k))),
                  ligne_zone(static_cast<int>(k), v.zones[k]));
        EXPECT_EQ(t.zones.at(static_cast<int>(k)).rotation, v.zones[k].rotation);
    }
}

// Every file the writer makes reads back as the values it was made from.
TEST(TourFileRead, WhatTheWriterWritesReadsTheSame) {
    struct Case {
        const char* what;
        std::function<void(valeurs_tour&)> change;
    };
    // Returns a function that appends n hotspots, so that it can stand in the table as a change or
    // be called inside another one. n is captured by value because the inner function outlives
    // this call.
    auto n_hotspots = [](int n) {
        return [n](valeurs_tour& v) {
            for (int k = 0; k < n; ++k) v.hotspots.push_back(hotspot_numero(k));
        };
    };
    auto n_zones = [](int n) {
        return [n](valeurs_tour& v) {
            for (int k = 0; k < n; ++k) v.zones.push_back(zone_numero(k));
        };
    };
    const std::vector<Case> cases = {
        {"bare", [](valeurs_tour&) {}},
        {"one hotspot, one zone", [&](valeurs_tour& v) { n_hotspots(1)(v); n_zones(1)(v); }},
        {"101 hotspots and zones", [&](valeurs_tour& v) { n_hotspots(101)(v); n_zones(101)(v); }},
        {"partial, plan and compass", [](valeurs_tour& v) {
             v.type = 1, v.panomode = "2", v.angle = 120, v.pwidth = 12000, v.decalage = "4000";
             // A plan may start left of the window, hence -5; only a negative size is refused, as
             // the table of bad files shows with plan_w.
             v.nom_plan = "plan.jpg", v.plan_x = -5, v.plan_y = 174, v.plan_w = 263, v.plan_h = 181;
             v.boussole = true, v.compass_file = "compass3.gif", v.compass_x = 105, v.compass_y = 247;
             v.compass_pan = "30";
         }},
        {"zoom kind, empty values", [](valeurs_tour& v) {
             // The empty name is written as "default", and that is what expect_same looks for; the
             // empty offset and title must come back present but empty.
             v.panomode = "3", v.angle = 60, v.decalage = "", v.title = "", v.nom = "";
             v.applet_version = 0;
             v.description.clear();
         }},
        {"200 sounds", [](valeurs_tour& v) {
             // The last index is 199, beyond the 100 that limits hotspots and zones: sounds have a
             // larger limit of their own.
             for (int k = 0; k < 200; ++k) v.sons << QStringLiteral("son%1.wav").arg(k);
         }},
        {"geolocation", [](valeurs_tour& v) { v.geocoder = true, v.latitude = "45.9", v.longitude = "-6.13"; }},
    };
    for (const Case& c : cases) {
        valeurs_tour v = tour_base();
        c.change(v);
        // Goes through bytes and not the list of lines, so that the encoding and the line
        // splitting are tested too, with the accent of "Entrée" in the hotspots.
        const QByteArray bytes = join_lines_cp1252(lignes_fichier_tour(v));
        const lecture_tour r = lit_fichier_tour(bytes);
        // The streamed text is evaluated only when the assertion fails. Otherwise std::get would
        // throw, since the variant then holds a tour_lu.
        ASSERT_TRUE(std::holds_alternative<tour_lu>(r))
            << c.what << ": " << std::get<erreur_tour>(r).texte().toStdString();
        expect_same(v, std::get<tour_lu>(r), c.what);
    }
}

TEST(TourFileRead, KeysAreTheTextBeforeTheFirstEquals) {
    // Lines with an unknown key, such as "quembly_x=1", or with no "=" at all, such as "DEBUT
    // pano0", do not make the file refused.
    const lecture_tour r = lit_fichier_tour(QStringList{
        "nbhotspot=-1", "comment=a?nom=2&type=x&image=y", "title=sound7=x", "fovmax=1", "geocoder=false",
        "quembly=true", "quembly_x=1", "DEBUT pano0", "datadir=/x/sound", "nb_son=0", "sound0=a=b.wav"});
    ASSERT_TRUE(std::holds_alternative<tour_lu>(r)) << std::get<erreur_tour>(r).texte().toStdString();
    const tour_lu& t = std::get<tour_lu>(r);
    // "type=x" and "image=y" stand only inside the comment, and "fovmax" merely begins with "fov",
    // so none of these keys may have a value.
    EXPECT_FALSE(t.nom || t.type || t.image || t.fov);
    EXPECT_EQ(t.comment, "a?nom=2&type=x&image=y");
    EXPECT_EQ(t.title, "sound7=x");
    EXPECT_EQ(t.fovmax, "1");
    EXPECT_EQ(t.geocoder, false);
    EXPECT_EQ(t.quembly, true);
    EXPECT_EQ(t.sons.at(0), "a=b.wav");
}

TEST(TourFileRead, ReadsCrLfLfAndCrAndWindows1252) {
    // The literal is split after \xE9 because a hex escape takes all the hex digits that follow,
    // and the "e" of "Entrée" is one. The second file also has no line break at its end.
    for (const QByteArray& bytes : {QByteArray("title=Entr\xE9" "e\r\nnbhotspot=-1\r\n"),
                                    QByteArray("title=Entr\xE9" "e\nnbhotspot=-1"),
                                    QByteArray("title=Entr\xE9" "e\rnbhotspot=-1\r")}) {
        const lecture_tour r = lit_fichier_tour(bytes);
        ASSERT_TRUE(std::holds_alternative<tour_lu>(r));
        EXPECT_EQ(std::get<tour_lu>(r).title, QString::fromUtf8("Entrée"));
        EXPECT_EQ(std::get<tour_lu>(r).dernier_hotspot, -1);
    }
}

// Each bad file is refused at its line, with a message that says what is wrong.
TEST(TourFileRead, BadFilesAreRefusedNamingTheLine) {
    // A complete hotspot line of 16 pieces, the last one closed by "][" as well. h0.mid(9) drops
    // "hotspot0=" and leaves the pieces, to be put behind another key.
    const QString h0 = "hotspot0=1][2][3][4][255][0][n][0][t][0][0][l][0][0][0][0][";
    // A complete zone line: nine pieces, the rotation last.
    const QString z0 = "zoom-zone0=1][2][3][4][f.jpg][1][2][3][0][";
    struct Case {
        const char* what;
        QStringList lines;
        // Counted from 1. When records are missing below a count, it is the line of the count,
        // wherever that stands: 3 in the case whose "nbhotspot=100" comes last.
        int line;
        const char* says;
    };
    // Some cases depend on several lines. A zone placed before "nb_zoom=-1" is still refused, so
    // the order of record and count does not matter, and a hotspot with no count at all is beyond
    // it. With an empty angle and a panmax that is no number, the refusal points at the panmax
    // line but names the angle key.
    const std::vector<Case> cases = {
        {"hotspot count above 100", {"nom=a", "nbhotspot=101"}, 2, "hors des limites -1 à 100"},
        {"negative hotspot count", {"nbhotspot=-2"}, 1, "hors des limites"},
        {"zone count above 100", {"nb_zoom=200"}, 1, "hors des limites"},
        {"negative sound count", {"nb_son=-5"}, 1, "hors des limites"},
        {"count not a number", {"nbhotspot=deux"}, 1, "n'est pas un nombre entier"},
        {"hotspot index above 100", {"nbhotspot=100", "hotspot101=" + h0.mid(9)}, 2, "hors des limites 0 à 100"},
        {"negative hotspot index", {"nbhotspot=1", "hotspot-1=" + h0.mid(9)}, 2, "hors des limites"},
        {"hotspot index not a number", {"nbhotspot=1", "hotspotx=" + h0.mid(9)}, 2, "n'est pas un nombre"},
        {"hotspot beyond its count", {"nbhotspot=0", h0, "hotspot1=" + h0.mid(9)}, 3, "dépasse"},
        {"hotspot without a count", {h0}, 1, "dépasse"},
        {"zone beyond its count", {z0, "nb_zoom=-1"}, 1, "dépasse"},
        {"sound beyond its count", {"nb_son=0", "sound1=a.wav"}, 2, "dépasse"},
        {"truncated hotspot line", {"nbhotspot=0", "hotspot0=1][2][3][4][255]["}, 2, "tronquée"},
        {"truncated zone line", {"nb_zoom=0", "zoom-zone0=1][2][3][4][f.jpg][1][2"}, 2, "tronquée"},
        {"truncated key", {"nom=a", "nbhotspot"}, 2, "sans « = »"},
        {"coordinate not a number", {"nbhotspot=0", "hotspot0=1][x][3][4][255][0][n][0][t][0][0][l][0][0][0][0]["},
         2, "« x » n'est pas un nombre entier"},
        {"negative coordinate", {"nbhotspot=0", "hotspot0=1][-2][3][4][255][0][n][0][t][0][0][l][0][0][0][0]["},
         2, "la coordonnée -2 hors des limites 0 à 65535"},
        {"surface whose right edge is left of its left one", {"nbhotspot=0", "hotspot0=20][2][10][4][255][0][n][0][t][0][0][l][0][0][0][0]["},
         2, "le bord droit 10 est à gauche du bord gauche 20"},
        {"surface whose bottom edge is above its top one", {"nbhotspot=0", "hotspot0=1][9][3][4][255][0][n][0][t][0][0][l][0][0][0][0]["},
         2, "le bord bas 4 est au-dessus du bord haut 9"},
        {"hotspots missing below the count", {"nbhotspot=2", h0, "hotspot2=" + h0.mid(9)}, 1,
         "la ligne « hotspot1= » manque"},
        {"a count far above the lines", {h0, "nom=a", "nbhotspot=100"}, 3, "la ligne « hotspot1= » manque"},
        {"zones missing below the count", {"nb_zoom=1", z0}, 1, "la ligne « zoom-zone1= » manque"},
        {"zone rotation above 360", {"nb_zoom=0", "zoom-zone0=1][2][3][4][f.jpg][1][2][3][999]["}, 2,
         "la rotation 999 hors des limites 0 à 360"},
        {"negative zone rotation", {"nb_zoom=0", "zoom-zone0=1][2][3][4][f.jpg][1][2][3][-1]["}, 2,
         "la rotation -1 hors des limites 0 à 360"},
        {"zone of no width", {"nb_zoom=0", "zoom-zone0=1][2][0][4][f.jpg][1][2][3][0]["}, 2,
         "la largeur de la zone 0 hors des limites"},
        {"zone of negative height", {"nb_zoom=0", "zoom-zone0=1][2][3][-5][f.jpg][1][2][3][0]["}, 2,
         "la hauteur de la zone -5 hors des limites"},
        {"Boolean not a Boolean", {"nbhotspot=0", "hotspot0=1][2][3][4][255][oui][n][0][t][0][0][l][0][0][0][0]["},
         2, "le booléen « oui » n'est pas un nombre"},
        {"zone rotation not a number", {"nb_zoom=0", "zoom-zone0=1][2][3][4][f.jpg][1][2][3][x]["}, 2,
         "n'est pas un nombre"},
        {"type out of range", {"type=2"}, 1, "hors des limites 0 à 1"},
        {"applet version out of range", {"applet_version=5"}, 1, "hors des limites 0 à 4"},
        {"panorama kind out of range", {"panomode=0"}, 1, "hors des limites 1 à 3"},
        {"angle not a number", {"angle=beaucoup"}, 1, "n'est pas un nombre"},
        {"angle out of range", {"angle=0"}, 1, "l'étendue angulaire 0 hors des limites 1 à 360"},
        {"last zone out of range", {"nb_zoom=101"}, 1, "la dernière zone 101 hors des limites -1 à 100"},
        {"no angle, panmax not a number", {"nom=a", "panmax=x", "angle="}, 2, "« angle= » manque"},
        {"applet width not a number", {"largeur=grand"}, 1, "n'est pas un nombre"},
        {"negative full width", {"pwidth=-1"}, 1, "hors des limites"},
        {"offset not a number", {"decalage=1.5"}, 1, "le décalage « 1.5 » n'est pas un nombre"},
        {"plan size negative", {"plan_w=-3"}, 1, "hors des limites"},
        {"description index too large", {"bodytext-100000=x"}, 1, "hors des limites"},
        {"tour name with a folder", {"nom=../x"}, 1, "nom de fichier"},
        {"picture name with a folder", {"image=/etc/passwd"}, 1, "n'est pas un nom de fichier"},
        {"sound index not a number", {"nb_son=0", "soundtrack=a.wav"}, 2, "n'est pas un nombre"},
    };
    for (const Case& c : cases) {
        const lecture_tour r = lit_fichier_tour(c.lines);
        ASSERT_TRUE(std::holds_alternative<erreur_tour>(r)) << c.what;
        const erreur_tour& e = std::get<erreur_tour>(r);
        EXPECT_EQ(e.ligne, c.line) << c.what;
        // The expected fragments hold accents and « », so they are decoded as UTF-8 before the
        // comparison.
        EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.says))) << c.what << ": " << e.message.toStdString();
        EXPECT_TRUE(e.texte().startsWith(QStringLiteral("Ligne %1 ").arg(c.line))) << c.what;
    }
}

// Older files end a zone line with its view texts and no "][" after the rotation: the
// zone is read, its rotation that of a new zone.
TEST(TourFileRead, AZoneLineWithoutItsLastSeparatorIsRead) {
    for (const char* line : {"zoom-zone0=1][2][3][4][f.jpg][1.00][2.00][3.00][45",
                             "zoom-zone0=1][2][3][4][f.jpg][1.00][2.00][3.00]["}) {
        const lecture_tour r = lit_fichier_tour(QStringList{"nb_zoom=0", QString::fromUtf8(line)});
        ASSERT_TRUE(std::holds_alternative<tour_lu>(r)) << line << ": " << std::get<erreur_tour>(r).texte().toStdString();
        const zoomzo& z = std::get<tour_lu>(r).zones.at(0);
        // A piece counts only once "][" closes it, so the unclosed 45 is dropped and both lines
        // give a rotation of 0. The view texts keep their two decimals as written.
        EXPECT_EQ(ligne_zone(0, z), "zoom-zone0=1][2][3][4][f.jpg][1.00][2.00][3.00][0][") << line;
    }
}

// A point's marker has its own size: only a surface needs its edges in order.
TEST(TourFileRead, APointsOtherCornerIsNotChecked) {
    // The marker goes from 20, 30 to 0, 0, and the last piece but one, 1, makes it a point. With 0
    // there it would be a surface, refused because its right edge 0 is left of 20.
    const lecture_tour r = lit_fichier_tour(
        QStringList{"nbhotspot=0", "hotspot0=20][30][0][0][255][0][n][0][t][0][0][l][0][0][1][0]["});
    ASSERT_TRUE(std::holds_alternative<tour_lu>(r)) << std::get<erreur_tour>(r).texte().toStdString();
}

TEST(TourFileRead, AnEmptyOffsetAndAnEmptyKindAreAllowed) {
    const lecture_tour r = lit_fichier_tour(QStringList{"decalage=", "panomode=", "pwidth=", "angle="});
    ASSERT_TRUE(std::holds_alternative<tour_lu>(r)) << std::get<erreur_tour>(r).texte().toStdString();
    // The value is present and empty, which differs from a key the file lacks: applying the tour
    // can then clear the control instead of leaving it as it was.
    EXPECT_EQ(std::get<tour_lu>(r).decalage, "");
}

}  // namespace
