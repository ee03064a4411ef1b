/*
 * Starts and closes the editor under different conditions: with no saved layout, with a saved
 * working folder that exists or is gone, with support files missing, and with the quit question
 * refused. Whatever a test needs in the ini file or the program folder is prepared before start(),
 * because the editor reads it while it is created. Results are then read from the form, from
 * global variables such as dossier_travail, and from the messages that the scripted dialogs
 * recorded.
 */
#include "editor_fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QWindow>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Expected once where the editor starts without an ini file. The tests that write one and look at
// the messages after the start expect no such box.
const QString kPortBox = "configurez le port du serveur web svp";

TEST_F(EditorTest, FirstRunWithoutSavedLayout) {
    start();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->windowTitle(), "Kalvenna");
    // Only the first page shows until a working folder is known. A valid saved folder gives
    // "11000000000" at the start.
    EXPECT_EQ(visible_pages(), "10000000000");
    EXPECT_EQ(form->PageControl1->activePageIndex(), 0);
    EXPECT_EQ(form->Edit4->text(), "");
    EXPECT_FALSE(form->chk1->isChecked());
    EXPECT_EQ(dlg->texts("information"), QStringList{kPortBox});
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    // Accepts default0 to default999 without leading zeros, so default07 would fail.
    EXPECT_TRUE(QRegularExpression("^default([0-9]|[1-9][0-9]|[1-9][0-9][0-9])$").match(form->Edit6->text()).hasMatch());
    EXPECT_EQ(form->choix_applet->itemIndex(), 0);
    EXPECT_EQ(form->JvSpinEdit4->value(), 8080);
    // The caption at the start is not the one that a later lock writes: that one begins in lower
    // case and ends with a space.
    EXPECT_EQ(form->button20->text(), "Interface verrouillée");
    EXPECT_FALSE(interface_deverrouillee);
    EXPECT_EQ(verrou_dossier, 1);
    EXPECT_TRUE(mode_quembly);
    EXPECT_EQ(image_attente, "wait.jpg");
    EXPECT_FALSE(form->Image2->picture().isNull());
    EXPECT_FALSE(form->JvImage2->picture().isNull());
    EXPECT_FALSE(modele_haut.isEmpty());
    EXPECT_FALSE(lignes_formulaire.isEmpty());
    EXPECT_EQ(noms_jar[0], "ptviewer28");
    // Selecting the first version at creation copied no jar anywhere.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/ptviewer28.jar"));
    // Panel2 starts large: a third of the window's height at its creation (800) plus 60,
    // and the page control's width less 4.
    EXPECT_EQ(form->Panel2->height(), 800 / 3 + 60);
}

// The first show runs once the editor is on screen, so its box stands over the editor.
TEST_F(EditorTest, PortBoxComesOnceTheEditorIsOnScreen) {
    struct Watching : ScriptedDialogs {
        std::vector<bool> editor_on_screen;
        void information(const QString& text) override {
            // Form1 and the window handle are tested before use, since either may still be null if
            // the box comes too early. Such a box is then recorded as false instead of crashing
            // the test.
            editor_on_screen.push_back(Form1 && Form1->isVisible() && Form1->windowHandle() &&
                                       Form1->windowHandle()->isExposed());
            ScriptedDialogs::information(text);
        }
    };
    // set_dialogs takes ownership, so this plain pointer is kept for reading the records. It is
    // valid only until the previous dialogs are put back at the end, and the checks have to come
    // before that.
    auto* watching = new Watching;
    auto previous = set_dialogs(std::unique_ptr<Dialogs>(watching));
    start();
    EXPECT_EQ(watching->texts("information"), QStringList{kPortBox});
    EXPECT_EQ(watching->editor_on_screen, std::vector<bool>{true});
    set_dialogs(std::move(previous));
}

