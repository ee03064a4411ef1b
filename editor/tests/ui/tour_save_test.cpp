/*
 * Drives the editor's saving of a tour through its real controls and checks the resulting files
 * byte for byte, along with the messages shown. Three ways of writing are exercised: the menu
 * save, the copy made for the tour-file page, and that page's own button, which writes the page's
 * text. The fixture supplies a temporary folder, the form and a recorder of dialogs whose answers
 * are set beforehand. Form controls and global tables both feed the saved text, so a test has to
 * set the two kinds of state before it triggers a save.
 */
#include "editor_fixture.h"

#include "platform/testsupport/file_size_limit.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QDir>
#include <Qsci/qsciscintilla.h>

namespace {

class SaveTour : public TourEditorTest {
protected:
    // The base set-up runs first because the lines after it use the folder and the form. The
    // working folder goes into both the global and Edit4, since the ways of saving do not all read
    // the same one: the page's button follows the global even when Edit4 differs.
    void SetUp() override {
        TourEditorTest::SetUp();
        dossier_travail = work.path();
        put_jar("ptviewer25.jar");  // the version the tours here use
        f().Edit4->setText(work.path());
        f().Edit6->setText("lac");
    }
    // The menu's save, as the user runs it.
    void menu_save() { f().Enregistrer1->trigger(); }
    // The tour-file page's copy, as entering that page asks for it.
    void page_copy() { guarded([&] { f().Enregistrer1Click(f().PageControl1); }); }

};

// The tour "lac" set up through the editor's controls and tables.
void set_tour_lac(TForm1& f) {
    f.choix_applet->setItemIndex(2);
    f.Edit30->setText("1");
    f.Edit25->setText("0");
    f.Label16->setText("lac.jpg");
    f.title->setText("Le lac");
    f.comment->setText("Vue du ponton");
    f.description->setLines({"Une ligne de description"});
    // From here on the values are globals rather than controls; the save reads them directly.
    pwidth = 4000;
    angle = 360;
    hotspot& h = table_hotspots[0];
    h.x1 = 120, h.y1 = 80, h.x2 = 150, h.y2 = 110;
    h.couleur = 255;
    h.nom_visible = true;
    h.nom = "porte";
    h.texte_info = "Entrée";
    h.type_lien = 1;
    h.lien = "ponton.jpg";
    // This holds the last used index, not a count: one hotspot gives 0, and the file then says
    // nbhotspot=0 although a hotspot0 line follows. The zoom zones are numbered the same way.
    dernier_hotspot = 0;
    zoomzo& z = zones_zoom[0];
    z.gauche = 300, z.haut = 60, z.largeur = 40, z.hauteur = 30;
    z.fichier = "detail.jpg";
    // The view is kept as text, so the two decimals reach the file as typed: 12.50 stays 12.50.
    z.tilt = "12.50", z.pan = "-45.00", z.fov = "10.00";
    derniere_zone = 0;
}

TEST_F(SaveTour, MenuSaveWritesTheTourFromTheControls) {
    set_tour_lac(f());
    menu_save();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join("\n").toStdString();
    const QByteArray dir = work.path().toUtf8();
    // The whole file is compared, so the order of keys, the CRLF ends and the defaults of
    // untouched controls all count. A true nom_visible is written as -1. The accented letter is
    // the single Latin-1 byte E9, and its literal is split in two because the following e would
    // otherwise be read as another hex digit.
    const QByteArray expected =
        "nom=lac\r\ndatadir=" + dir + "\r\nimagedir=" + dir + "/panorama\r\n"
        "largeur=600\r\nhauteur=400\r\ntype=0\r\nnombre de panoramas=1\r\nDEBUT pano0\r\n"
        "applet_version=2\r\ntilt=10\r\ntiltmin=-90\r\ntiltmax=90\r\nfov=50\r\ninipan=0\r\nfovmin=10\r\n"
        "fovmax=180\r\nauto=0.3\r\npanmin=-180\r\npanomode=1\r\npanmax=180\r\ndecalage=0\r\nnbhotspot=0\r\n"
        "image=lac.jpg\r\nnb_son=-1\r\ntitle=Le lac\r\ncomment=Vue du ponton\r\nnb_zoom=0\r\n"
        "bodytext-0=Une ligne de description\r\npwidth=4000\r\nangle=360\r\n"
        "hotspot0=120][80][150][110][255][-1][porte][0][Entr\xE9" "e][0][1][ponton.jpg][0][0][0][0][\r\n"
        "zoom-zone0=300][60][40][30][detail.jpg][12.50][-45.00][10.00][0][\r\n"
        "attente_active=0\r\nimage_attente=wait.jpg\r\ncurseur=0\r\navec_ptv=0\r\nbarre_outils=-1\r\n"
        "boutons_javascript=0\r\ngetview=0\r\nmousehs=0\r\n"
        "FIN pano0\r\n";
    EXPECT_EQ(work.read("lac.pano"), expected);
    // An empty picture folder is first set from the working folder.
    EXPECT_EQ(f().Edit5->text(), work.path() + "/panorama");
}

TEST_F(SaveTour, CompassPlanAndMapComeFromTheirControls) {
    f().CheckBox8->setChecked(true);
    f().JvImage2->move(140, 20);
    f().Edit16->setText("-15");
    f().edit_compass->setText("compass2.gif");
    // The plan's name comes from a global, while its position and size, not set here, are the ones
    // the form starts with.
    nom_plan = "plan.jpg";
    f().geocoder->setChecked(true);
    f().Latitude->setText("45.5");
    f().Longitude->setText("6.25");
    menu_save();
    const QString text = QString::fromLatin1(work.read("lac.pano"));
    // Each entry spans several lines, so it also checks that they are adjacent and in order. The
    // last one ends with the next key, which proves that nothing comes between longitude and
    // attente_active.
    for (const char* line : {"compass_file=compass2.gif\r\ncompass_x=140\r\ncompass_y=20\r\ncompass_pan=-15\r\n",
                             "nom_plan=plan.jpg\r\nplan_x=746\r\nplan_y=174\r\nplan_w=263\r\nplan_h=181\r\n",
                             "geocoder=true\r\nlatitude=45.5\r\nlongitude=6.25\r\nattente_active="})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

// Which file is written, and when the user is asked first.
TEST_F(SaveTour, TargetAndOverwriteQuestion) {
    struct Case {
        const char* what;
        bool copy;          // the tour-file page's copy instead of the menu's save
        bool exists;        // the target is there already
        bool answer;        // to the question, when it comes
        bool asked;
        // True whenever the target ends up holding the new tour, including when there was no file
        // before.
        bool replaced;
    };
    const Case cases[] = {
        {"menu, new file: written without a question", false, false, true, false, true},
        {"menu, existing file, Yes", false, true, true, true, true},
        {"menu, existing file, No: left as it was", false, true, false, true, false},
        {"copy, existing file: replaced without a question", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        const QString file = c.copy ? "lac.temp" : "lac.pano";
        // Both names are cleared for each case. The refused menu case leaves a lac.pano behind,
        // which would make the copy case fail its check that the other file is absent.
        QFile::remove(work.file("lac.pano"));
        QFile::remove(work.file("lac.temp"));
        if (c.exists) work.write(file, "old\r\n");
        dlg->clear();
        // Assigning a new list drops an answer left over from a case where no question came.
        dlg->confirms = {c.answer};
        if (c.copy)
            page_copy();
        else
            menu_save();
        // Comparing the full list also catches a question asked twice, or one asked when none is
        // due.
        EXPECT_EQ(dlg->texts("confirm"),
                  c.asked ? QStringList{"Ce ficher existe déjà . Le remplacer ?"} : QStringList{})
            << c.what;
        EXPECT_EQ(work.read(file).startsWith("nom=lac\r\n"), c.replaced) << c.what;
        if (!c.replaced) {
            EXPECT_EQ(work.read(file), "old\r\n") << c.what;
        }
        // The other of the two files is never touched.
        EXPECT_FALSE(QFile::exists(work.file(c.copy ? "lac.pano" : "lac.temp"))) << c.what;
    }
}

TEST_F(SaveTour, EmptyNameSavesAsDefault) {
    f().Edit6->setText("");
    menu_save();
    page_copy();
    TForm1::charge_lignes(f().SynEdit2, {"nom=x"});
    // The menu save has already made default.pano; removing it ensures that the file read below
    // was written by the button.
    QFile::remove(work.file("default.pano"));
    f().Button7pano->click_from_code();
    EXPECT_TRUE(QFile::exists(work.file("default.temp")));
    EXPECT_EQ(work.read("default.pano"), "nom=x\r\n");
    EXPECT_TRUE(dlg->texts("error").isEmpty());
}

// Nothing is written when there is no working folder or the name is no file name.
TEST_F(SaveTour, RefusedWithAClearMessage) {
    struct Case {
        const char* what;
        const char* folder;
        const char* name;
        const char* message_part;
    };
    const Case cases[] = {
        {"no working folder", "", "lac", "dossier de travail"},
        {"name with a separator", nullptr, "../lac", "« .. »"},
        {"name with a slash", nullptr, "a/b", "séparateur"},
        {"name with a forbidden character", nullptr, "a:b", "« : »"},
    };
    for (const Case& c : cases) {
        // A null folder in the table stands for the test's own folder; any other value is used as
        // given.
        const QString folder = c.folder ? QString::fromUtf8(c.folder) : work.path();
        // Way 0 is the menu save, 1 the page's copy, 2 the page's button; each must refuse with
        // exactly one information message.
        for (int way = 0; way < 3; ++way) {
            dossier_travail = folder;
            f().Edit4->setText(folder);
            f().Edit6->setText(QString::fromUtf8(c.name));
            dlg->clear();
            if (way == 0) menu_save();
            if (way == 1) page_copy();
            if (way == 2) f().Button7pano->click_from_code();
            const QStringList info = dlg->texts("information");
            ASSERT_EQ(info.size(), 1) << c.what << " way " << way;
            EXPECT_TRUE(info[0].contains(QString::fromUtf8(c.message_part))) << info[0].toStdString();
            EXPECT_TRUE(dlg->texts("error").isEmpty()) << c.what;
            // The working folder must stay empty, and so must its parent as far as tour files go,
            // because "../lac" would resolve to a file there.
            EXPECT_TRUE(QDir(work.path()).isEmpty()) << c.what << " way " << way;
            EXPECT_TRUE(QDir(work.path() + "/..").entryList({"*.pano", "*.temp"}).isEmpty()) << c.what;
        }
    }
    // With an empty folder, joining folder, slash and name would give a path at the root of the
    // disk, so that place is checked too.
    EXPECT_FALSE(QFile::exists("/lac.pano"));
    EXPECT_FALSE(QFile::exists("/lac.temp"));
}

TEST_F(SaveTour, FailedWriteLeavesTheOldFileAndIsShown) {
    work.write("lac.pano", "old\r\n");
    dlg->confirms = {true};
    {
        // The braces end the limit's life before the checks, so it covers the save alone. The
        // question is answered Yes, which means the old text survives because the write failed,
        // not because the user declined.
        FileSizeLimit limit(16);
        menu_save();
    }
    ASSERT_EQ(dlg->texts("error").size(), 1) << dlg->texts().join("\n").toStdString();
    EXPECT_TRUE(dlg->texts("error")[0].contains("lac.pano")) << dlg->texts("error")[0].toStdString();
    EXPECT_EQ(work.read("lac.pano"), "old\r\n");
    // The listing must hold just the old file, so a failed save may not leave a partial or
    // temporary file beside it.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{"lac.pano"});
}

TEST_F(SaveTour, UnwritableTargetIsShown) {
    QDir().mkpath(work.file("lac.temp"));  // a folder in the file's place
    page_copy();
    ASSERT_EQ(dlg->texts("error").size(), 1);
    EXPECT_TRUE(QFileInfo(work.file("lac.temp")).isDir());

    dlg->clear();
    dossier_travail = work.file("missing");
    f().Edit4->setText(work.file("missing"));
    menu_save();
    f().Button7pano->click_from_code();
    // One error for each of the two saves into a folder that does not exist; the earlier one was
    // cleared above.
    EXPECT_EQ(dlg->texts("error").size(), 2);
}

TEST_F(SaveTour, TourFilePageWritesItsTextAsItStandsWithoutAQuestion) {
    work.write("lac.pano", "old\r\n");
    // The page writes the file that it shows, in the working folder, whatever Edit4 holds.
    TempFolder other;
    f().Edit4->setText(other.path());
    other.write("lac.pano", "older\r\n");
    // The lines include a blank one and an unknown key with brackets, to show that the button
    // neither parses nor tidies the text before writing it.
    TForm1::charge_lignes(f().SynEdit2, {"nom=lac", "title=Entrée", "", "anything=goes]["});
    f().Button7pano->click_from_code();
    // The text names no picture: the open that follows refuses it and says why.
    const QStringList info = dlg->texts("information");
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(info[0].contains("image=")) << info[0].toStdString();
    EXPECT_EQ(work.read("lac.pano"), "nom=lac\r\ntitle=Entr\xE9" "e\r\n\r\nanything=goes][\r\n");
    EXPECT_EQ(other.read("lac.pano"), "older\r\n");
    // The flag must be off once the click is done, even though the open that followed the write
    // was refused.
    EXPECT_FALSE(sans_dialogue);
}

TEST_F(SaveTour, CancellingTheOpenDialogKeepsTheTour) {
    f().ouvrirunexercice1->trigger();
    EXPECT_EQ(dlg->texts("information"), QStringList{});
    // The name put in by the set-up is still there, so cancelling did not reset the form.
    EXPECT_EQ(f().Edit6->text(), "lac");
}

}  // namespace
