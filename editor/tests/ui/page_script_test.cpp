// The design aids of the "Panorama" page: each box adds the parameter its caption names,
// and the page defines the function that the viewer then calls, run here in a browser.
#include "editor/tests/ui/tour_editor_fixture.h"

#include "platform/core/text_lines.h"
#include "platform/web/browser_host.h"

#include <QDir>
#include <QUrl>

namespace {

// Adds a working folder and the state a page export needs, so that a test only sets its boxes and
// calls export_page().
class PageScriptTest : public TourEditorTest {
protected:
    TempFolder work;

    void SetUp() override {
        // Comes first, because the lines below already use the form and the program folder.
        TourEditorTest::SetUp();
        dossier_travail = work.path();
        sous_dossier_images = QStringLiteral("panorama");
        QDir().mkpath(work.file("panorama"));
        // Both templates are read afresh for each test, so a line that one test adds to them does
        // not reach the next.
        modele_haut = read_lines(program.path() + "haut.txt");
        modele_bas = read_lines(program.path() + "bas.txt");
        f().Edit6->setText("visite");
        f().Label16->setText("pano.jpg");
        f().choix_applet->setItemIndex(2);
        panomode = 1;
    }

    // Runs the export and returns the page as lines; a failed export shows as an unexpected error
    // box. The file takes its name from Edit6.
    QStringList export_page() {
        f().f1Click(nullptr);
        EXPECT_EQ(shown->texts("error"), QStringList{});
        return read_lines(work.file("visite.htm"));
    }
};

// Compared with whole lines of the page, so the tab before "value" counts.
const QString kGetview = QStringLiteral("<PARAM name=getview \tvalue=\"getview\">");
const QString kMousehs = QStringLiteral("<PARAM name=mousehs \tvalue=\"mousehs\">");

TEST_F(PageScriptTest, EachBoxAddsTheParameterItsCaptionNames) {
    ASSERT_EQ(f().CheckBox10->text(), "Ajouter Getview");
    ASSERT_EQ(f().CheckBox11->text(), "Donner la position de la souris");
    // The boxes come first, the expected parameters after. The last row follows the one with both
    // boxes on, so it also shows that clearing them takes the parameters out again.
    const struct {
        bool getview_box, mouse_box;
        bool getview, mousehs;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.getview_box << c.mouse_box);
        f().CheckBox10->setChecked(c.getview_box);
        f().CheckBox11->setChecked(c.mouse_box);
        const QStringList page = export_page();
        EXPECT_EQ(page.contains(kGetview), c.getview);
        EXPECT_EQ(page.contains(kMousehs), c.mousehs);
    }
}

TEST_F(PageScriptTest, ViewAndMousePositionAreShownOnThePage) {
    // A page that holds an element of its own for the mouse position, none for the view.
    modele_bas.prepend(QStringLiteral("<P id=\"mouse_position\">avant</P>"));
    f().CheckBox10->setChecked(true);
    f().CheckBox11->setChecked(true);
    export_page();

    BrowserHost host;
    host.navigate(QUrl::fromLocalFile(work.file("visite.htm")));
    ASSERT_TRUE(host.waitLoaded());
    ASSERT_TRUE(host.lastLoadSucceeded());
    // The second getview call must overwrite the first: the text '10' is taken as a number and
    // 60.04 is shown as 60.
    const QString shown_text = host.runScript(
        "getview(12.345, -5, 50); getview('10', 0, 60.04); mousehs(403, 120);"
        "var v = document.getElementById('current_view'), m = document.getElementById('mouse_position');"
        "var viewer = document.getElementsByName('ptviewer')[0];"
        "[v.textContent, m.textContent, m.tagName, document.querySelectorAll('#current_view').length,"
        " (viewer.compareDocumentPosition(v) & Node.DOCUMENT_POSITION_FOLLOWING) != 0].join('|')").toString();
    // P shows that the page's own element was filled in, 1 that two calls made a single view
    // element, and true that it stands after the viewer.
    EXPECT_EQ(shown_text.toStdString(), "pan 10  tilt 0  fov 60|x 403  y 120|P|1|true");
}

}  // namespace
