#include "editor_fixture.h"

#include "platform/core/errors.h"
#include "platform/ui/resize_frame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTcpSocket>

namespace {

const QString kLocked = "Le dossier de travail ne peut plus être modifié";

TEST_F(EditorTest, DefiningTheFolderMakesSubFoldersAndCopiesPicturesAndJar) {
    put_jar("ptviewer28.jar");
    start();
    work.write("images/control.gif", "old");  // replaced
    dlg->clear();
    dlg->files = {work.path()};
    form->Button5->click();
    EXPECT_EQ(form->Edit4->text(), work.path());
    EXPECT_EQ(dossier_travail, work.path());
    EXPECT_EQ(form->Edit5->text(), work.path() + "/panorama");
    EXPECT_EQ(sous_dossier_images, "panorama");
    EXPECT_TRUE(QFileInfo(work.file("panorama")).isDir());
    for (const char* f : {"wait.jpg", "control.gif", "compass.gif"})
        EXPECT_EQ(work.read(QString("images/") + QString::fromUtf8(f)), program.folder().read(QString::fromUtf8(f))) << f;
    EXPECT_EQ(work.read("ptviewer28.jar"), "PK jar ptviewer28.jar");
    EXPECT_TRUE(form->Visualiser1->menuAction()->isVisible());
    EXPECT_TRUE(form->f1->isEnabled());
    EXPECT_TRUE(form->f2->isEnabled());
    EXPECT_TRUE(form->PageControl1->pageVisible(1));
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
}

// The picture sub-folder is "panorama" however the folder is written; the root "/" would
// make its sub-folders on the machine, so its "panorama" is left to the path join's tests.
TEST_F(EditorTest, AFolderWithTrailingSlashesHasItsPanoramaSubFolder) {
    TempFolder sounds;
    sounds.write("vent.wav", "RIFF vent");
    struct Case {
        const char* what;
        bool restored;  // from panorama.ini, else chosen with Button5
        QString folder;
    };
    const Case cases[] = {
        {"restored with /", true, work.path() + "/"},
        {"restored with //", true, work.path() + "//"},
        {"chosen with /", false, work.path() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete form;
        form = nullptr;
        remet_etat_initial();
        // Without this the third case would find the second one's panorama.ini and start with a
        // restored folder instead of none.
        QFile::remove(ini_path());
        // A copy left by the previous case would satisfy the last check even if Button9 copied
        // nothing.
        QFile::remove(work.file("panorama/vent.wav"));
        if (c.restored) write_ini("[Form1]\r\nEdit4_Text=" + c.folder + "\r\nchk1_Checked=False\r\n");
        start();
        if (!c.restored) {
            dlg->files = {c.folder};
            form->Button5->click();
        }
        EXPECT_EQ(sous_dossier_images, "panorama");
        // Trailing slashes must neither pile up nor hide the sub-folder: a folder given as
        // /tmp/w// has to show /tmp/w/panorama.
        EXPECT_EQ(form->Edit5->text(), work.path() + "/panorama");

        dlg->clear();
        dlg->files = {sounds.file("vent.wav")};
        form->Button9->click();
        EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
        EXPECT_EQ(work.read("panorama/vent.wav"), "RIFF vent");
    }
}

// The page names "images/" + the wait picture's name: the picture the user chose is the
// one that lies there, whether the folder is defined before or after the choice.
TEST_F(EditorTest, TheChosenWaitPictureGoesIntoTheFolderImages) {
    TempFolder pictures;
    // Writes an 8 by 8 picture of one grey, three bytes to a pixel. The greys 40 and 200 give
    // files with different bytes, so comparing contents tells which attente.jpg was copied.
    auto picture = [](const QString& path, std::uint8_t grey) {
        JpegWriter w(path, 8, 8, 90);
        const std::vector<std::uint8_t> row(8 * 3, grey);
        for (int y = 0; y < 8; ++y) w.writeRow(row.data());
        w.finish();
    };
    picture(pictures.file("attente.jpg"), 40);
    picture(program.path() + "attente.jpg", 200);  // the program's own of that name is not the one
    for (const bool folder_first : {true, false}) {
        SCOPED_TRACE(folder_first ? "folder first" : "picture first");
        delete form;
        form = nullptr;
        remet_etat_initial();
        // The second round would otherwise find the attente.jpg copied by the first.
        QDir(work.file("images")).removeRecursively();
        start();
        auto define_folder = [&] {
            dlg->files = {work.path()};
            form->Button5->click();
        };
        if (folder_first) define_folder();
        dlg->files = {pictures.file("attente.jpg")};
        form->Button6->click();
        // In this order the picture is chosen while no folder is known, so its copy has to be made
        // when the folder is defined.
        if (!folder_first) define_folder();
        EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
        EXPECT_EQ(image_attente, "attente.jpg");
        EXPECT_EQ(form->Label40->text(), pictures.file("attente.jpg"));
        EXPECT_EQ(work.read("images/attente.jpg"), pictures.read("attente.jpg"));
    }
}

TEST_F(EditorTest, DefiningTheFolderInLayoutModeStillCopiesTheJar) {
    put_jar("ptviewer28.jar");
    start();
    form->Button20Click(form->button20);
    dlg->files = {work.path()};
    form->Button5Click(form->Button5);
    EXPECT_EQ(work.read("ptviewer28.jar"), "PK jar ptviewer28.jar");
    // A user's click on the versions in that mode only puts the frame on the group.
    form->choix_applet->setItemIndex(2);
    // Item 2 stands for ptviewer25.jar. In layout mode the choice only picks a widget to frame, so
    // mode_quembly keeps the value it had with ptviewer28.jar.
    EXPECT_EQ(form->cyResizer2->control(), form->choix_applet);
    EXPECT_FALSE(QFileInfo::exists(work.file("ptviewer25.jar")));
    EXPECT_TRUE(mode_quembly);
}

TEST_F(EditorTest, LockedFolderRefusesBeforeTheDialog) {
    start();
    verrou_dossier = 2;
    dlg->clear();
    form->Button5->click();
    EXPECT_EQ(dlg->texts(), QStringList{kLocked});
    form->Edit4->setText("/x");  // typing warns and keeps the text
    // The list accumulates: the first entry comes from the click, the second from setText.
    EXPECT_EQ(dlg->texts("information"), (QStringList{kLocked, kLocked}));
    EXPECT_EQ(form->Edit4->text(), "/x");
    EXPECT_EQ(dossier_travail, "");
}

TEST_F(EditorTest, CancelledDialogWithAFolderInTheEditStillShowsThePictureSide) {
    start();
    form->Edit4->setText(work.path());
    form->PageControl1->setPageVisible(1, false);
    dlg->files = {std::nullopt};
    form->Button5->click();
    EXPECT_TRUE(form->PageControl1->pageVisible(1));
    // Cancelling reopens the page but does not prepare the folder named in the edit.
    EXPECT_FALSE(QFileInfo::exists(work.file("images")));
}

// What the running local server answers to a GET of path: the body, or "" without one.
QByteArray served(int port, const QByteArray& path) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!s.waitForConnected(5000)) return {};
    s.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(5000)) answer += s.readAll();
    answer += s.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return body < 0 || !answer.startsWith("HTTP/1.1 200") ? QByteArray() : answer.mid(body + 4);
}

