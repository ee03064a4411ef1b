// The help pictures and the parameter test pages of the "Panorama" page.
#include "editor_fixture.h"

#include "platform/ui/resize_frame.h"
#include "platform/web/browser_host.h"


namespace {

class TestPagesTest : public TourEditorTest {
protected:
    // A page of WebBrowser3 from memory, as a test page would be.
    void show_page(const QString& body) {
        f().WebBrowser3->loadDocument("<html><body>" + body + "</body></html>");
        ASSERT_TRUE(f().WebBrowser3->waitLoaded());
    }
    QStringList view_edits() const { return {form->Edit17->text(), form->Edit20->text(), form->panedit->text()}; }
};

TEST_F(TestPagesTest, EachParameterShowsItsPictureAndOnlyTheTestPagesShowTheBrowser) {
    const char* pictures[] = {"tilt.gif", "tilt-min.gif", "tilt-max.gif", "fov.gif",
                              "fovmax.gif", "fovmin.gif", "panmax.gif", "panmin.gif"};
    for (int i = 0; i < 8; ++i) {
        f().RadioGroup7->setItemIndex(i);
        EXPECT_EQ(f().JvImage3->picture(), QImage(program.path() + QString::fromUtf8(pictures[i])).convertToFormat(f().JvImage3->picture().format()))
            << pictures[i];
        EXPECT_TRUE(f().CyPanel1->isHidden());
        EXPECT_TRUE(f().btn1->isHidden());
    }
    f().RadioGroup7->setItemIndex(0);
    f().RadioGroup7->setItemIndex(9);
    EXPECT_FALSE(f().btn1->isHidden());
    EXPECT_FALSE(f().CyPanel1->isHidden());
    f().RadioGroup7->setItemIndex(8);
    EXPECT_TRUE(f().btn1->isHidden());
    EXPECT_FALSE(f().CyPanel1->isHidden());
    f().RadioGroup7->setItemIndex(3);
    EXPECT_TRUE(f().btn1->isHidden());
    EXPECT_TRUE(f().CyPanel1->isHidden());
    EXPECT_TRUE(dlg->texts("error").isEmpty());

    // A missing picture: the error box, the previous picture kept.
    const QImage before = f().JvImage3->picture();
    QFile::remove(program.path() + "panmin.gif");
    f().RadioGroup7->setItemIndex(7);
    EXPECT_EQ(dlg->texts("error").size(), 1);
    EXPECT_EQ(f().JvImage3->picture(), before);
}

TEST_F(TestPagesTest, BtnTakesTheViewEachStepOnItsOwn) {
    const QString inputs = "<input id=valTILT value='12.5'><input id=valFOV value='60'><input id=valPAN value='-30'>";
    const QString do_eval = "<script>function DoEval(e) { var r = document.getElementById('result');"
                            " if (r) r.value = String((0, eval)(e)); }</script>";
    const struct {
        const char* name;
        QString body;
        QStringList edits;
        int errors;
    } cases[] = {
        {"a test page", inputs + "<input id=result>" + do_eval, {"12.5", "60", "-30"}, 0},
        {"no DoEval", inputs + "<input id=result>", {"10", "50", "0"}, 3},
        {"no result", inputs + do_eval, {"", "", ""}, 0},
    };
    for (const auto& c : cases) {
        f().Edit17->setText("10");
        f().Edit20->setText("50");
        f().panedit->setText("0");
        dlg->clear();
        show_page(c.body);
        f().btn1->click_from_code();
        EXPECT_EQ(view_edits(), c.edits) << c.name;
        EXPECT_EQ(dlg->texts("error"), QStringList(c.errors, "erreur javascript")) << c.name;
        EXPECT_TRUE(dlg->texts("information").isEmpty()) << c.name;
    }
}

TEST_F(TestPagesTest, UnlockedTheGroupAndTheButtonOnlyBecomeTheLayoutSelection) {
    f().Button20Click(nullptr);
    ASSERT_TRUE(interface_deverrouillee);
    f().RadioGroup7->setItemIndex(9);
    EXPECT_EQ(f().cyResizer2->control(), f().RadioGroup7);
    EXPECT_TRUE(f().CyPanel1->isHidden());
    show_page("<input id=valTILT value=5><input id=result><script>function DoEval(e) {"
              " document.getElementById('result').value = (0, eval)(e); }</script>");
    f().btn1->click_from_code();
    EXPECT_EQ(f().cyResizer2->control(), f().btn1);
    EXPECT_EQ(f().Edit17->text(), "10");
}

// The shipped page in the engine: a view set through the viewer's own interface reaches
// the start view's edits.
TEST_F(TestPagesTest, TheShippedPageGivesTheViewTheViewerShows) {
    // The program folder's copy of data/ with the viewer the build laid beside it; no
    // picture has been checked, so the page falls back on the test panorama.
    const QString viewer = build_bin_dir() + "/kalvennainfo/pannellum/";
    ASSERT_TRUE(QFile::exists(viewer + "pannellum.js")) << "the viewer is installed by scripts/install-deps.sh";
    for (const char* name : {"pannellum.js", "pannellum.css"}) {
        QFile file(viewer + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        program.folder().write(QString("kalvennainfo/pannellum/") + QString::fromUtf8(name), file.readAll());
    }
    f().chk1->setChecked(false);
    f().RadioGroup7->setItemIndex(9);
    ASSERT_TRUE(f().WebBrowser3->waitLoaded());
    ASSERT_TRUE(f().WebBrowser3->lastLoadSucceeded());
    // The engine of the tests has no WebGL, so the viewer draws nothing; its view is kept
    // and reported all the same.
    for (int i = 0; i < 100 && !f().WebBrowser3->runScript("viewer !== null").toBool(); ++i) QTest::qWait(50);
    ASSERT_TRUE(f().WebBrowser3->runScript("viewer !== null && typeof viewer.getPitch == 'function'").toBool());
    EXPECT_EQ(f().WebBrowser3->runScript("viewer.getConfig().panorama").toString(), "essai.jpg");
    f().WebBrowser3->runScript("viewer.setHfov(55, false); viewer.setPitch(12.5, false); viewer.setYaw(-40, false)");
    f().btn1->click_from_code();
    EXPECT_EQ(dlg->texts("error"), QStringList());
    EXPECT_EQ(view_edits(), (QStringList{"12.5", "55", "-40"}));
}

}  // namespace
