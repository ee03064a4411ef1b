/*
 * Checks the page lines that declare the compass and zoom zone applets, and the inits line that
 * starts them. The helpers build an input and, separately, the lines expected from it, so both
 * hold the same literal values and must be changed together. Numbering is the main concern: the
 * compass comes first, the zones follow, and the second argument of lignes_sous_applets shifts
 * them all.
 */
#include "page/core/sub_applets.h"

#include <gtest/gtest.h>

namespace {
// Pan, tilt and fov stay text, so that "-3.0" must come out as written and not as "-3"; only the
// rotation is a number.
zoomzo zone(const char* fichier, const char* pan, const char* tilt, int rot, const char* fov) {
    zoomzo z;
    z.fichier = QString::fromUtf8(fichier);
    z.pan = QString::fromUtf8(pan);
    z.tilt = QString::fromUtf8(tilt);
    z.rotation = rot;
    z.fov = QString::fromUtf8(fov);
    return z;
}

// Takes the first `zones` entries of a table of three, so the count must stay between 0 and 3.
entree_sous_applets entree(bool boussole, int zones) {
    entree_sous_applets e;
    e.boussole = boussole;
    e.fichier_boussole = QStringLiteral("compass2.gif");
    e.boussole_x = 105;
    e.boussole_y = 247;
    e.boussole_pan = QStringLiteral("-30");
    const zoomzo toutes[] = {zone("porte.jpg", "12.5", "-3.0", 0, "20"), zone("z2.jpg", "40", "5", 15, "10"),
                             zone("z3.jpg", "-100", "0", -90, "5.5")};
    for (int i = 0; i < zones; ++i) e.zones.push_back(toutes[i]);
    return e;
}

// The expected lines for a compass declared as applet n, one list entry per line. The tabs and
// capitals count, since the lists are compared exactly.
QStringList boussole(int n) {
    return {QStringLiteral("<PARAM name=applet%1\t\tvalue=\"{code= ptcompass.class}").arg(n),
            "{compass_map=images/compass2.gif}", "{compass_x=105}", "{compass_y=247}", "{compass_pan=-30}\">"};
}
// Six lines for each zone, numbered from `premier`: zones(2, 2) declares applet2 and applet3. The
// values repeat those in entree(), in the same order, and `compte` may not exceed 3.
QStringList zones(int premier, int compte) {
    const char* corps[][5] = {{"porte.jpg", "12.5", "-3.0", "0", "20"}, {"z2.jpg", "40", "5", "15", "10"},
                              {"z3.jpg", "-100", "0", "-90", "5.5"}};
    QStringList l;
    for (int i = 0; i < compte; ++i)
        l << QStringLiteral("<param name=applet%1 value=\"{code= ptzoom.class}").arg(premier + i)
          << QStringLiteral("{file=%1}").arg(QString::fromUtf8(corps[i][0])) << QStringLiteral("{pan=%1}").arg(QString::fromUtf8(corps[i][1]))
          << QStringLiteral("{tilt=%1}").arg(QString::fromUtf8(corps[i][2])) << QStringLiteral("{rot=%1}").arg(QString::fromUtf8(corps[i][3]))
          << QStringLiteral("{fov=%1}\">").arg(QString::fromUtf8(corps[i][4]));
    return l;
}
}  // namespace

TEST(SousApplets, BoussoleEtZones) {
    // The inits line names startApplet(0) even with nothing declared. A compass alone has its own
    // form, with a space before the tag and none before the closing quote; the other cases share
    // one form.
    const struct {
        bool boussole;
        int zones;
        QStringList declarations;
        QString inits;
    } cas[] = {
        {false, 0, {}, "<param name=inits value=\"ptviewer:startApplet(0) \">"},
        {false, 1, zones(0, 1), "<param name=inits value=\"ptviewer:startApplet(0) \">"},
        {false, 3, zones(0, 3), "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1);startApplet(2) \">"},
        {true, 0, boussole(0), " <PARAM name=inits value=\"ptviewer:startApplet(0)\">"},
        {true, 1, boussole(0) + zones(1, 1), "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1) \">"},
        {true, 3, boussole(0) + zones(1, 3),
         "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1);startApplet(2);startApplet(3) \">"},
    };
    for (const auto& c : cas) {
        const sous_applets s = lignes_sous_applets(entree(c.boussole, c.zones), 0);
        // The compass flag and zone count are printed to tell which case failed.
        EXPECT_EQ(s.declarations, c.declarations) << c.boussole << " " << c.zones;
        EXPECT_EQ(s.ligne_inits, c.inits) << c.boussole << " " << c.zones;
    }
}

// In a zoom page applet0 is the zoom applet: the compass and zones follow it.
TEST(SousApplets, PageZoomNumeroteApresLeZoom) {
    // The zoom applet counts as one more to start, so a compass alone takes the common form of the
    // inits line here, not its own.
    const sous_applets seule = lignes_sous_applets(entree(true, 0), 1);
    EXPECT_EQ(seule.declarations, boussole(1));
    EXPECT_EQ(seule.ligne_inits, "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1) \">");
    // The compass is applet1, which leaves 2 and 3 for the zones; startApplet(0) starts the zoom
    // applet.
    const sous_applets deux = lignes_sous_applets(entree(true, 2), 1);
    EXPECT_EQ(deux.declarations, boussole(1) + zones(2, 2));
    EXPECT_EQ(deux.ligne_inits,
              "<param name=inits value=\"ptviewer:startApplet(0);startApplet(1);startApplet(2);startApplet(3) \">");
}

TEST(SousApplets, CheminDeZoneAvecBarreOblique) {
    entree_sous_applets e;
    e.zones.push_back(zone("details\\porte.jpg", "0", "0", 0, "10"));
    // Entry 0 opens the declaration and entry 1 holds the file, whose backslash must become a
    // slash. This relies on a new entree_sous_applets having no compass, whose lines would come
    // first.
    EXPECT_EQ(lignes_sous_applets(e, 0).declarations.at(1), "{file=details/porte.jpg}");
}
