#include "picture_fixture.h"

#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

class WidenerCallTest : public PictureTest {
protected:
    // A stand-in widener in the program folder.
    void widener(const QByteArray& body) { program.folder().write_script("tavimor", body); }

    // A partial panorama of 200° chosen, with the widening panel open.
    QString partial() {
        const QString chosen = make(pictures.file("pano sud.jpg"), 600, 100);
        choose(chosen);
        f().RadioGroup1->setItemIndex(1);
        f().JvSpinEdit2->setValue(200);
        f().JvHTButton3->click_from_code();
        dlg->clear();
        return chosen;
    }
};

TEST_F(WidenerCallTest, ANewResultBecomesThe360DegreePictureInUse) {
    // Writes a wider copy of the picture beside it, as the widener does.
    widener("d=$(dirname \"$1\"); b=$(basename \"$1\")\n"
            "[ \"$2\" = 200 ] || exit 3\n"
            "cp \"$0.result\" \"$d/360_$b\"\n");
    make(program.path() + "tavimor.result", 1080, 100);
    partial();

    const std::uint64_t decoded = pictures_decoded();
    f().c_360->click_from_code();
    // Decoded once: a second copy alive beside the first doubles the peak of a large result.
    EXPECT_EQ(pictures_decoded() - decoded, 1u);
    EXPECT_EQ(dlg->texts(), QStringList{"fin de création de l'image"});
    EXPECT_TRUE(f().patientez->isHidden());
    EXPECT_EQ(f().RadioGroup1->itemIndex(), 0);
    EXPECT_FALSE(f().RadioGroup1->isEnabled());
    EXPECT_EQ(panomode, 1);
    EXPECT_EQ(f().Edit10->text(), "-180");
    EXPECT_EQ(f().Edit11->text(), "180");

    const QString copy = work.file("panorama/360_pano sud.jpg");
    EXPECT_EQ(work.read("panorama/360_pano sud.jpg"), program.folder().read("tavimor.result"));
    EXPECT_EQ(chemin_image, copy);
    EXPECT_EQ(image_source, copy);
    // Taken at its full size, not resampled.
    EXPECT_EQ(f().Image1->picture().width(), 1080);
    EXPECT_EQ(largeur_image, 1080);
    EXPECT_EQ(f().Label16->text(), "360_pano sud.jpg");
}

// The widened picture is the whole circle: its extent, the panorama's width and the pan
// limits are those of 360°, not of the part it was widened from.
TEST_F(WidenerCallTest, AfterAWideningTheTourIsAFullCircle) {
    widener("cp \"$0.result\" \"$(dirname \"$1\")/360_$(basename \"$1\")\"\n");
    make(program.path() + "tavimor.result", 15000, 8);  // 27000 wide if taken for 200°
    partial();
    f().c_360->click_from_code();
    ASSERT_EQ(f().Image1->picture().width(), 15000);
    EXPECT_EQ(f().JvSpinEdit1->value(), 360);
    EXPECT_EQ(f().Edit10->text(), "-180");
    EXPECT_EQ(f().Edit11->text(), "180");
    EXPECT_FALSE(f().Edit10->isReadOnly());

    dlg->clear();
    f().CheckBox15->setChecked(false);  // no tiled file
    f().valid_temp->click_from_code();  // "Valider les choix"
    EXPECT_EQ(f().pan_width->text(), "15000");
    EXPECT_EQ(f().Edit10->text(), "-180");
    EXPECT_EQ(f().Edit11->text(), "180");
    EXPECT_EQ(dlg->texts(), QStringList{});
}

// Whatever keeps the widener from giving a new result (its cases are the widener call's
// own tests), the kind and the picture stay as they were.
TEST_F(WidenerCallTest, WithoutANewResultTheKindAndPictureStay) {
    widener("exit 2\n");
    const QString chosen = partial();
    const QSize size = f().Image1->picture().size();

    f().c_360->click_from_code();
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().front().contains("code 2")) << dlg->texts().front().toStdString();
    EXPECT_TRUE(f().patientez->isHidden());
    EXPECT_EQ(f().RadioGroup1->itemIndex(), 1);
    EXPECT_TRUE(f().RadioGroup1->isEnabled());
    EXPECT_EQ(panomode, 2);
    EXPECT_EQ(chemin_image, chosen);
    EXPECT_EQ(f().Image1->picture().size(), size);
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/360_pano sud.jpg")));
}

}  // namespace
