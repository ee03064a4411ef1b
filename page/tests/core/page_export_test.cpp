/*
 * Exports whole tours into temporary folders and looks at the files that result. DossierTravail
 * provides a folder with the files a tour refers to, tour_complet a tour that refers to them, and
 * adresses pulls the relative addresses back out of the written text. The tests then check that
 * each address leads to a file, that repeated exports give the same bytes, that tours sharing a
 * folder leave each other alone, and that a failed export changes nothing on disk.
 */
#include "page/core/page_export.h"
#include "page_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "platform/testsupport/test_paths.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// A working folder holding what a finished tour holds.
struct DossierTravail {
    // The content x is enough, because the tests that use these files only ask whether they exist
    // or whether they change. The plan strips are missing from the list since the export itself
    // has to create them.
    TempFolder dossier;
    DossierTravail() {
        for (const char* f : {"ptviewer28.jar", "images/wait.jpg", "images/compass.gif", "porte.jpg",
                              "panorama/pano.jpg", "panorama/1pano.jpg", "panorama/2pano.jpg", "panorama/3pano.jpg",
                              "panorama/vent.wav", "panorama/salle.jpg", "panorama/nord.jpg"})
            dossier.write(QString::fromUtf8(f), "x");
    }
    QString chemin() const { return dossier.path(); }
};

QStringList modele(const char* nom) { return read_lines(source_dir() + "/data/" + QString::fromUtf8(nom)); }

// A tour using every feature that names a file, with the shipped templates.
entree_page tour_complet(int panomode, bool carte) {
    entree_page e = entree_de_base();
    e.panomode = panomode;
    e.nb_roi = 3;
    e.image_attente_active = true;
    e.liste_sons = QStringList{"vent.wav"};
    e.plan = true;
    e.mode_quembly = true;
    e.nom_plan = QStringLiteral("Plan.jpg");
    // 30 rows divide into three strips of 10, so plan0, plan1 and plan2 are all written.
    e.image_plan = QImage(40, 30, QImage::Format_RGB888);
    e.image_plan.fill(QColor(10, 120, 200));
    e.sous_applets.boussole = true;
    zoomzo z;
    z.fichier = QStringLiteral("porte.jpg");
    e.sous_applets.zones = {z};
    hotspot image = hotspot_salle();
    image.type_info = 1;
    image.texte_info = QStringLiteral("salle.jpg");
    image.type_lien = 1;
    image.lien = QStringLiteral("nord.jpg");
    e.hotspots = {hotspot_salle(), image};
    e.boutons_javascript = true;
    e.geolocalisation = carte;
    // The map needs its own pair of templates: they hold the lines that the export replaces with
    // the position, the size and the marker.
    e.modele_haut = modele(carte ? "hautg.txt" : "haut.txt");
    e.modele_bas = modele(carte ? "basg.txt" : "bas.txt");
    e.lignes_formulaire = modele("form.txt");
    return e;
}

