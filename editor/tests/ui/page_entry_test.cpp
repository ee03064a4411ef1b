#include "picture_fixture.h"

#include "platform/core/text_lines.h"
#include "platform/web/browser_host.h"
#include "tools/core/tile_cutter.h"
#include "tools/form2.h"
#include "tools/form5.h"

#include <QDir>
#include <QWebEngineView>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace {

TEST_F(EditorTest, CodeThatChangesThePageRunsNoPageWork) {
    start();
    form->edit_compass->setText("absent.gif");
    form->choix_applet->setItemIndex(1);
    form->montre_cache_tab(true);
    for (TabSheet* p : {form->tab_plan, form->tab_accessoires, form->fichier_pano, form->tab_html})
        form->PageControl1->setActivePage(p);
    EXPECT_TRUE(dlg->texts("error").isEmpty());
    EXPECT_FALSE(form->Button22->isVisibleTo(form->tab_accessoires));

    user_enters(form->tab_accessoires);
    EXPECT_FALSE(form->Button22->isVisibleTo(form->tab_accessoires));
    form->choix_applet->setItemIndex(0);
    user_enters(form->tab_plan);
    EXPECT_EQ(dlg->texts("error").size(), 1);  // the missing compass, on the user's entry only
    user_enters(form->tab_accessoires);
    EXPECT_TRUE(form->Button22->isVisibleTo(form->tab_accessoires));
}

// Entering a page fills that page's views and changes none of the tour's choices: the page
// "Code Html" shows and the tour file are the same whichever pages were visited, and the
// code shown is what "Exporter" writes.
TEST_F(PictureTest, EnteringAPageChangesNoneOfTheTourChoices) {
    put_jar("ptviewer28.jar");
    QDir().mkpath(work.file("images"));
    const QString chosen = make(pictures.file("vue.jpg"), 2600, 100);
    write_ptv(chosen, work.file("panorama/vue.ptv"), "vue", TileSettings{});
    choose(chosen);
    f().RadioGroup1->setItemIndex(0);
    f().choix_applet->setItemIndex(0);  // the applet of the tiled file
    ASSERT_TRUE(f().CheckBox15->isChecked());
    f().valid_temp->click_from_code();
    f().Edit6->setText("visite");
    f().montre_cache_tab(true);
    // The box as the user left it, ticked or not.
    for (const bool tiled : {true, false}) {
        SCOPED_TRACE(tiled ? "tiled file" : "working copy");
        f().CheckBox15->setChecked(tiled);
        f().f1Click(nullptr);
        ASSERT_EQ(dlg->texts("error"), QStringList{});
        const QByteArray page = work.read("visite.htm");
        ASSERT_EQ(read_lines(work.file("visite.htm")).contains("<param name=file  value=\"panorama/vue.ptv\">"), tiled);
        f().Enregistrer1Click(f().PageControl1);
        const QByteArray tour = work.read("visite.temp");

        for (int i = 0; i < f().PageControl1->pageCount(); ++i) {
            TabSheet* entered = f().PageControl1->page(i);
            SCOPED_TRACE(entered->objectName().toStdString());
            user_enters(f().TabSheet1);
            user_enters(entered);
            user_enters(f().tab_html);
            const QStringList shown = TForm1::lignes_editeur(f().SynEdit1);
            EXPECT_EQ(f().CheckBox15->isChecked(), tiled);
            f().f1Click(nullptr);  // "Exporter"
            EXPECT_EQ(shown, read_lines(work.file("visite.htm")));
            EXPECT_EQ(work.read("visite.htm"), page);
            f().Enregistrer1Click(f().PageControl1);
            EXPECT_EQ(work.read("visite.temp"), tour);
        }
    }
}

TEST_F(EditorTest, EnteringPagesFollowsTheGeolocationSwitch) {
    start();
    form->montre_cache_tab(true);
    EXPECT_TRUE(form->PageControl1->pageVisible(6));
    user_enters(form->tab_pano);
    EXPECT_FALSE(form->PageControl1->pageVisible(6));
    EXPECT_TRUE(attente_navigateur);
}

