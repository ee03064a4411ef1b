/*
 * Drives the TCreate_ptv window as a user would: prepare hands it a picture, show opens it, and
 * clicks on its buttons write the tile list or the tiled file into the panorama folder. Dialogs
 * are recorded by shown instead of waiting for an answer, so tests count the error messages.
 * Further tests follow the settings through the ini files and check that closing the window leaves
 * the editor's interface locked.
 */
#include "tools/create_ptv.h"

#include "picture/core/picture_codec.h"
#include "platform/core/ini_file.h"
#include "platform/core/text_lines.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// GoogleTest builds a new fixture for each test, so folders, recorded dialogs and window are not
// shared between tests.
class CreatePtvTest : public testing::Test {
protected:
    void SetUp() override {
        // The products' folder is made here, before a test asks for any product.
        QDir().mkpath(work.file("panorama"));
        window = std::make_unique<TCreate_ptv>();
    }

    // The tour's picture, as the editor hands it over: chosen in the user's folder.
    void picture(int width, int height) {
        QImage img(width, height, QImage::Format_RGB888);
        img.fill(qRgb(40, 120, 200));
        const QString path = pictures.file("pano.jpg");
        write_picture(make_picture(img, PictureKind::Jpeg, 90), path);
        // The work folder and the picture's folder are different, so a product written beside the
        // picture would be noticed.
        w().prepare({work.path(), path, path});
    }
    QStringList entries(const TempFolder& folder, const QString& sub = QString()) const {
        return QDir(sub.isEmpty() ? folder.path() : folder.file(sub)).entryList(QDir::Files, QDir::Name);
    }
    TCreate_ptv& w() { return *window; }

    // Members are destroyed in reverse order: the window goes first, while the program folder, the
    // dialog recorder and the temporary folders still exist.
    ProgramFolderCopy program;
    ScopedDialogs shown;
    TempFolder work, pictures;
    std::unique_ptr<TCreate_ptv> window;
};

// The captions of the settings are components, so the styling pass gives them the labels' look.
TEST_F(CreatePtvTest, SettingCaptionsAreStyledLabels) {
    const struct {
        const char* name;
        const char* text;
    } captions[] = {{"Label1", "Lignes"},      {"Label2", "Colonnes"}, {"Label3", "Compression"},
                    {"Label4", "Compression"}, {"Label5", "Taille"},   {"Label6", "%"}};
    for (const auto& c : captions) {
        const Label* l = w().component_as<Label>(QString::fromLatin1(c.name));
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->text(), QString::fromUtf8(c.text)) << c.name;
        // A label that does not fill its background would not show the palette colour checked
        // next.
        EXPECT_TRUE(l->autoFillBackground()) << c.name;
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(from_tcolor(look::kControlBackground))) << c.name;
    }
}

TEST_F(CreatePtvTest, BothProductsOfASmallPictureGoToThePanoramaFolder) {
    picture(61, 41);
    w().show();
    ASSERT_TRUE(w().Panel4->isVisible());

    w().Button2->click_from_code();
    // The window's untouched settings give 2 rows and 3 columns: 61 / 3 = 20 and 41 / 2 = 20, with
    // the remainder of 1 in the last column and row.
    EXPECT_EQ(read_lines(work.file("panorama/pano.ptvref")),
              (QStringList{"", "61", "41", "6", "i'pano0.jpg' x0 y0 w20 h20", "i'pano1.jpg' x20 y0 w20 h20",
                           "i'pano2.jpg' x40 y0 w21 h20", "i'pano3.jpg' x0 y20 w20 h21",
                           "i'pano4.jpg' x20 y20 w20 h21", "i'pano5.jpg' x40 y20 w21 h21"}));
    EXPECT_EQ(picture_size(work.file("panorama/pano5.jpg")), QSize(21, 21));
    EXPECT_TRUE(w().Label8->isVisible());

    w().CheckBox1->setChecked(true);
    w().Button3->click_from_code();
    const QByteArray ptv = work.read("panorama/pano.ptv");
    // 86 bytes of header, 28 for the preview's entry and 28 for each of six tiles; this also
    // covers the single bytes read below.
    ASSERT_GE(ptv.size(), 114 + 28 * 6);
    EXPECT_EQ(ptv.left(2), "PT");
    // The low byte of the little-endian width, enough because 61 fits one byte. The cast matters
    // where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(ptv[4]), 61);
    EXPECT_EQ(static_cast<unsigned char>(ptv[84]), 1);  // a preview is included
    // Nothing was written beside the user's picture.
    EXPECT_EQ(entries(pictures), QStringList{"pano.jpg"});
    EXPECT_EQ(shown->texts("error"), QStringList{});
}

TEST_F(CreatePtvTest, APictureSmallerThanTheGridIsRefusedBeforeAnyFile) {
    // Two pixels cannot fill three columns, nor one pixel two rows.
    picture(2, 1);
    w().show();
    for (Button* product : {w().Button2, w().Button3}) {
        SCOPED_TRACE(product->objectName().toStdString());
        // Drops the messages of the previous button, so that each button has to report exactly one
        // error itself.
        shown->clear();
        product->click_from_code();
        EXPECT_EQ(shown->texts("error").size(), 1);
        EXPECT_FALSE(w().Label8->isVisible());
        EXPECT_EQ(entries(work, "panorama"), QStringList{});
        EXPECT_EQ(entries(pictures), QStringList{"pano.jpg"});
    }
}

