/*
 * Drives the picture page as a user would: a picture is chosen through the fixture, kind and
 * extent are set, and a button is clicked. Results are read from the recorded dialogs, from the
 * files written in the working and program folders, and from the globals the page shares with
 * other windows, such as dossier_travail, image_modifiee and pwidth. Most of the tests end in a
 * click on valid_temp, which needs a working folder, a picture, a kind and a suitable extent.
 * Loops over cases reuse one page, so state left by a turn counts in the next unless it is set
 * again.
 */
#include "picture_fixture.h"

#include "editor/core/picture_geometry.h"
#include "platform/core/paths.h"
#include "tools/create_ptv.h"
#include "tools/pto_reader.h"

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
    // The order matters: each case adds one choice to what the earlier ones left on the page, so
    // the checks get one step further each time. The picture chosen in the third case is still
    // there for the fourth and fifth.
    const Case cases[] = {
        {"no working folder", [] { dossier_travail.clear(); }, "Il faut choisir le dossier de travail avant toute autre chose"},
        {"no picture", [] {}, "Il faut choisir l'image source avant toute chose"},
        {"no kind", [&] { choose(chosen); }, "Il faut choisir le type de panorama et si nécessaire indiquer son étendue angulaire"},
        {"partial over 360°", [&] { f().RadioGroup1->setItemIndex(1); }, "Il faut modifier l'étendue angulaire du panorama partiel"},
        {"360° without its tiled file", [&] { f().RadioGroup1->setItemIndex(0); }, "Il faut  créer le fichier .ptv maintenant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the folder back after the first case cleared it; arrange must come later or that
        // case would lose its effect.
        dossier_travail = work.path();
        c.arrange();
        // Messages raised while arranging are dropped, so the comparison below sees those of the
        // click alone.
        dlg->clear();
        f().valid_temp->click_from_code();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(f().valider->isHidden());
        // A refusal must come before the working copy is written, not merely before the strips.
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

    // The page holds a resampled picture, so the expected values derive from its size and not from
    // 1000 x 100. At 180° the full circle is 360 / 180 = 2 times its width.
    const int w = f().Image1->picture().width(), h = f().Image1->picture().height();
    EXPECT_EQ(pwidth, 2 * w);
    EXPECT_EQ(f().pan_width->text(), QString::number(2 * w));
    // For w = 751, half is 375.5 and 375 is odd, so 376 is expected; for w = 753, half is 376.5
    // and 376 is even, so it stays 376.
    EXPECT_EQ(decalage, w / 2 + (w % 2 && (w / 2) % 2 ? 1 : 0));  // half to even
    EXPECT_EQ(f().Edit25->text(), QString::number(decalage));
    EXPECT_EQ(f().largeur_pano->text(), "Largeur du panorama : " + QString::number(2 * w));
    EXPECT_EQ(angle, 180);
    EXPECT_FALSE(image_modifiee);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Picture strip = load_picture(work.file(QString("panorama/%1pano.jpg").arg(k)));
        // The division drops the remainder: with w = 751 each strip is 250 wide, which makes 750
        // in all. No fourth strip may appear for the column left over.
        EXPECT_EQ(strip.image.size(), QSize(w / 3, h));
    }
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/4pano.jpg")));
    // The working copy is the prepared picture; the test pages get the chosen one at 40 %.
    EXPECT_EQ(work.read("panorama/pano.jpg"), program.folder().read("temp.jpg"));
    EXPECT_EQ(picture_size(program.path() + "kalvennainfo/panorama/image.jpg"), QSize(400, 40));
    // isVisibleTo asks whether the button would show if the page did, so the answer does not
    // depend on which tab is in front.
    EXPECT_TRUE(f().valider->isVisibleTo(f().tab_image->content()));

    // The second step, possible once the checks have passed: it closes the picture page to changes
    // and opens the way to the later pages and the upload.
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
    // A file cannot be written over a folder of the same name, so the copy fails without any
    // change to permissions.
    QDir().mkpath(program.path() + "kalvennainfo/panorama/image.jpg");  // a folder in its place
    dlg->clear();
    f().valid_temp->click_from_code();
    EXPECT_EQ(dlg->texts(), QStringList{"Erreur durant la sauvegarde de l'image!"});
    EXPECT_FALSE(QFileInfo::exists(work.file("panorama/1pano.jpg")));
    // The flag stays set, so the next run still cuts the strips; clearing it before the copy
    // succeeded would let that run skip them.
    EXPECT_TRUE(image_modifiee);
    EXPECT_TRUE(f().valider->isHidden());
    EXPECT_TRUE(f().tester->isHidden());
}