TEST_F(EditorTest, CodePagesShowTheWorkingFolderFiles) {
    put_jar("ptviewer28.jar");
    start();
    dlg->files = {work.path()};
    form->Button5->click();
    form->Edit6->setText("visite");
    form->Edit4->setText("/somewhere/typed");  // typing does not move the tour's files
    form->montre_cache_tab(true);
    work.write("visite.htm", "<html>\r\n</html>\r\n");

    // Entering the page writes it again first, then shows what was written.
    user_enters(form->tab_html);
    EXPECT_EQ(form->Label48->text(), work.path() + "/visite.htm");
    EXPECT_NE(work.read("visite.htm"), QByteArray("<html>\r\n</html>\r\n"));
    EXPECT_EQ(TForm1::lignes_editeur(form->SynEdit1), read_lines(work.file("visite.htm")));

    user_enters(form->fichier_pano);
    EXPECT_EQ(form->Label57->text(), work.path() + "/visite.pano");
    EXPECT_TRUE(QFileInfo::exists(work.file("visite.temp")));
    EXPECT_EQ(TForm1::lignes_editeur(form->SynEdit2), read_lines(work.file("visite.temp")));
    EXPECT_TRUE(form->CheckBox15->isVisibleTo(form->tab_image));
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();

    user_enters(form->browser);
    EXPECT_EQ(http_srv->dossier_racine(), work.path());
}

// The code pages show their tour file; when it has no path, one box says why and no
// file name stands alone in the page.
TEST_F(EditorTest, CodePagesWithoutAFileSayWhyOnce) {
    put_jar("ptviewer28.jar");
    start();
    form->montre_cache_tab(true);
    struct Case {
        const char* what;
        TabSheet* page;
        Label* path;
        const char* message_part;
    };
    const Case no_folder[] = {
        {"Code Html, no folder", form->tab_html, form->Label48, "dossier de travail"},
        {"Fichier Pano, no folder", form->fichier_pano, form->Label57, "dossier de travail"},
    };
    const Case refused_name[] = {
        {"Code Html, a/b", form->tab_html, form->Label48, "séparateur"},
        {"Fichier Pano, a/b", form->fichier_pano, form->Label57, "séparateur"},
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        user_enters(form->TabSheet1);
        dlg->clear();
        user_enters(c.page);
        const QStringList shown = dlg->texts();
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.message_part))) << shown[0].toStdString();
        EXPECT_EQ(c.path->text(), "");
    };
    for (const Case& c : no_folder) check(c);
    EXPECT_TRUE(QDir::current().entryList({"default*"}).isEmpty());

    dlg->files = {work.path()};
    form->Button5->click();
    form->Edit6->setText("a/b");
    for (const Case& c : refused_name) check(c);
    EXPECT_TRUE(QDir(work.path()).entryList({"*.htm", "*.pano", "*.temp"}).isEmpty());
}

// A browser made on the first entry would make the window native anew on a desktop (it
// loses its maximised state): both are made with the window, and the entry makes none.
TEST_F(EditorTest, FirstEntryToTheInternalBrowserKeepsTheMainWindow) {
    start();
    const WId id = form->winId();
    auto views = [&] {
        QList<QWebEngineView*> v = form->findChildren<QWebEngineView*>();
        std::sort(v.begin(), v.end());
        return v;
    };
    const QList<QWebEngineView*> before = views();
    ASSERT_EQ(before.size(), 3);  // the internal browser, the map, the test pages
    // A tour's page to show: the browser's first load is the one under test.
    dossier_travail = work.path();
    form->Edit6->setText("visite");
    work.write("visite.htm", "<html><body>visite</body></html>");
    form->montre_cache_tab(true);
    user_enters(form->browser);
    ASSERT_TRUE(form->navigateur_interne()->waitLoaded());
    EXPECT_TRUE(form->navigateur_interne()->lastLoadSucceeded());
    EXPECT_EQ(form->winId(), id);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(views(), before);
}

TEST_F(EditorTest, HelpAndAboutAreShownWithoutBlocking) {
    start();
    // The side windows are created after the editor, as at start-up.
    TForm2 help;
    TForm5 about;
    Form2 = &help;
    Form5 = &about;
    form->Aide1->trigger();
    form->Aproposde1->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_FALSE(about.isModal());
    Form2 = nullptr;
    Form5 = nullptr;
}

}  // namespace