TEST_F(CreatePtvTest, APictureThatCannotBeLoadedOffersNoProduct) {
    w().prepare({work.path(), pictures.file("absent.jpg"), pictures.file("absent.jpg")});
    w().show();
    // One message for prepare and show together: the failed load is not reported a second time.
    EXPECT_EQ(shown->texts("error").size(), 1);
    EXPECT_FALSE(w().Panel4->isVisible());
    EXPECT_FALSE(w().image_chargee());
    // Clicking from code does not depend on the hidden panel, so the handler itself has to refuse.
    w().Button3->click_from_code();
    EXPECT_EQ(entries(work, "panorama"), QStringList{});
}

TEST_F(CreatePtvTest, ClosingLocksTheEditorAndKeepsTheSettings) {
    picture(60, 40);
    int toggles = 0;
    bool unlocked = false;  // the editor's lock
    w().bascule_interface = [&](QObject*) {
        ++toggles;
        unlocked = !unlocked;
    };
    w().show();
    w().reconf->trigger();
    w().reconf->trigger();
    EXPECT_EQ(w().reconf->text(), "verrouiller l'interface");
    EXPECT_FALSE(unlocked);
    // The third choice leaves the interface unlocked, so closing has to toggle it once more, which
    // makes the four toggles counted below.
    w().reconf->trigger();
    ASSERT_TRUE(unlocked);

    w().lignes->setValue(4);
    w().CheckBox2->setChecked(true);
    w().close();
    EXPECT_FALSE(unlocked);
    EXPECT_EQ(toggles, 4);

    // The control values are kept in create_ptv.ini, the window's size in panorama.ini.
    const IniFile ini = IniFile::load(program.path() + "create_ptv.ini");
    EXPECT_EQ(ini.readInteger("Create_ptv", "lignes_Value", 0), 4);
    EXPECT_TRUE(ini.readBool("Create_ptv", "CheckBox2_Checked", false));
    EXPECT_TRUE(IniFile::load(program.path() + "panorama.ini").value("Create_ptv", "Width").has_value());
}

// The editor may show the window with its interface unlocked: closing locks it, once.
TEST_F(CreatePtvTest, AnInterfaceUnlockedAtTheShowIsLockedAtTheClose) {
    const QString path = pictures.file("pano.jpg");
    write_picture(make_picture(QImage(60, 40, QImage::Format_RGB888), PictureKind::Jpeg, 90), path);
    // With 0 or 2 choices the interface is still unlocked at the close and must be toggled; with 1
    // it is already locked, and another toggle would unlock it. The same window serves all three
    // rounds, so nothing may carry over from the round before.
    for (int menu_choices : {0, 1, 2}) {
        SCOPED_TRACE(menu_choices);
        bool unlocked = true;
        w().bascule_interface = [&](QObject*) { unlocked = !unlocked; };
        // The last value tells the window that the interface is already unlocked, which it cannot
        // learn from the callback.
        w().prepare({work.path(), path, path, true});
        w().show();
        for (int i = 0; i < menu_choices; ++i) w().reconf->trigger();
        w().close();
        EXPECT_FALSE(unlocked);
    }
}

// What the user set comes back at the show, also after a run in which the window stayed hidden.
TEST_F(CreatePtvTest, SettingsFromTheFileComeBackAtTheShow) {
    const QByteArray users =
        "[Create_ptv]\r\nlignes_Value=4\r\ncolonnes_Value=7\r\ncompression_Value=33\r\ntaille_Value=21\r\n"
        "compression2_Value=62\r\nCheckBox1_Checked=True\r\nCheckBox2_Checked=True\r\n"
        "Panel3_Left=14\r\nPanel3_Top=41\r\nPanel3_Width=390\r\nPanel3_Height=70\r\n";
    program.folder().write("create_ptv.ini", users);
    // The window from SetUp was built before this file existed. It is destroyed first, since
    // assigning a new one directly would have both alive for a moment.
    window.reset();
    window = std::make_unique<TCreate_ptv>();
    // Emits the signal by name without ending the test program, so whatever the window does at the
    // end of a run happens now. The file must stay byte for byte the same.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);  // a run that never showed it
    EXPECT_EQ(program.folder().read("create_ptv.ini"), users);

    picture(60, 40);
    w().show();
    // The five values all differ, so two settings swapped on loading would be noticed.
    const struct {
        SpinEdit* spin;
        int value;
    } values[] = {{w().lignes, 4}, {w().colonnes, 7}, {w().compression, 33}, {w().taille, 21}, {w().compression2, 62}};
    for (const auto& v : values) EXPECT_EQ(v.spin->value(), v.value) << v.spin->objectName().toStdString();
    EXPECT_TRUE(w().CheckBox1->isChecked());
    EXPECT_TRUE(w().CheckBox2->isChecked());
    EXPECT_TRUE(w().Panel3->isVisible());  // the restored check box ran its handler
    EXPECT_EQ(w().Panel3->geometry(), QRect(14, 41, 390, 70));
    // reglages must hand on the restored values, since the controls could be right while the
    // settings used for cutting are not.
    const TileSettings s = w().reglages();
    EXPECT_EQ(std::make_tuple(s.lignes, s.colonnes, s.compression, s.taille, s.compression2, s.apercu, s.gris),
              std::make_tuple(4, 7, 33, 21, 62, true, true));
}

}  // namespace
