// The design aids of the "Panorama" page: the page defines the functions that the viewer
// calls, run here in a browser.
#include "editor/tests/ui/tour_editor_fixture.h"

#include "platform/core/text_lines.h"
#include "platform/web/browser_host.h"

#include <QDir>
#include <QUrl>

namespace {

class PageScriptTest : public TourEditorTest {
protected:
    TempFolder work;

    void SetUp() override {
        TourEditorTest::SetUp();
        dossier_travail = work.path();
        sous_dossier_images = QStringLiteral("panorama");
        QDir().mkpath(work.file("panorama"));
        modele_haut = read_lines(program.path() + "haut.txt");
        modele_bas = read_lines(program.path() + "bas.txt");
        f().Edit6->setText("visite");
        f().Label16->setText("pano.jpg");
        f().choix_applet->setItemIndex(2);
        panomode = 1;
    }

    QStringList export_page() {
        f().f1Click(nullptr);
        EXPECT_EQ(shown->texts("error"), QStringList{});
        return read_lines(work.file("visite.htm"));
    }
};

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
    const QString shown_text = host.runScript(
        "getview(12.345, -5, 50); getview('10', 0, 60.04); mousehs(403, 120);"
        "var v = document.getElementById('current_view'), m = document.getElementById('mouse_position');"
        "var viewer = document.getElementsByName('ptviewer')[0];"
        "[v.textContent, m.textContent, m.tagName, document.querySelectorAll('#current_view').length,"
        " (viewer.compareDocumentPosition(v) & Node.DOCUMENT_POSITION_FOLLOWING) != 0].join('|')").toString();
    EXPECT_EQ(shown_text.toStdString(), "pan 10  tilt 0  fov 60|x 403  y 120|P|1|true");
}

}  // namespace
