// The page input taken from the tour's values: one gathering of the controls serves the
// tour file and the page.
#include "page/core/page_input.h"

#include <gtest/gtest.h>

namespace {

// An option's value other than the one a page input starts with.
OptionValue changed(const TourOption& o) {
    // The value must differ from the starting one, otherwise the comparison in the option test
    // would hold even for an option that never reached the page. An option that starts as true, or
    // already at its high bound, would need a value of its own here.
    switch (o.kind) {
    case OptionKind::Boolean: return true;
    case OptionKind::Number: return o.high;
    case OptionKind::FileName: return QStringLiteral("autre.jpg");
    }
    // Reached only for a kind outside the three above, so a new kind needs its own case to be
    // tested with a real value.
    return {};
}

// What a page input holds of the options, each as its option's value.
TourOptions options_of(const entree_page& e) {
    // The keys must be those of kTourOptions. An option added there but not here fails the test
    // below, because the expected map gains a key this one lacks.
    return {{"attente_active", e.image_attente_active}, {"image_attente", e.image_attente},
            {"curseur", e.choix_curseur},               {"avec_ptv", e.utilise_ptv},
            {"barre_outils", e.barre_outils},           {"boutons_javascript", e.boutons_javascript},
            {"getview", e.getview},                     {"mousehs", e.mousehs}};
}

}  // namespace

TEST(PageInputFromTour, TakesTheTourValues) {
    valeurs_tour v;
    v.nom = "salle";
    v.largeur = "600", v.hauteur = "400";
    v.auto_rotation = "0.3", v.inipan = "12";
    // The limits differ in size as well as in sign (-80 and 70, later -170 and 160), so a swap of
    // two fields or a lost sign shows up.
    v.tilt = "10", v.tiltmin = "-80", v.tiltmax = "70";
    v.fov = "50", v.fovmin = "15", v.fovmax = "170";
    v.panmin = "-170", v.panmax = "160";
    v.image = "pano.jpg";
    v.title = "Ma visite", v.comment = "Un commentaire";
    v.description = {"ligne 1", "ligne 2"};
    v.latitude = "48.85", v.longitude = "-2.5";
    v.geocoder = true;
    v.boussole = true;
    v.compass_file = "nord.gif", v.compass_x = 140, v.compass_y = 20, v.compass_pan = "-15";
    // Only the last element of each list is filled, so the checks on index 1 and index 2 prove
    // that both length and order survive.
    v.zones.resize(2);
    v.zones[1].fichier = "detail.jpg";
    v.hotspots.resize(3);
    v.hotspots[2].nom = "porte";
    v.pwidth = 4000;
    v.sons = {"vent.wav"};
    v.nom_plan = "plan.jpg", v.plan_x = 700, v.plan_y = 150;

    const entree_page e = page_input_from_tour(v);
    const std::pair<QString, QString> texts[] = {
        {e.nom_tour, "salle"},   {e.largeur_applet, "600"}, {e.hauteur_applet, "400"}, {e.vitesse_auto, "0.3"},
        {e.pan, "12"},           {e.tilt, "10"},            {e.tiltmin, "-80"},        {e.tiltmax, "70"},
        {e.fov, "50"},           {e.fovmin, "15"},          {e.fovmax, "170"},         {e.panmin, "-170"},
        {e.panmax, "160"},       {e.nom_image, "pano.jpg"}, {e.titre, "Ma visite"},   {e.commentaire, "Un commentaire"},
        {e.latitude, "48.85"},   {e.longitude, "-2.5"},     {e.nom_plan, "plan.jpg"},
        {e.sous_applets.fichier_boussole, "nord.gif"},      {e.sous_applets.boussole_pan, "-15"},
    };
    for (const auto& [got, want] : texts) EXPECT_EQ(got, want);
    EXPECT_EQ(e.description, v.description);
    EXPECT_TRUE(e.geolocalisation);
    EXPECT_TRUE(e.sous_applets.boussole);
    EXPECT_EQ(e.sous_applets.boussole_x, 140);
    EXPECT_EQ(e.sous_applets.boussole_y, 20);
    // A fatal check, because the next line would read past the end of a shorter list.
    ASSERT_EQ(e.sous_applets.zones.size(), 2u);
    EXPECT_EQ(e.sous_applets.zones[1].fichier, "detail.jpg");
    ASSERT_EQ(e.hotspots.size(), 3u);
    EXPECT_EQ(e.hotspots[2].nom, "porte");
    EXPECT_EQ(e.pwidth, 4000);
    EXPECT_EQ(e.liste_sons, v.sons);
    EXPECT_EQ(e.plan_x, 700);
    EXPECT_EQ(e.plan_y, 150);
}

// Every option the tour file brings back reaches the page, each into its own field.
TEST(PageInputFromTour, TakesEachOptionOfThePage) {
    const TourOptions untouched = options_of(page_input_from_tour({}));
    for (const TourOption& o : kTourOptions) {
        valeurs_tour v;
        v.options[QLatin1String(o.key)] = changed(o);
        // The whole map is compared, not just the changed key, so an option that also lands in a
        // neighbour's field fails too.
        TourOptions expected = untouched;
        expected[QLatin1String(o.key)] = changed(o);
        EXPECT_EQ(options_of(page_input_from_tour(v)), expected) << o.key;
    }
}