TEST_F(EditorTest, SavedWorkingFolderComesBackWithTheServer) {
    // The jar has to be in place before the start, which copies it into the working folder. The
    // text read back below shows that the copy has this file's content.
    put_jar("ptviewer28.jar");
    // A free port keeps the test from colliding with another server, as the saved
    // chk1_Checked=True makes the editor listen during the start.
    const int port = free_port();
    write_ini(QString("[Form1]\r\nEdit4_Text=%1\r\nEdit7_Text=640\r\nJvSpinEdit4_Value=%2\r\nchk1_Checked=True\r\n")
                  .arg(work.path())
                  .arg(port));
    start();
    EXPECT_EQ(form->Edit4->text(), work.path());
    EXPECT_EQ(dossier_travail, work.path());
    EXPECT_EQ(sous_dossier_images, "panorama");
    EXPECT_EQ(form->Edit7->text(), "640");
    EXPECT_EQ(visible_pages(), "11000000000");
    EXPECT_TRUE(form->Panel1->isVisibleTo(form->tab_pano));
    EXPECT_TRUE(QFileInfo(work.file("panorama")).isDir());
    EXPECT_TRUE(QFileInfo(work.file("images")).isDir());
    EXPECT_EQ(work.read("ptviewer28.jar"), "PK jar ptviewer28.jar");
    EXPECT_TRUE(dlg->texts("information").isEmpty());
    EXPECT_TRUE(http_srv->Active());
    EXPECT_EQ(http_srv->listening_port(), port);
    EXPECT_EQ(http_srv->dossier_racine(), work.path());
}

TEST_F(EditorTest, SavedWorkingFolderThatWasDeleted) {
    write_ini("[Form1]\r\nEdit4_Text=" + work.path() + "/gone\r\nchk1_Checked=False\r\n");
    start();
    EXPECT_EQ(form->Edit4->text(), "");
    EXPECT_EQ(visible_pages(), "10000000000");
    EXPECT_TRUE(dlg->shown.empty());
    // The start must not create the lost folder again.
    EXPECT_FALSE(QFileInfo::exists(work.file("gone")));
}

// What followed from the gone folder is cleared too, so the next steps ask for a folder
// instead of failing to write into the gone one.
TEST_F(EditorTest, SavedWorkingFolderThatWasDeletedLeavesNoFolderBehind) {
    write_ini("[Form1]\r\nEdit4_Text=" + work.path() + "/gone\r\nchk1_Checked=False\r\n");
    start();
    EXPECT_EQ(form->Edit4->text(), "");
    EXPECT_EQ(dossier_travail, "");
    EXPECT_EQ(sous_dossier_images, "");
    EXPECT_EQ(form->Edit5->text(), "");
    EXPECT_FALSE(form->Panel1->isVisibleTo(form->tab_pano));

    TempFolder sounds;
    sounds.write("vent.wav", "RIFF vent");
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"menu save", [&] { form->Enregistrer1->trigger(); }},
        {"checks", [&] { form->valid_temp->click_from_code(); }},
        {"sound",
         [&] {
             // An answer is ready for the file dialog, so nothing but the folder check can stop
             // this step. The checks after the loop make sure that no sound was listed or copied.
             dlg->files = {sounds.file("vent.wav")};
             form->Button9->click_from_code();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Drops the messages of the step before, so each comparison sees those of its own step
        // only.
        dlg->clear();
        step.act();
        EXPECT_EQ(dlg->texts(), QStringList{"Il faut choisir le dossier de travail avant toute autre chose"});
    }
    EXPECT_TRUE(liste_sons.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("vent.wav")));
    EXPECT_FALSE(QFileInfo::exists(work.file("gone")));
}

TEST_F(EditorTest, MissingSupportFilesAreReportedAndCreationGoesOn) {
    for (const char* f : {"wait.jpg", "haut.txt", "compass.gif"}) QFile::remove(program.path() + QString::fromUtf8(f));
    start();
    // haut.txt is missed twice: the geolocation switch loads the templates again.
    const QString errors = dlg->texts("error").join("\n");
    // One message each for wait.jpg and compass.gif and two for haut.txt.
    EXPECT_EQ(dlg->texts("error").size(), 4) << errors.toStdString();
    for (const char* f : {"wait.jpg", "haut.txt", "compass.gif"}) EXPECT_TRUE(errors.contains(program.path() + QString::fromUtf8(f))) << f;
    EXPECT_TRUE(form->Edit6->text().startsWith("default"));
    // The other template and the form lines are still loaded after haut.txt was missed.
    EXPECT_FALSE(modele_bas.isEmpty());
    EXPECT_FALSE(lignes_formulaire.isEmpty());
    EXPECT_EQ(dossier_programme, program.path());
    EXPECT_EQ(visible_pages(), "10000000000");
    EXPECT_EQ(dlg->texts("information"), QStringList{kPortBox});
}

