/*
 * Covers the choice of a picture and the fields around it: what a good choice fills in, what a
 * refused one leaves alone, and how applet size, kind, extent and strip count react to new values.
 * Choices go through the fixture's queued file dialog, and results are read from the views, the
 * labels and globals such as chemin_image and image_modifiee. Expected sizes are computed with the
 * editor's own scaling functions, because they depend on the width of the page.
 */
#include "picture_fixture.h"

#include "platform/core/paths.h"
#include "tools/form4.h"

#include <QApplication>
#include <QTimer>

namespace {

TEST_F(PictureTest, ChoosingAPictureOfEachKindFillsTheViewsAndValues) {
    struct Case {
        const char* name;
        PictureKind kind;
    };
    // The mixed-case extensions check that the kind is recognised whatever the case of the
    // letters.
    for (const Case c : {Case{"sud.JPEG", PictureKind::Jpeg}, Case{"nord.Gif", PictureKind::Gif}}) {
        SCOPED_TRACE(c.name);
        const QString chosen = make(pictures.file(QString::fromUtf8(c.name)), 400, 100);
        // Lowered before each choice, so that the flag seen afterwards comes from this choice and
        // not from the turn before.
        image_modifiee = false;
        choose(chosen);

        const int d = f().PageControl1->width() - 4;
        // The percentage is a whole number, so the resampled width can miss d by a little. That is
        // why echelle_affichage is compared with the quotient of the two and not with 1.
        const int p = view_percentage(d, 400);
        const QImage& shown_picture = f().Image1->picture();
        EXPECT_EQ(shown_picture.width(), resampled_size(400, p));
        EXPECT_EQ(shown_picture.height(), resampled_size(100, p));
        EXPECT_EQ(f().JvImage4->picture().size(), shown_picture.size());
        EXPECT_EQ(f().JvImage5->picture().size(), shown_picture.size());
        EXPECT_TRUE(f().JvImage4->isVisibleTo(f().tab_image->content()));
        EXPECT_TRUE(f().modif_image->isVisibleTo(f().tab_image->content()));

        EXPECT_EQ(chemin_image, chosen);
        EXPECT_EQ(image_source, chosen);
        EXPECT_TRUE(image_modifiee);
        EXPECT_EQ(largeur_image, shown_picture.width());
        EXPECT_DOUBLE_EQ(echelle_affichage, double(d) / shown_picture.width());
        EXPECT_EQ(f().Label16->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(f().Label4->text(), QString::number(shown_picture.width()));
        EXPECT_EQ(f().largeur->text(), "Largeur de l'image : " + QString::number(shown_picture.width()));
        EXPECT_EQ(f().hauteur->text(), "hauteur de l'image : " + QString::number(shown_picture.height()));
        // The size is the applet's, not the picture's: 960000 / 1024 is 937.5, and the division
        // drops the half.
        EXPECT_EQ(f().Edit27->text(), "937");  // 600 x 400 x 4 div 1024
        // The prepared picture keeps the chosen kind, whatever the name "temp.jpg" says.
        EXPECT_EQ(picture_kind_of_bytes(program.folder().read("temp.jpg")), c.kind);
        EXPECT_EQ(f().image_preparee.kind, c.kind);
    }
}

TEST_F(PictureTest, ARefusedChoiceLeavesTheEarlierPicture) {
    const QString first = make(pictures.file("premier.jpg"), 300, 100);
    choose(first);
    const QSize size = f().Image1->picture().size();
    // The cache key changes when an image is replaced or altered, so an equal key shows that the
    // strip was not even rebuilt with the same content.
    const qint64 strip = f().JvImage4->picture().cacheKey();

    // A readable picture, so the refusal is due to its type and not to damaged content.
    QImage(50, 50, QImage::Format_RGB32).save(pictures.file("carte.bmp"));
    const QString other = make(pictures.file("autre.jpg"), 500, 50);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* kind;
        const char* text;
    };
    // The width cases come last because they leave a bad value in Edit7, which would get in the
    // way of the other two.
    const Case cases[] = {
        {"cancelled dialog",
         [&] {
             // An empty answer stands for a dialog closed without a file.
             dlg->files.push_back(std::nullopt);
             f().choix->click_from_code();
         },
         "", nullptr},
        {"unhandled type", [&] { choose(pictures.file("carte.bmp")); }, "information",
         "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"},
        {"applet width not a number",
         [&] {
             f().Edit7->setText("abc");  // its own handler already complains
             dlg->clear();
             choose(other);
         },
         "error", "'abc' n'est pas une valeur entière correcte"},
        {"applet width beyond 32 bits",  // 2^32 + 600: never narrowed to 600
         [&] {
             f().Edit7->setText("4294967896");
             // The field's own complaint is dropped here, so the message compared below is the one
             // raised by the choice.
             dlg->clear();
             choose(other);
         },
         "error", "'4294967896' n'est pas une valeur entière correcte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg->clear();
        dlg->files.clear();
        c.act();
        // The cancelled dialog has no text to compare; the checks after this block apply to all
        // four cases.
        if (c.text) {
            EXPECT_EQ(dlg->texts(QString::fromUtf8(c.kind)), QStringList{QString::fromUtf8(c.text)});
        }
        EXPECT_EQ(chemin_image, first);
        EXPECT_EQ(image_source, first);
        EXPECT_EQ(f().Label16->text(), "premier.jpg");
        EXPECT_EQ(f().Image1->picture().size(), size);
        EXPECT_EQ(f().JvImage4->picture().cacheKey(), strip);
    }
}

// What a window repainting during the choice sees: the wait cursor, gone once the choice
// ends, also when the picture cannot be read at all.
TEST_F(PictureTest, TheWaitCursorShowsWhileThePictureIsResampled) {
    pictures.write("abime.jpg", "not a picture");
    struct Case {
        const char* what;
        QString path;
        int errors;
    };
    const Case cases[] = {
        {"a picture", make(pictures.file("sud.jpg"), 400, 100), 0},
        {"no picture at all", pictures.file("abime.jpg"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg->clear();
        std::vector<int> seen;
        {
            // Qt drops a single shot whose context object is gone. If the choice never lets events
            // run, seen stays empty instead of being filled later, outside the block.
            QObject repaint;  // ends the watch with the case
            // With a delay of 0 the call waits for the next pass through the event loop, so it can
            // only run during choose if the choice itself processes events.
            QTimer::singleShot(0, &repaint, [&] {
                const QCursor* cursor = QApplication::overrideCursor();
                seen.push_back(cursor ? cursor->shape() : -1);
            });
            choose(c.path);
        }
        EXPECT_EQ(seen, std::vector<int>{Qt::WaitCursor});
        // Override cursors are stacked, so a null pointer shows that each one set was also
        // restored, on the error path too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(dlg->texts("error").size(), c.errors);
    }
}

// A size beyond 32 bits is refused, not narrowed: 2^32 + 600 would read as 600.
TEST_F(PictureTest, AppletSizeBeyond32BitsIsAConversionErrorAndKeepsTheFrame) {
    // Both sizes are set to values other than those a narrowed number would give, so a wrongly
    // accepted text would change the frame.
    f().Edit7->setText("640");
    f().Edit8->setText("450");
    const QSize frame = f().panel5->size();
    ASSERT_EQ(frame, QSize(640, 450));
    struct Case {
        Edit* edit;
        const char* text;
    };
    // Modulo 2^32 the three texts would read as 600, 400 and 600, all plausible sizes that a later
    // range check would let through.
    for (const Case c : {Case{f().Edit7, "4294967896"}, Case{f().Edit8, "4294967696"}, Case{f().Edit7, "-4294966696"}}) {
        SCOPED_TRACE(c.text);
        dlg->clear();
        c.edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(dlg->texts(), QStringList{QString("'%1' n'est pas une valeur entière correcte").arg(QString::fromUtf8(c.text))});
        EXPECT_EQ(f().panel5->size(), frame);
    }
}

TEST_F(PictureTest, KindAndExtentSetThePanLimits) {
    f().JvSpinEdit2->setValue(200);  // the widening extent is the panorama's extent too
    EXPECT_EQ(f().JvSpinEdit1->value(), 200);
    EXPECT_EQ(f().Edit24->text(), "200");

    image_modifiee = false;
    f().RadioGroup1->setItemIndex(0);  // same item as the last one seen: not a change
    EXPECT_FALSE(image_modifiee);
    EXPECT_EQ(panomode, 1);
    EXPECT_EQ(f().Edit30->text(), "1");
    // The limits are half the extent on either side: 200 gives -100 and 100.
    EXPECT_EQ(f().Edit10->text(), "-100");
    EXPECT_EQ(f().Edit11->text(), "100");
    EXPECT_FALSE(f().Edit10->isReadOnly());

    f().RadioGroup1->setItemIndex(1);
    EXPECT_TRUE(image_modifiee);
    EXPECT_EQ(panomode, 2);
    // A partial panorama fixes the limits to its extent, whereas the full circle above leaves them
    // open to editing.
    EXPECT_TRUE(f().Edit11->isReadOnly());
    EXPECT_EQ(f().Edit11->text(), "100");

    f().JvSpinEdit1->setValue(251);
    // Half of 251 is cut to 125, and Edit24 shows the span between the limits, 2 x 125 = 250, not
    // the extent entered.
    EXPECT_EQ(f().Edit10->text(), "-125");
    EXPECT_EQ(f().Edit24->text(), "250");
}

TEST_F(PictureTest, ModifyingThePictureHandsItToThePictureEditor) {
    SideWindow<TForm4> editor(Form4);
    const QString chosen = make(pictures.file("pano.jpg"), 300, 100);
    choose(chosen);
    image_modifiee = false;
    // Emptied first, so the path found afterwards must have been set by the click.
    image_a_editer.clear();
    f().JvHTButton2->click_from_code();
    EXPECT_EQ(image_a_editer, chosen);
    EXPECT_TRUE(editor->isVisible());
    // Raised on opening the editor, before any edit is made, so the next checks cut the strips
    // again.
    EXPECT_TRUE(image_modifiee);
}

// A new strip count undoes the validation and has the strips cut again.
TEST_F(PictureTest, ANewStripCountAsksForANewValidation) {
    choose(make(pictures.file("pano.jpg"), 600, 100));
    f().RadioGroup1->setItemIndex(1);
    f().JvSpinEdit1->setValue(180);
    f().valid_temp->click_from_code();
    ASSERT_TRUE(f().valider->isVisibleTo(f().tab_image->content()));
    ASSERT_TRUE(f().tester->isVisibleTo(f().tab_image->content()));
    // Unticked by hand, so the tick found below can only come from the new count.
    f().forcer->setChecked(false);

    // One more than the current value is a real change whatever count the page starts with.
    f().nb_roi->setValue(f().nb_roi->value() + 1);
    EXPECT_TRUE(f().tester->isHidden());
    EXPECT_TRUE(f().valider->isHidden());
    EXPECT_TRUE(f().forcer->isChecked());
}

}  // namespace