// The local server, when on, serves the working folder once it is defined, and again when
// the folder dialog is cancelled with a folder in Edit4, whatever it served in between.
TEST_F(EditorTest, DefiningTheWorkingFolderReRootsARunningServer) {
    put_jar("ptviewer28.jar");
    start();
    TempFolder before;
    before.write("page.htm", "before");
    work.write("page.htm", "work");
    const int port = free_port();
    form->JvSpinEdit4->setValue(port);
    dossier_travail = before.path();
    form->chk1->setChecked(true);
    ASSERT_TRUE(http_srv->Active());
    ASSERT_EQ(served(port, "/page.htm"), "before");

    dlg->files = {work.path()};
    form->Button5->click();
    EXPECT_EQ(http_srv->dossier_racine(), work.path());
    EXPECT_EQ(served(port, "/page.htm"), "work");

    form->RadioGroup7->setItemIndex(8);  // "Tout tester": the server serves the test pages
    ASSERT_NE(http_srv->dossier_racine(), work.path());
    const QString test_pages = http_srv->dossier_racine();
    form->Edit4->setText("");
    dlg->files = {std::nullopt};
    form->Button5->click();  // cancelled, no folder in Edit4: nothing
    EXPECT_EQ(http_srv->dossier_racine(), test_pages);

    form->Edit4->setText(work.path());
    dlg->files = {std::nullopt};
    form->Button5->click();
    EXPECT_EQ(http_srv->dossier_racine(), work.path());
    EXPECT_EQ(served(port, "/page.htm"), "work");
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
}