TEST_F(PictureTest, APictureChosenFromThePanoramaFolderIsNotOverwritten) {
    const QString own = make(work.file("panorama/vue.jpg"), 2000, 100);
    // Read before the choice, so that a write by either the choice or the checks shows up.
    // Comparing bytes also catches a picture saved again at the same size.
    const QByteArray before = work.read("panorama/vue.jpg");
    choose(own);
    f().RadioGroup1->setItemIndex(2);  // zoom: no strips, no tiled file
    f().valid_temp->click_from_code();
    ASSERT_EQ(dlg->texts("error"), QStringList{});
    EXPECT_TRUE(f().valider->isVisibleTo(f().tab_image->content()));
    EXPECT_EQ(work.read("panorama/vue.jpg"), before);
}

TEST_F(PictureTest, SoundsAreCopiedListedAndRemoved) {
    // The contents are short texts, not real sounds: the page goes by the file and copies its
    // bytes, which the read of eau.au confirms.
    pictures.write("vent.wav", "RIFF vent");
    pictures.write("eau.au", ".snd eau");
    for (const char* name : {"vent.wav", "eau.au"}) {
        // Queues the answer to the file dialog that the click on Button9 opens.
        dlg->files.push_back(pictures.file(QString::fromUtf8(name)));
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
    // One sound is still listed while nb_son is 0, so it must not be read as the length of
    // liste_sons.
    EXPECT_EQ(nb_son, 0);
    EXPECT_EQ(f().CheckListBox1->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(work.file("panorama/vent.wav")));  // the copy stays
}

// A partial panorama's strips are cut again only when the picture changed or the cut is forced.
TEST_F(PictureTest, StripsAreCutWhenThePictureChangedOrTheCutIsForced) {
    choose(make(pictures.file("pano.jpg"), 600, 100));
    f().RadioGroup1->setItemIndex(1);
    f().JvSpinEdit1->setValue(180);
    f().nb_roi->setValue(2);
    struct Case {
        bool modifiee;
        bool forced;
        bool cut;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "modifiee " << c.modifiee << ", forced " << c.forced);
        // Strips from the turn before would hide a cut that did not happen, so both are removed
        // first.
        for (const char* strip : {"panorama/1pano.jpg", "panorama/2pano.jpg"}) QFile::remove(work.file(QString::fromUtf8(strip)));
        // Set by hand after the choice and the kind, since both raise the flag. The same goes for
        // forcer, which a new strip count ticks.
        image_modifiee = c.modifiee;
        f().forcer->setChecked(c.forced);
        dlg->clear();
        f().valid_temp->click_from_code();
        ASSERT_EQ(dlg->texts("error"), QStringList{});
        EXPECT_EQ(QFileInfo::exists(work.file("panorama/1pano.jpg")), c.cut);
        EXPECT_EQ(QFileInfo::exists(work.file("panorama/2pano.jpg")), c.cut);
        EXPECT_FALSE(image_modifiee);
    }
}

// The warning only informs: the checks go on, raise no error and still compute pwidth.
TEST_F(PictureTest, APanoramaWiderThan26000PixelsIsWarnedOf) {
    choose(make(pictures.file("pano.jpg"), 2000, 100));
    f().RadioGroup1->setItemIndex(1);
    const std::int64_t w = f().Image1->picture().width();
    const QString warning = QString::fromUtf8(kMessageMemoireJava);
    struct Case {
        int extent;
        bool warned;
    };
    for (const Case c : {Case{180, false}, Case{1, true}}) {
        SCOPED_TRACE(c.extent);
        // Guards the test's own numbers, as w depends on the page's width. At 1° the limit is
        // passed from w = 73 (73 x 360 = 26280), at 180° only above w = 13000.
        ASSERT_EQ(w * 360 / c.extent > 26000, c.warned) << w;  // the full circle's width
        f().JvSpinEdit1->setValue(c.extent);
        dlg->clear();
        f().valid_temp->click_from_code();
        ASSERT_EQ(dlg->texts("error"), QStringList{});
        // Counts the text instead of comparing the whole list, so other information messages are
        // allowed but a repeated warning is not.
        EXPECT_EQ(dlg->texts("information").count(warning), c.warned ? 1 : 0);
        EXPECT_EQ(pwidth, w * 360 / c.extent);
    }
}

// Both buttons of the tile cutter, on the picture page and on "Accessoires".
TEST_F(PictureTest, TheTileCutterIsShownModallyAndItsFileIsThenUsed) {
    SideWindow<TCreate_ptv> cutter(Create_ptv);
    for (Button* b : {f().button25, f().Button22}) {
        SCOPED_TRACE(b->objectName().toStdString());
        desk->modals.clear();
        // Both values are put back to the opposite of what is expected, so the second button
        // cannot pass on the work of the first.
        f().CheckBox15->setChecked(false);
        image_modifiee = true;
        b->click_from_code();
        EXPECT_EQ(desk->modals, QList<QWidget*>{cutter.get()});
        EXPECT_TRUE(f().CheckBox15->isChecked());
        EXPECT_FALSE(image_modifiee);
    }
}

