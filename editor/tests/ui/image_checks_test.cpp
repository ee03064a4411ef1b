#include "picture_fixture.h"

#include "platform/core/paths.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

namespace {

TEST_F(PictureTest, EachMissingChoiceStopsTheChecksWithItsMessage) {
    const QString chosen = make(pictures.file("pano.jpg"), 300, 60);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no working folder", [] { dossier_travail.clear(); }, "Il faut choisir le dossier de travail avant toute autre chose"},
        {"no picture", [] {}, "Il faut choisir l'image source avant toute chose"},
        {"no kind", [&] { choose(chosen); }, "Il faut choisir le type de panorama et si nécessaire indiquer son étendue angulaire"},
        {"partial over 360°", [&] { f().RadioGroup1->setItemIndex(1); }, "Il faut modifier l'étendue angulaire du panorama partiel"},
        {"360° without its tiled file", [&] { f().RadioGroup1->setItemIndex(0); }, "Il faut  créer le fichier .ptv maintenant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dossier_travail = work.path();
        c.arrange();
        dlg->clear();
        f().valid_temp->click_from_code();
        EXPECT_EQ(dlg->texts(), QStringList{c.message});
        EXPECT_TRUE(f().valider->isHidden());
        EXPECT_FALSE(QFileInfo::exists(work.file("panorama/pano.jpg")));
    }
}

TEST_F(PictureTest, APartialPanoramaIsCheckedCutIntoStripsAndValidated) {
    choose(make(pictures.file("pano.jpg"), 1000, 100));
    f().RadioGroup1->setItemIndex(1);
    f().JvSpinEdit1->setValue(180);
    f().nb_roi->setValue(3);
    f().valid_temp->click_from_code();
    ASSERT_EQ(dlg->texts("error"), QStringList{});

    const int w = f().Image1->picture().width(), h = f().Image1->picture().height();
    EXPECT_EQ(pwidth, 2 * w);
    EXPECT_EQ(f().pan_width->text(), QString::number(2 * w));
    EXPECT_EQ(decalage, w / 2 + (w % 2 && (w / 2) % 2 ? 1 : 0));  // half to even
    EXPECT_EQ(f().Edit25->text(), QString::number(decalage));
    EXPECT_EQ(f().largeur_pano->text(), "Largeur du panorama : " + QString::number(2 * w));
    EXPECT_EQ(angle, 180);
    EXPECT_FALSE(image_modifiee);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Picture strip = load_picture(work.file(QString("panorama/%1pano.jpg").arg(k)));
        EXPECT_EQ(strip.image.size(), QSize(w / 3, h));
    }
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/4pano.jpg")));
    // The working copy is the prepared picture; the test pages get the chosen one at 40 %.
    EXPECT_EQ(work.read("panorama/pano.jpg"), program.folder().read("temp.jpg"));
    EXPECT_EQ(picture_size(program.path() + "kalvennainfo/panorama/image.jpg"), QSize(400, 40));
    EXPECT_TRUE(f().valider->isVisibleTo(f().tab_image->content()));

    f().valider->click_from_code();
    EXPECT_EQ(verrou_dossier, 2);
    EXPECT_FALSE(f().tab_image->isEnabled());
    EXPECT_TRUE(f().Label52->isVisibleTo(f().tab_image->content()));
    EXPECT_TRUE(f().choix->isHidden());
    EXPECT_TRUE(f().PageControl1->pageVisible(2));
    EXPECT_TRUE(f().upload_ftp->isEnabled());
}

// The test pages need the test copy: without it the checks stop before the strips and
// the final validation is not offered.
TEST_F(PictureTest, AFailedTestCopyStopsTheChecks) {
    choose(make(pictures.file("pano.jpg"), 1000, 100));
    f().RadioGroup1->setItemIndex(1);
    f().JvSpinEdit1->setValue(180);
    QDir().mkpath(program.path() + "kalvennainfo/panorama/image.jpg");  // a folder in its place
    dlg->clear();
    f().valid_temp->click_from_code();
    EXPECT_EQ(dlg->texts(), QStringList{"Erreur durant la sauvegarde de l'image!"});
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/1pano.jpg")));
    EXPECT_TRUE(image_modifiee);
    EXPECT_TRUE(f().valider->isHidden());
    EXPECT_TRUE(f().tester->isHidden());
}

TEST_F(PictureTest, APictureChosenFromThePanoramaFolderIsNotOverwritten) {
    const QString own = make(work.file("panorama/vue.jpg"), 2000, 100);
    const QByteArray before = work.read("panorama/vue.jpg");
    choose(own);
    f().RadioGroup1->setItemIndex(2);  // zoom: no strips, no tiled file
    f().valid_temp->click_from_code();
    ASSERT_EQ(dlg->texts("error"), QStringList{});
    EXPECT_TRUE(f().valider->isVisibleTo(f().tab_image->content()));
    EXPECT_EQ(work.read("panorama/vue.jpg"), before);
}

TEST_F(PictureTest, SoundsAreCopiedListedAndRemoved) {
    pictures.write("vent.wav", "RIFF vent");
    pictures.write("eau.au", ".snd eau");
    for (const char* name : {"vent.wav", "eau.au"}) {
        dlg->files.push_back(pictures.file(name));
        f().Button9->click_from_code();
    }
    EXPECT_EQ(liste_sons, (QStringList{"vent.wav", "eau.au"}));
    EXPECT_EQ(f().CheckListBox1->count(), 2);
    EXPECT_EQ(work.read("panorama/eau.au"), ".snd eau");

    // "-" with nothing selected does nothing.
    f().CheckListBox1->setCurrentRow(-1);
    f().Button10->click_from_code();
    EXPECT_EQ(liste_sons.size(), 2);

    f().CheckListBox1->setCurrentRow(0);
    f().Button10->click_from_code();
    EXPECT_EQ(liste_sons, QStringList{"eau.au"});
    EXPECT_EQ(nb_son, 0);
    EXPECT_EQ(f().CheckListBox1->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(work.file("panorama/vent.wav")));  // the copy stays
}

}  // namespace