TEST_F(EditorTest, AppletVersionsCopyTheirJarOnlyWhenMissing) {
    start();
    dlg->files = {work.path()};
    form->Button5->click();  // no jar shipped: a clear message
    EXPECT_EQ(dlg->texts("information").last(),
              "fichier  ptviewer28.jar absent du dossier du programme (" + program.path() +
                  ") : copiez-le là pour que la page puisse l'utiliser");
    put_jar("ptviewer21.jar");
    put_jar("ptviewer31.jar");
    work.write("ptviewer31.jar", "another build");
    dlg->clear();

    struct Case { int index; bool tiles; const char* jar; QByteArray content; };
    const Case cases[] = {
        {1, false, "ptviewer21.jar", "PK jar ptviewer21.jar"},
        {4, false, "ptviewer31.jar", "another build"},  // never replaced
        {0, true, "ptviewer28.jar", QByteArray()},       // still not shipped
    };
    for (const Case& c : cases) {
        form->choix_applet->setItemIndex(c.index);
        EXPECT_EQ(work.read(QString::fromUtf8(c.jar)), c.content) << c.index;
        EXPECT_EQ(mode_quembly, c.tiles) << c.index;
        EXPECT_EQ(form->CheckBox15->isChecked(), c.tiles) << c.index;
        EXPECT_EQ(form->CheckBox15->isVisibleTo(form->tab_image), c.tiles) << c.index;
        EXPECT_EQ(form->button25->isVisibleTo(form->tab_image), c.tiles) << c.index;
    }
    EXPECT_EQ(dlg->texts("information").size(), 1);

    // A jar that cannot be read: the version's own message, and the version stays chosen.
    QDir(program.path()).mkdir("ptviewer25.jar");
    form->choix_applet->setItemIndex(2);
    EXPECT_EQ(dlg->texts("information").last(), "fichier  ptviewer25.jar impossible à copier probablement verrouillé");
    EXPECT_EQ(form->choix_applet->itemIndex(), 2);
    EXPECT_FALSE(QFileInfo::exists(work.file("ptviewer25.jar")));
}

// The process's current folder for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path) : before_(QDir::currentPath()) { QDir::setCurrent(path); }
    // The current folder belongs to the whole process, so leaving it changed would reach the tests
    // that run after.
    ~CurrentFolder() { QDir::setCurrent(before_); }

private:
    QString before_;
};

TEST_F(EditorTest, NoJarIsCopiedBeforeAWorkingFolderIsKnown) {
    put_jar("ptviewer21.jar");
    start();
    // Without a folder a copy would land at join_path("", name): in the current folder.
    TempFolder current;
    {
        // Declared after current and in a scope of its own, so the process has left the temporary
        // folder before that folder goes away.
        CurrentFolder in(current.path());
        // Makes sure the move took place, otherwise the missing jar would prove nothing.
        // canonicalPath resolves links, since a temporary folder may be reached through one.
        ASSERT_EQ(QDir::currentPath(), QDir(current.path()).canonicalPath());
        form->choix_applet->setItemIndex(1);
    }
    EXPECT_FALSE(QFileInfo::exists(current.file("ptviewer21.jar")));
    // The other place an empty folder could lead to: "" + "/" + name is a file in the root.
    EXPECT_FALSE(QFileInfo::exists("/ptviewer21.jar"));
    EXPECT_FALSE(mode_quembly);
}

// Sets up by hand a closed picture page like the one the final validation leaves, then checks that
// JvHTButton4 opens it again.
TEST_F(EditorTest, ExpertReopensThePicturePage) {
    start();
    form->tab_image->setEnabled(false);
    form->Label52->setVisible(true);
    form->RadioGroup1->setEnabled(false);
    verrou_dossier = 2;
    form->JvHTButton4->click();
    EXPECT_TRUE(form->tab_image->isEnabled());
    EXPECT_FALSE(form->Label52->isVisibleTo(form->tab_image));
    EXPECT_TRUE(form->RadioGroup1->isEnabled());
    EXPECT_TRUE(form->modif_image->isVisibleTo(form->tab_image));
    EXPECT_TRUE(form->PageControl1->pageVisible(8));
    EXPECT_TRUE(form->CheckBox15->isVisibleTo(form->tab_image));
    // Reopening the page does not release the working folder, which stays locked.
    EXPECT_EQ(verrou_dossier, 2);
}


}  // namespace