// Every relative address of the page: attributes, viewer items and sub-applet groups.
QSet<QString> adresses(const QString& page) {
    // The first pattern reads quoted attributes and skips values with braces or apostrophes, which
    // the other two take apart. The second leaves out i'Entrée'e, where the final e marks a text
    // and not a file.
    static const QRegularExpression motifs[] = {
        QRegularExpression(QStringLiteral(R"re((?:archive|src|href|value)\s*=\s*"([^"{}']*)")re"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"([iu]'([^']*)'(?!e))")),
        QRegularExpression(QStringLiteral(R"(\{(?:file|compass_map)=([^}]*)\})")),
    };
    QSet<QString> a;
    for (const auto& m : motifs)
        for (auto it = m.globalMatch(page); it.hasNext();) {
            const QString v = it.next().captured(1).trimmed();
            static const QRegularExpression fichier(QStringLiteral(R"(\.[A-Za-z]\w*$)"));
            // A value counts as a file when it has a slash or an extension that begins with a
            // letter, so 0.3 is not one. A colon marks a web address or a viewer command, and
            // those are dropped along with anchors and values containing a space.
            if (v.contains(u'/') || fichier.match(v).hasMatch())
                if (!v.contains(u':') && !v.startsWith(u'#') && !v.contains(u' ')) a.insert(v);
        }
    return a;
}
}  // namespace

TEST(ExportePage, ChaqueAdresseDeLaPageExiste) {
    for (int panomode : {1, 2, 3}) {
        for (bool carte : {false, true}) {
            // A new folder for each combination, so strips left by an earlier export cannot
            // satisfy the check.
            DossierTravail t;
            int angle = 0;
            exporte_page(tour_complet(panomode, carte), t.chemin(), angle);
            const QString page = decode_cp1252(t.dossier.read("salle.htm"));
            const QSet<QString> a = adresses(page);
            for (const char* attendue : {"ptviewer28.jar", "images/compass.gif", "porte.jpg", "panorama/vent.wav",
                                         "panorama/plan0_salle.jpg", "panorama/plan2_salle.jpg", "panorama/salle.jpg",
                                         "panorama/nord.jpg"})
                EXPECT_TRUE(a.contains(QString::fromUtf8(attendue))) << attendue << " " << panomode;
            EXPECT_EQ(a.contains("images/wait.jpg"), panomode != 3);  // a zoom page has no wait picture
            for (const QString& f : a)
                EXPECT_TRUE(QFileInfo(t.dossier.file(f)).isFile()) << f.toStdString() << " kind " << panomode << " map " << carte;
            // The pan limits -180 and 180 give 180 - (-180) = 360, returned through the last
            // argument.
            EXPECT_EQ(angle, 360);
        }
    }
}

// Tours of one folder whose plans share a name: exporting one leaves every file that the
// other's page names as it was.
TEST(ExportePage, DeuxToursDUnDossierGardentChacunLeursFichiers) {
    DossierTravail t;
    int angle = 0;
    entree_page salon = tour_complet(1, false);  // its plan "Plan.jpg" in strips, 40 x 30
    salon.nom_tour = QStringLiteral("salon");
    // Copying salon keeps the plan's name identical, while the new picture differs in size and
    // colour. If both tours wrote to the same strip files, the bytes compared below would change.
    entree_page cuisine = salon;
    cuisine.nom_tour = QStringLiteral("cuisine");
    cuisine.image_plan = QImage(60, 45, QImage::Format_RGB888);
    cuisine.image_plan.fill(Qt::red);
    exporte_page(salon, t.chemin(), angle);
    // The snapshot must be taken between the two exports. It holds each file that the first page
    // names, and then the page itself.
    QMap<QString, QByteArray> avant;
    for (const QString& f : adresses(decode_cp1252(t.dossier.read("salon.htm")))) avant[f] = t.dossier.read(f);
    avant["salon.htm"] = t.dossier.read("salon.htm");
    // Without this guard the comparison could pass without having looked at a single strip.
    ASSERT_TRUE(avant.contains("panorama/plan0_salon.jpg"));

    exporte_page(cuisine, t.chemin(), angle);

    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        EXPECT_EQ(t.dossier.read(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(adresses(decode_cp1252(t.dossier.read("cuisine.htm"))).contains("panorama/plan0_cuisine.jpg"));
}

// In the accented word, the literal is split because a hexadecimal escape would otherwise swallow
// the a and e that follow it, both being hexadecimal digits.
TEST(ExportePage, DeuxExportsIdentiquesOctetPourOctet) {
    DossierTravail t;
    int angle = 0;
    const entree_page e = tour_complet(1, true);
    exporte_page(e, t.chemin(), angle);
    const QByteArray page = t.dossier.read("salle.htm");
    const QByteArray bande = t.dossier.read("panorama/plan1_salle.jpg");
    exporte_page(e, t.chemin(), angle);
    EXPECT_EQ(t.dossier.read("salle.htm"), page);
    EXPECT_EQ(t.dossier.read("panorama/plan1_salle.jpg"), bande);
    // Windows-1252, CR LF after every line.
    EXPECT_TRUE(page.contains("r\xE9" "alis\xE9" "e"));
    // Equal counts of LF, CR and the CR LF pair mean that neither character occurs alone.
    EXPECT_TRUE(page.endsWith("\r\n"));
    EXPECT_EQ(page.count("\n"), page.count("\r\n"));
    EXPECT_EQ(page.count("\r"), page.count("\r\n"));
}

// The test never sets ptv_present: the export finds out by itself whether the tiled file is in the
// picture folder. Until the file is there, the page falls back to the ordinary picture even though
// the tiled one is asked for.
TEST(ExportePage, FichierPtvCherchePresDuPanorama) {
    DossierTravail t;
    int angle = 0;
    entree_page e = entree_de_base();
    e.panomode = 1;
    e.utilise_ptv = true;
    e.nom_ptv = QStringLiteral("salle.ptv");
    exporte_page(e, t.chemin(), angle);
    EXPECT_TRUE(decode_cp1252(t.dossier.read("salle.htm")).contains("value=\"panorama/pano.jpg\""));
    t.dossier.write("panorama/salle.ptv", "ptv");
    exporte_page(e, t.chemin(), angle);
    EXPECT_TRUE(decode_cp1252(t.dossier.read("salle.htm")).contains("value=\"panorama/salle.ptv\""));
}

TEST(ExportePage, EchecLaisseLAnciennePage) {
    DossierTravail t;
    // The old content stands in for a page from an earlier export, which has to survive each
    // failure below.
    t.dossier.write("salle.htm", "ancienne");
    int angle = 0;
    entree_page e = tour_complet(1, true);
    e.latitude = QStringLiteral("1);alert(1");
    EXPECT_THROW(exporte_page(e, t.chemin(), angle), PlatformError);
    // The value 5 is one that no successful export here would produce, so a change made before the
    // failure would be seen. The pan limit x is not a whole number and makes the export throw.
    angle = 5;
    e = tour_complet(1, false);
    e.panmax = QStringLiteral("x");
    EXPECT_THROW(exporte_page(e, t.chemin(), angle), PlatformError);
    EXPECT_EQ(angle, 5);
    EXPECT_EQ(t.dossier.read("salle.htm"), "ancienne");
    // The strips must not be written ahead of the failure either, or the folder would hold files
    // that no page names.
    EXPECT_FALSE(QFileInfo(t.dossier.file("panorama/plan0_salle.jpg")).exists());
    // A tour name cannot lead the page out of the working folder.
    e = tour_complet(1, false);
    e.nom_tour = QStringLiteral("../dehors");
    EXPECT_THROW(exporte_page(e, t.chemin(), angle), PlatformError);
    EXPECT_FALSE(QFileInfo(t.dossier.file("../dehors.htm")).exists());
}

TEST(ExportePage, NomVideDonneDefault) {
    DossierTravail t;
    int angle = 0;
    entree_page e = entree_de_base();
    e.nom_tour.clear();
    exporte_page(e, t.chemin(), angle);
    EXPECT_TRUE(QFileInfo(t.dossier.file("default.htm")).isFile());
    exporte_fragment(e, t.chemin());
    EXPECT_TRUE(QFileInfo(t.dossier.file("default.panom")).isFile());
    // An empty name must not yield a file that consists of the extension alone.
    EXPECT_FALSE(QFileInfo::exists(t.dossier.file(".htm")));
}

TEST(ExporteFragment, EcritLesLignes) {
    DossierTravail t;
    entree_page e = entree_de_base();
    e.hotspots = {hotspot_salle()};
    const QStringList lignes = exporte_fragment(e, t.chemin());
    EXPECT_EQ(t.dossier.read("salle.panom"), join_lines_cp1252(lignes));
    // Twelve lines from the opening to panmax, one for the hotspot and one that closes the value
    // make 14; the base tour adds no sound or toolbar line.
    EXPECT_EQ(lignes.size(), 14);
}

// A page that shows several panoramas lies in the working folder, as the tour's own page:
// every file that a fragment names is there, for each kind.
TEST(ExporteFragment, ChaqueFichierNommeExiste) {
    // Fragments put spaces or tabs around the equals sign, which the group pattern in adresses
    // does not accept. This one does, and it captures the name without the space before the
    // closing brace.
    static const QRegularExpression item(QStringLiteral(R"(\{\s*(?:file|wait|sound\d+)\s*=\s*([^}\s]*)\s*\})"));
    for (int panomode : {1, 2, 3}) {
        DossierTravail t;
        const QString fragment = exporte_fragment(tour_complet(panomode, false), t.chemin()).join(u'\n');
        QSet<QString> a = adresses(fragment);
        for (auto it = item.globalMatch(fragment); it.hasNext();) a.insert(it.next().captured(1));
        QStringList attendues = {"images/wait.jpg", "panorama/vent.wav", "panorama/salle.jpg", "panorama/nord.jpg"};
        // A partial panorama names its strips in place of the picture they were cut from.
        attendues << (panomode == 2 ? QStringList{"panorama/1pano.jpg", "panorama/2pano.jpg", "panorama/3pano.jpg"}
                                    : QStringList{"panorama/pano.jpg"});
        for (const QString& f : attendues) EXPECT_TRUE(a.contains(f)) << f.toStdString() << " kind " << panomode;
        for (const QString& f : a)
            EXPECT_TRUE(QFileInfo(t.dossier.file(f)).isFile()) << f.toStdString() << " kind " << panomode;
    }
}

// The editor's lines are written as they stand: the empty line and the tab stay, and é becomes the
// single byte E9. The folder is given once with a trailing slash and once without, and a backslash
// in the name is refused.
TEST(EnregistreCodePage, LignesDeLEditeur) {
    DossierTravail t;
    const QStringList code = {"<HTML>", "", "\t<B>modifi\u00E9</B>", "</HTML>"};
    enregistre_code_page(code, t.chemin() + "/", QStringLiteral("salle"));
    EXPECT_EQ(t.dossier.read("salle.htm"), QByteArray("<HTML>\r\n\r\n\t<B>modifi\xE9</B>\r\n</HTML>\r\n"));
    EXPECT_THROW(enregistre_code_page(code, t.chemin(), QStringLiteral("a\\b")), PlatformError);
}
