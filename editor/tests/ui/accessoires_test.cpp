/*
 * Chooses a wait picture through a scripted file dialog and checks that Image2, Label40 and
 * image_attente change together: the label takes the full path, the global only the file name, and
 * a cancelled dialog leaves the three alone.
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
    EXPECT_EQ(f().Label40->text(), chosen);
    EXPECT_EQ(image_attente, "attente sud.jpg");

    dlg->files.push_back(std::nullopt);  // cancelled: nothing changes
    f().Button6->click_from_code();
    EXPECT_EQ(f().Image2->picture().size(), QSize(40, 30));
    EXPECT_EQ(f().Label40->text(), chosen);
    EXPECT_EQ(image_attente, "attente sud.jpg");
}

}  // namespace