// Another tour's file in "panorama" under the chosen picture's name (here its plan) stays
// as it is: the working copy takes a free name, which its strips and the tiled file follow
// and the checks keep when run again, whether the folder was known at the choice or not.
TEST_F(PictureTest, AWorkingCopyNeverReplacesAnotherToursFile) {
    SideWindow<TCreate_ptv> cutter(Create_ptv);
    for (bool folder_first : {true, false}) {
        SCOPED_TRACE(folder_first);
        QDir(work.file("panorama")).removeRecursively();
        QDir().mkpath(work.file("panorama"));
        f().efface_objets();  // a new tour
        image_dans_dossier = false;
        const QString plan = make(work.file("panorama/plan.jpg"), 200, 150);
        const QByteArray other = work.read("panorama/plan.jpg");
        // In the second turn the picture is chosen with no folder set, so the clash with plan.jpg
        // can only be found later.
        if (!folder_first) dossier_travail.clear();
        choose(make(pictures.file("plan.jpg"), 1000, 100));
        dossier_travail = work.path();
        QString products;
        // Runs while the cutter counts as shown. FormShow is called by hand, then the name the
        // cutter would use for its files is noted.
        desk->while_shown = [&](QWidget*) {
            cutter->FormShow(cutter.get());
            products = cutter->nom_image;
        };
        // The cutter is opened before the first check, so the free name must already be settled
        // here and not only when the working copy is written.
        f().Button22->click_from_code();
        EXPECT_EQ(products, "plan_2.jpg");
        f().RadioGroup1->setItemIndex(1);
        f().JvSpinEdit1->setValue(180);
        f().nb_roi->setValue(3);
        // On the second run plan_2.jpg exists already. It has to be recognised as this picture's
        // own copy, otherwise the name would move on to plan_3.jpg.
        for (int run = 0; run < 2; ++run) {
            f().valid_temp->click_from_code();
            ASSERT_EQ(dlg->texts("error"), QStringList{});
            EXPECT_EQ(f().Label16->text(), "plan_2.jpg");
        }
        EXPECT_EQ(work.read("panorama/plan.jpg"), other);
        EXPECT_EQ(work.read("panorama/plan_2.jpg"), program.folder().read("temp.jpg"));
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(QFileInfo::exists(work.file(QString("panorama/%1plan_2.jpg").arg(k))));
        EXPECT_FALSE(QFileInfo::exists(work.file("panorama/1plan.jpg")));
        EXPECT_FALSE(QFileInfo::exists(work.file("panorama/plan_3.jpg")));
    }
    // A picture chosen in "panorama" itself is its own working copy, under its own name.
    f().efface_objets();
    choose(work.file("panorama/plan.jpg"));
    EXPECT_EQ(f().Label16->text(), "plan.jpg");
}

TEST_F(PictureTest, TheProjectReaderSetsTheExtentAndTheKind) {
    SideWindow<Tpto_reader> reader(pto_reader);
    struct Case {
        const char* what;
        bool read;  // the user read a project before closing the reader
        const char* angle;
        int extent;
        int item;
        int mode;
    };
    // The unread case must come first: it expects the values of an untouched page, with no kind
    // chosen, and the later cases set them.
    const Case cases[] = {
        {"closed without reading", false, "200", 360, -1, -1},
        {"a partial panorama", true, "200", 200, 1, 2},
        {"a full circle", true, "360", 360, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pto_lu = true;  // left from an earlier read: the handler asks afresh
        desk->modals.clear();
        desk->while_shown = [&](QWidget*) {
            // The angle is filled in even when nothing is read, so the first case shows that
            // pto_lu decides, not the text.
            reader->Label4->setText(QString::fromUtf8(c.angle));
            if (c.read) pto_lu = true;
        };
        f().Button23->click_from_code();
        EXPECT_EQ(desk->modals, QList<QWidget*>{reader.get()});
        EXPECT_EQ(f().JvSpinEdit1->value(), c.extent);
        EXPECT_EQ(f().JvSpinEdit2->value(), c.extent);
        // An angle of 360 selects the full circle (item 0, mode 1), while 200 selects the partial
        // panorama (item 1, mode 2).
        EXPECT_EQ(f().RadioGroup1->itemIndex(), c.item);
        EXPECT_EQ(panomode, c.mode);
    }
}

}  // namespace
