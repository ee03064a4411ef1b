/*
 * Presses the buttons that choose a wait picture or a sound and checks what the tour then holds.
 * The file dialog and the Yes/No question are answered from dlg->files and dlg->confirms, so an
 * answer has to be queued before the click that uses it. Results are read from the controls, from
 * the globals image_attente and liste_sons, and from the file in the working folder.
 */
#include "picture_fixture.h"

#include <QDir>

namespace {

TEST_F(PictureTest, AChosenWaitPictureIsShownAndNamed) {
    QDir().mkpath(work.file("images"));
    const QString chosen = make(pictures.file("attente sud.jpg"), 40, 30);
    dlg->files.push_back(chosen);
    f().Button6->click_from_code();
    EXPECT_EQ(f().Image2->picture().size(), QSize(40, 30));
    // The label shows the full path chosen, while the tour keeps the bare file name, blank
    // included.
    EXPECT_EQ(f().Label40->text(), chosen);
    EXPECT_EQ(image_attente, "attente sud.jpg");

    dlg->files.push_back(std::nullopt);  // cancelled: nothing changes
    f().Button6->click_from_code();
    EXPECT_EQ(f().Image2->picture().size(), QSize(40, 30));
    EXPECT_EQ(f().Label40->text(), chosen);
    EXPECT_EQ(image_attente, "attente sud.jpg");
}

// A sound or a wait picture of the name of another in the folder (another tour's) replaces
// it only on Yes; on No nothing of the tour changes. The same file again asks nothing.
TEST_F(PictureTest, ASoundOrAWaitPictureReplacesAnotherOnlyOnYes) {
    QDir().mkpath(work.file("images"));
    struct Case {
        const char* what;
        Button* TForm1::*button;
        const char* folder;
        const char* name;
        std::function<QStringList()> named;  // what the tour names
    };
    const Case cases[] = {
        {"sound", &TForm1::Button9, "panorama", "oiseaux.au", [] { return liste_sons; }},
        {"wait picture", &TForm1::Button6, "images", "oiseaux.jpg", [] { return QStringList{image_attente}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = QString("%1/%2").arg(QString::fromUtf8(c.folder), QString::fromUtf8(c.name));
        work.write(target, "another tour's");
        TempFolder mine;
        const QString chosen = make(mine.file(QString::fromUtf8(c.name)), 20, 10);
        const QStringList before = c.named();
        // No goes first, while the other tour's file is still there. After a Yes the target equals
        // the chosen file and there would be nothing left to ask about.
        for (bool yes : {false, true}) {
            dlg->clear();
            dlg->confirms.push_back(yes);
            dlg->files.push_back(chosen);
            (f().*c.button)->click_from_code();
            EXPECT_EQ(dlg->texts("confirm"), QStringList{"Ce ficher existe déjà . Le remplacer ?"}) << yes;
            EXPECT_EQ(work.read(target), yes ? mine.read(QString::fromUtf8(c.name)) : QByteArray("another tour's")) << yes;
            EXPECT_EQ(c.named().contains(QString::fromUtf8(c.name)), yes) << yes;
            if (!yes) {
                EXPECT_EQ(c.named(), before);
            }
        }
        // The Yes round left the target with the chosen file's own bytes, so no answer is queued
        // for this click.
        dlg->clear();
        dlg->files.push_back(chosen);
        (f().*c.button)->click_from_code();
        EXPECT_TRUE(dlg->texts("confirm").isEmpty());
    }
}

}  // namespace
