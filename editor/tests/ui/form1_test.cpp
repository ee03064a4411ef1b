/*
 * Pins down the state of a newly built main window: the order and captions of its pages, and what
 * its controls hold before anyone touches them. The fixture builds the window without the start-up
 * handlers, so the values come from its construction. Controls are mostly looked up by object
 * name, so a renamed control fails here even if its member is unchanged.
 */
#include "editor_fixture.h"


namespace {

using Form1Startup = TourEditorTest;

TEST_F(Form1Startup, PagesInTheirFixedOrderWithTheirCaptions) {
    EXPECT_EQ(Form1, form);
    const QStringList names = {"TabSheet1", "tab_image", "tab_pano", "tab_hotspot", "zoom_zone", "tab_plan",
                               "geoloc", "tab_accessoires", "fichier_pano", "tab_html", "browser"};
    const QStringList captions = {"Global", "Image panoramique", "Panorama", "Hot-spots", "Zones de zoom",
                                  "Ajouter un plan", "Géolocalisation", "Accessoires", "Fichier Pano",
                                  "Code Html", "Navigateur interne"};
    ASSERT_EQ(f().PageControl1->pageCount(), 11);
    for (int i = 0; i < 11; ++i) {
        // The index matters as well as the name, since pages are also addressed by position, as
        // visible_pages() in the fixture does.
        EXPECT_EQ(f().PageControl1->page(i)->objectName(), names[i]) << i;
        EXPECT_EQ(f().PageControl1->tabText(i), captions[i]) << i;
        // The lookup by name has to give the very page that stands at this index, not another
        // component of the same name.
        EXPECT_EQ(f().component(names[i]), f().PageControl1->page(i)) << i;
    }
}

// The values the window gives its controls, found by their names.
TEST_F(Form1Startup, ControlsHoldTheirStartValues) {
    const std::pair<const char*, const char*> texts[] = {
        {"Edit4", ""}, {"Edit5", ""}, {"Edit7", "600"}, {"Edit8", "400"}, {"Edit17", "10"},
        {"Edit18", "-90"}, {"Edit19", "90"}, {"Edit20", "50"}, {"panedit", "0"}, {"Edit21", "10"},
        {"Edit22", "180"}, {"Edit9", "0.3"}, {"Edit10", "-180"}, {"Edit11", "180"}, {"Edit30", "Edit30"},
        {"Edit25", ""}, {"pan_width", ""}, {"Edit24", ""}, {"title", "Lumivale avec kalvenna"},
        {"comment", "Lumivale avec kalvenna"}, {"edit_compass", "compass.gif"}, {"Edit16", "0"},
        {"Edit26", ""}, {"Edit27", ""}, {"Edit28", ""}, {"Edit29", ""}};
    for (auto [name, text] : texts) {
        auto* e = f().component_as<Edit>(QString::fromUtf8(name));
        // Stops the test here with the control's name, because the next line goes through the
        // pointer.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->text(), QString::fromUtf8(text)) << name;
    }
    const std::pair<const char*, const char*> labels[] = {
        {"Label16", "...."}, {"Label40", "wait.jpg"}, {"largeur", "Largeur"}, {"hauteur", "Hauteur"},
        {"largeur_pano", "Largeur pano"}, {"Label52", "Cette page n'est plus modifiable."}};
    for (auto [name, text] : labels) {
        auto* l = f().component_as<Label>(QString::fromUtf8(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), QString::fromUtf8(text)) << name;
    }
    const std::pair<const char*, bool> boxes[] = {
        {"CheckBox8", false}, {"CheckBox9", false}, {"geocoder", false}, {"CheckBox15", true},
        {"CheckBox6", true},  {"CheckBox2", false}, {"CheckBox10", false}, {"CheckBox11", false},
        {"CheckBox12", false}};
    for (auto [name, checked] : boxes) {
        auto* c = f().component_as<CheckBox>(QString::fromUtf8(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->isChecked(), checked) << name;
    }
    EXPECT_EQ(f().RadioGroup6->itemIndex(), 0);
    EXPECT_EQ(f().RadioGroup6->items(), (QStringList{"Panorama simple", "Panorama avec plan"}));
    // No button is chosen at the start, unlike RadioGroup6 and choix_curseur, which begin on their
    // first entry.
    EXPECT_EQ(f().RadioGroup1->itemIndex(), -1);
    EXPECT_EQ(f().choix_curseur->itemIndex(), 0);
    EXPECT_EQ(f().choix_curseur->items(),
              (QStringList{"Flèche standard", "Indicateur de déplacement", "Croix"}));
    EXPECT_EQ(f().choix_applet->items().size(), 5);
    EXPECT_EQ(f().JvSpinEdit1->value(), 360);
    EXPECT_EQ(f().JvSpinEdit1->minimum(), 1);
    EXPECT_EQ(f().JvSpinEdit1->maximum(), 360);
    EXPECT_EQ(f().nb_roi->value(), 5);
    EXPECT_EQ(f().nb_roi->maximum(), 10);
    EXPECT_EQ(f().JvImage2->pos(), QPoint(105, 247));
    EXPECT_EQ(f().shape1->geometry(), QRect(plan_x, plan_y, plan_w, plan_h));
    EXPECT_FALSE(f().Latitude->isEnabled());
    EXPECT_FALSE(f().Longitude->isEnabled());
    bool ok = false;
    f().Latitude->text().toDouble(&ok);
    EXPECT_TRUE(ok);
    f().Longitude->text().toDouble(&ok);
    EXPECT_TRUE(ok);
    // isHidden() tells whether the control itself was hidden. The window is not shown in this
    // test, so isVisible() would be false for the other controls too and prove nothing.
    EXPECT_TRUE(f().Edit5->isHidden());
    EXPECT_TRUE(f().Edit30->isHidden());
    EXPECT_TRUE(f().valider->isHidden());
    EXPECT_TRUE(f().Label52->isHidden());
    EXPECT_TRUE(f().modif_image->isHidden());
    EXPECT_EQ(f().Button7pano->text(), "Enregistrer");
    // For these names it is enough that a component answers to them; their values are not compared
    // in this loop.
    for (const char* name : {"Image1", "JvImage4", "JvImage5", "shape1", "JvImage2", "SynEdit1", "SynEdit2",
                             "description", "Label57", "Label48", "choix", "upload_ftp", "f1", "f2"})
        EXPECT_NE(f().component(QString::fromUtf8(name)), nullptr) << name;
}

}  // namespace
