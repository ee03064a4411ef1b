/*
 * Checks how a plan's height is cut into at most three strips, how the strips are named, and that
 * the JPEG files written from them hold the right rows. The first two tests work on numbers and
 * names alone; the last passes the planner's strips to the writer and compares each file, read
 * back row by row, with the source picture.
 */
#include "page/core/plan_strips.h"
#include "picture/core/jpeg_stream.h"
#include "platform/testsupport/test_paths.h"

#include <QSet>
#include <gtest/gtest.h>

#include <vector>

namespace {
struct Bande { int haut, hauteur; };

// Each row has its own red level: a decoded strip shows which rows it holds.
QImage plan_raye(int largeur, int hauteur) {
    QImage img(largeur, hauteur, QImage::Format_RGB888);
    // A picture of one row would divide by 0, hence the max. At height 200, row 100 gets 100 * 255
    // / 199 = 128.
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) img.setPixelColor(x, y, QColor(y * 255 / std::max(1, hauteur - 1), 40, 200));
    return img;
}
}  // namespace

TEST(PlanEnBandes, HauteursEtLignes) {
    // The first two strips each take a third of the height, rounded to the nearest row, and the
    // last takes the rest: 200 gives 67, 67 and 66, while 100 gives 33, 33 and 34.
    const struct {
        int hauteur;
        std::vector<Bande> bandes;
    } cas[] = {
        {200, {{0, 67}, {67, 67}, {134, 66}}},
        {100, {{0, 33}, {33, 33}, {66, 34}}},
        {10, {{0, 3}, {3, 3}, {6, 4}}},
        {5, {{0, 2}, {2, 2}, {4, 1}}},
        {2, {{0, 1}, {1, 1}}},  // the third strip would have no rows
        {1, {{0, 1}}},
    };
    for (const auto& c : cas) {
        const auto bandes = plan_en_bandes(QStringLiteral("salon"), 300, c.hauteur, 10, 20, QStringLiteral("panorama"));
        // A wrong count must stop the test here, as the loop below uses one index for both lists.
        ASSERT_EQ(bandes.size(), c.bandes.size()) << c.hauteur;
        for (std::size_t i = 0; i < bandes.size(); ++i) {
            EXPECT_EQ(bandes[i].haut, c.bandes[i].haut) << c.hauteur << " bande " << i;
            EXPECT_EQ(bandes[i].hauteur, c.bandes[i].hauteur) << c.hauteur << " bande " << i;
        }
    }
    const auto b = plan_en_bandes(QStringLiteral("salon"), 300, 200, 10, 20, QStringLiteral("panorama"));
    // The a and b values are the right and bottom edges: 10 + 300 = 310 and 20 + 67 = 87, which is
    // also the y of the next strip.
    EXPECT_EQ(b[0].ligne, "<PARAM name=shotspot0 value=\"x10 y20 a310 b87 q i'panorama/plan0_salon.jpg'\">");
    EXPECT_EQ(b[1].ligne, "<PARAM name=shotspot1 value=\"x10 y87 a310 b154 q i'panorama/plan1_salon.jpg'\">");
    EXPECT_EQ(b[2].ligne, "<PARAM name=shotspot2 value=\"x10 y154 a310 b220 q i'panorama/plan2_salon.jpg'\">");
    // A one-row plan keeps only its last strip, under the number of its place.
    EXPECT_EQ(plan_en_bandes(QStringLiteral("salon"), 4, 1, 0, 0, QStringLiteral("panorama"))[0].numero, 2);
    // With no width or no height the list is empty, so there is no element 0 to read.
    EXPECT_TRUE(plan_en_bandes(QStringLiteral("salon"), 0, 100, 0, 0, QStringLiteral("panorama")).empty());
    EXPECT_TRUE(plan_en_bandes(QStringLiteral("salon"), 100, 0, 0, 0, QStringLiteral("panorama")).empty());
}

// Strips are the tour's own: tours of one folder whose plans share a name, and the
// panorama's strips ("1" .. "10" + its file name, always a digit first), never meet.
TEST(PlanEnBandes, NomsPropresAuTour) {
    EXPECT_EQ(nom_bande_plan(QStringLiteral("salon"), 0), "plan0_salon.jpg");
    EXPECT_EQ(nom_bande_plan(QStringLiteral("Salon.v2"), 2), "plan2_Salon.v2.jpg");
    EXPECT_EQ(nom_bande_plan(QString(), 1), "plan1_default.jpg");  // as the page of an empty name
    QSet<QString> noms;
    // Names that begin with a digit test the prefix: were the tour's name put first, they would
    // break the rule on leading digits.
    for (const char* tour : {"salon", "cuisine", "0salle", "10", "1", "salon_"})
        for (int r = 0; r < 3; ++r) {
            const QString n = nom_bande_plan(QString::fromUtf8(tour), r);
            EXPECT_FALSE(n.at(0).isDigit()) << tour;
            EXPECT_FALSE(noms.contains(n)) << n.toStdString();
            noms.insert(n);
        }
}

TEST(EnregistreBandePlan, BandesRelues) {
    TempFolder dossier;
    // None of these heights divides by 3, so the last strip differs from the first two or is left
    // out.
    for (int hauteur : {200, 100, 10, 5, 2}) {
        const QImage plan = plan_raye(24, hauteur);
        const auto bandes = plan_en_bandes(QStringLiteral("salon"), plan.width(), plan.height(), 0, 0,
                                           QStringLiteral("panorama"));
        int rangees = 0;
        for (const bande_plan& b : bandes) {
            enregistre_bande_plan(plan, dossier.path(), b);
            JpegReader r(dossier.file(b.fichier));
            ASSERT_EQ(r.width(), 24) << hauteur;
            ASSERT_EQ(r.height(), b.hauteur) << hauteur;
            std::vector<std::uint8_t> rgb(3 * 24);
            // readRow takes no row number: the rows come in order, and row y of the strip is row
            // b.haut + y of the plan.
            for (int y = 0; y < b.hauteur; ++y) {
                ASSERT_TRUE(r.readRow(rgb.data()));
                const int attendu = plan.pixelColor(12, b.haut + y).red();
                // JPEG is lossy, hence the tolerance. At height 10 neighbouring rows are about 28
                // levels apart, more than the 24 allowed.
                EXPECT_NEAR(rgb[3 * 12], attendu, 24) << hauteur << " bande " << b.numero << " rang " << y;
                EXPECT_NEAR(rgb[3 * 12 + 2], 200, 24);
            }
            rangees += b.hauteur;
        }
        EXPECT_EQ(rangees, hauteur);  // no gap, no overlap
    }
}