TEST_F(EditorTest, QuitQuestionNoKeepsTheEditorAndTheLayoutIsSavedAllTheSame) {
    start();
    form->Edit8->setText("333");
    // One answer for each attempt, in order: the menu item, the first close() and the second.
    dlg->confirms = {false, false, true};
    form->Quitter1->trigger();
    EXPECT_TRUE(form->isVisible());
    // The layout is written although the answer was no, so a refused quit still overwrites the ini
    // file.
    EXPECT_EQ(IniFile::load(ini_path()).readString("Form1", "Edit8_Text"), "333");
    form->Edit8->setText("444");
    EXPECT_FALSE(form->close());  // the close box
    EXPECT_EQ(IniFile::load(ini_path()).readString("Form1", "Edit8_Text"), "444");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dlg->texts("confirm"), QStringList(3, "Voulez vous vraiment Quitter?"));
}

TEST_F(EditorTest, MainMenuItemsCaptionsAndStartStates) {
    start();
    struct Item { const char* name; const char* caption; bool enabled; bool visible; };
    const Item items[] = {
        {"Nouvelexercice1", "Fichiers", true, true},
        {"nouvelexercice2", "Nouveau tour", true, true},
        {"ouvrirunexercice1", "Ouvrir un tour", true, true},
        {"Enregistrer1", "Enregistrer ", true, true},
        {"upload_ftp", "Déposer en FTP", false, true},
        {"Crerundossier1", "Créer un dossier", true, true},
        {"f1", "Exporter", false, true},
        {"f2", "Exporter pour pano multiple", false, true},
        {"Quitter1", "Quitter", true, true},
        {"Visualiser1", "Essais", true, false},
        {"Visualiser2", "Visualiser", true, true},
        {"Prfrences1", "Interface", true, true},
        {"Reconfigurerlinterface1", "Reconfigurer l'interface", true, true},
        {"Verouillerlinterface1", "Verouiller l'interface", true, true},
        {"Aide1", "Aide", true, true},
        {"Aproposde1", "A propos de", true, true},
    };
    for (const Item& it : items) {
        QAction* a = nullptr;
        // A submenu is looked up as a QMenu, whose caption and states sit in its menuAction(). The
        // other names are plain actions.
        if (auto* m = form->component_as<QMenu>(QString::fromUtf8(it.name))) a = m->menuAction();
        else a = form->component_as<QAction>(QString::fromUtf8(it.name));
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(it.caption)) << it.name;
        if (it.visible) {
            EXPECT_EQ(a->isEnabled(), it.enabled) << it.name;  // hidden actions report disabled
        }
        EXPECT_EQ(a->isVisible(), it.visible) << it.name;
    }
    EXPECT_NE(form->Enregistrer1->parent(), nullptr);
    // Both items of "Interface" run the same toggle.
    form->Verouillerlinterface1->trigger();
    EXPECT_TRUE(interface_deverrouillee);
    form->Verouillerlinterface1->trigger();
    EXPECT_FALSE(interface_deverrouillee);
    form->Reconfigurerlinterface1->trigger();
    EXPECT_TRUE(interface_deverrouillee);
    // "Créer un dossier" shows the folder dialog and changes nothing.
    dlg->files = {work.path()};
    form->Crerundossier1->trigger();
    EXPECT_EQ(dlg->texts("folder").size(), 1);
    EXPECT_EQ(form->Edit4->text(), "");
    EXPECT_EQ(dossier_travail, "");
}

// Needs no editor, hence no fixture. The test takes any result other than 0 as a display left
// unchanged.
TEST(ChangeResolution, NeverChangesTheDisplay) { EXPECT_NE(change_resolution(1280, 800), 0); }

}  // namespace
