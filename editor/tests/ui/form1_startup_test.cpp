/*
 * Builds the main window directly, without the shared fixture, and checks that its eleven pages
 * have the expected names, captions and order. The program folder copy and remet_etat_initial come
 * before the form, and as the form is a local declared last, it is destroyed before the folder
 * copy.
 */
#include "editor/form1.h"

#include "platform/testsupport/test_paths.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

TEST(Form1Startup, PagesInTheirFixedOrderWithTheirCaptions) {
    ProgramFolderCopy program;
    remet_etat_initial();
    TForm1 form;
    EXPECT_EQ(Form1, &form);
    const QStringList names = {"TabSheet1", "tab_image", "tab_pano", "tab_hotspot", "zoom_zone", "tab_plan",
                               "geoloc", "tab_accessoires", "fichier_pano", "tab_html", "browser"};
    const QStringList captions = {"Global", "Image panoramique", "Panorama", "Hot-spots", "Zones de zoom",
                                  "Ajouter un plan", "Géolocalisation", "Accessoires", "Fichier Pano",
                                  "Code Html", "Navigateur interne"};
    ASSERT_EQ(form.PageControl1->pageCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(form.PageControl1->page(i)->objectName(), names[i]) << i;
        EXPECT_EQ(form.PageControl1->tabText(i), captions[i]) << i;
        EXPECT_EQ(form.component(names[i]), form.PageControl1->page(i)) << i;
    }
}

}  // namespace
