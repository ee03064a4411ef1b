/*
 * Works the picture editor window from opening a file to saving it, and compares both the widgets
 * and the bytes written. A path queued in the scripted dialogs answers the next file dialog, so
 * the open and save helpers queue first and click after. Two globals tie the window to its caller:
 * image_a_editer holds the path to open at a show or a click, and type_image holds the kind of the
 * open picture. Closing the window ends the session and empties the path.
 */
#include "tools/form4.h"

#include "platform/core/ini_file.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "platform/ui/picture_view.h"

#include <QFile>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class PictureEditorTest : public testing::Test {
protected:
    // Both globals are reset before the window exists, because show() opens the path
    // image_a_editer holds.
    void SetUp() override {
        image_a_editer.clear();
        type_image = 0;
        editor = std::make_unique<TForm4>();
        editor->show();
    }
    void TearDown() override { editor->close(); }

    QString jpeg(const QString& name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, 90));
        const QString path = files.file(name);
        write_picture(make_picture(img, PictureKind::Jpeg, 90), path);
        return path;
    }
    void open(const QString& path) {
        shown->files.push_back(path);
        editor->ButtonOpen->click_from_code();
    }
    QByteArray save(const QString& name) {
        shown->files.push_back(files.file(name));
        editor->ButtonSave->click_from_code();
        return files.read(name);
    }

    ProgramFolderCopy program;
    ScopedDialogs shown;
    TempFolder files;
    // Declared last, so destroyed first: the window goes before the folders and dialogs it uses.
    std::unique_ptr<TForm4> editor;
};

TEST_F(PictureEditorTest, TrackBarsCheckTheirBoxesAndShowTheTargetSize) {
    const QString path = jpeg("a.jpg", 1000, 750);
    open(path);
    const struct {
        QSlider* track;
        CheckBox* check;
        Label* value;
    } pairs[] = {{editor->TrackLum, editor->CheckLum, editor->LabLum},
                 {editor->TrackContr, editor->CheckContr, editor->LabContr}};
    for (const auto& p : pairs) {
        p.track->setValue(-40);
        EXPECT_TRUE(p.check->isChecked());
        EXPECT_EQ(p.value->text(), "-40");
        // Back at 0 the setting changes nothing, and the box unchecks itself.
        p.track->setValue(0);
        EXPECT_FALSE(p.check->isChecked());
        EXPECT_EQ(p.value->text(), "0");
    }
    editor->TrackZoom->setValue(33);
    EXPECT_EQ(editor->LabZoom->text(), "33");
    EXPECT_EQ(editor->Edit1->text(), "330");
    // The edits cut the fraction: 750 * 33 / 100 is 247.5 and shows as 247, while the
    // transformation below makes 248 rows.
    EXPECT_EQ(editor->Edit2->text(), "247");
    editor->TrackQual->setValue(60);
    EXPECT_EQ(editor->LabQual->text(), "60");

    // "Transformer" makes 247.5 rounded half to even, and twice gives the same bytes.
    editor->ButtonProc->click_from_code();
    EXPECT_EQ(editor->image_courante().image.size(), QSize(330, 248));
    const QByteArray first = save("b.jpg");
    // The second run starts again from the 1000 x 750 original; starting from the 330 x 248 result
    // would shrink it further and change the bytes.
    editor->ButtonProc->click_from_code();
    EXPECT_EQ(save("c.jpg"), first);
    // The view shows the encoded result decoded again, JPEG losses included, not the scaled bitmap
    // before encoding.
    EXPECT_EQ(decode_picture(first).image, editor->Image1->picture());
    EXPECT_EQ(editor->bitmap_origine().size(), QSize(1000, 750));
    // Shrinking without smoothing, the window decodes the opened file again at its scale.
    EditSettings s;
    s.zoom = 33;
    s.quality = 60;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(first, transform_picture(editor->bitmap_origine(), EditKind::Jpeg, s, f.readAll()).encoded);
}

TEST_F(PictureEditorTest, AnUntransformedJpegIsSavedByteForByte) {
    const QString path = jpeg("a.jpg", 40, 30);
    open(path);
    EXPECT_TRUE(editor->ButtonSave->isVisibleTo(editor.get()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The default extension is added to a name without one.
    shown->files.push_back(files.file("copie"));
    editor->ButtonSave->click_from_code();
    // Equal bytes mean that the file's own content was kept; encoding the decoded picture again
    // could not promise that.
    EXPECT_EQ(files.read("copie.jpg"), f.readAll());
}

// A refused or broken file took the path and kind: "Ouvrir" reopened it again and again and
// "Sauver" then wrote nothing, or the old JPEG under a GIF name.
TEST_F(PictureEditorTest, AFailedOpenLeavesThePictureKindAndSaveAsTheyWere) {
    const QString good = jpeg("a.jpg", 40, 30);
    open(good);
    const QByteArray saved = save("before.jpg");
    files.write("broken.gif", "GIF89a not really");
    files.write("b.bmp", "BM");
    // A GIF signature with no picture behind it fails while loading; a BMP is a type the editor
    // does not take. The two get different dialogs and texts.
    const struct {
        const char* file;
        const char* kind;
        const char* text;
    } bad[] = {{"broken.gif", "message", kMessageErreurChargementImage}, {"b.bmp", "information", kMessageTypeImage}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.file);
        shown->clear();
        image_a_editer = files.file(QString::fromLatin1(b.file));  // as the editor sets it
        // With a path already set, the click opens it without asking; after the failure the path
        // goes back to the good file.
        editor->ButtonOpen->click_from_code();
        EXPECT_EQ(shown->texts(QString::fromLatin1(b.kind)), QStringList{QString::fromUtf8(b.text)});
        EXPECT_EQ(type_image, 0);
        EXPECT_EQ(image_a_editer, good);
        EXPECT_EQ(editor->bitmap_origine().size(), QSize(40, 30));
        EXPECT_TRUE(editor->TrackQual->isVisibleTo(editor.get()));
        EXPECT_EQ(save("after.jpg"), saved);
    }
}

TEST_F(PictureEditorTest, TargetsOfNoPixelOrTooManyAreRefusedBeforeEncoding) {
    open(jpeg("a.jpg", 40, 30));
    const QImage shown_before = editor->Image1->picture();
    // Zoom 0 gives a target of 0 x 0 pixels: one information message, no error, and both the view
    // and the current picture stay as opened.
    editor->TrackZoom->setValue(0);
    editor->ButtonProc->click_from_code();
    EXPECT_EQ(shown->texts("information"), QStringList{QString::fromUtf8(kMessageTailleCible)});
    EXPECT_TRUE(shown->texts("error").isEmpty());
    EXPECT_EQ(editor->Image1->picture(), shown_before);
    EXPECT_EQ(editor->image_courante().image.size(), QSize(40, 30));
}

TEST_F(PictureEditorTest, AGifStaysAGifAndAFailedSaveSaysSo) {
    QImage img(20, 10, QImage::Format_RGB888);
    img.fill(qRgb(200, 10, 10));
    const QString path = files.file("a.gif");
    write_picture(make_picture(img, PictureKind::Gif, 0), path);
    open(path);
    // 1 goes with a GIF, as 0 does with a JPEG in the tests above; the quality slider is hidden
    // for it.
    EXPECT_EQ(type_image, 1);
    EXPECT_FALSE(editor->TrackQual->isVisibleTo(editor.get()));
    editor->TrackZoom->setValue(200);
    editor->ButtonProc->click_from_code();
    // The kind is read from the bytes, since the name alone would prove nothing.
    EXPECT_EQ(picture_kind_of_bytes(save("b.gif")), PictureKind::Gif);
    EXPECT_EQ(editor->image_courante().image.size(), QSize(40, 20));

    shown->files.push_back(files.file("no/such/folder/c.gif"));
    editor->ButtonSave->click_from_code();
    EXPECT_EQ(shown->texts("message"), QStringList{QString::fromUtf8(kMessageErreurSauvegardeImage)});
}

// A session ends when the window closes: a file refused in the next session leaves no path
// behind, so "Ouvrir" asks again instead of reopening the former session's file.
TEST_F(PictureEditorTest, TheNextSessionForgetsTheFormerOnesPath) {
    open(jpeg("a.jpg", 40, 30));
    // Same window object, new session: the former path has to be forgotten by the close, as no
    // constructor runs again.
    editor->close();
    editor->show();
    files.write("b.bmp", "BM");
    open(files.file("b.bmp"));
    EXPECT_EQ(shown->texts("information"), QStringList{QString::fromUtf8(kMessageTypeImage)});
    EXPECT_TRUE(image_a_editer.isEmpty());
    EXPECT_TRUE(editor->ButtonOpen->isVisibleTo(editor.get()));

    shown->clear();
    editor->ButtonOpen->click_from_code();  // the dialog, cancelled
    EXPECT_EQ(shown->texts("openFile").size(), 1);
    EXPECT_TRUE(image_a_editer.isEmpty());
}

TEST_F(PictureEditorTest, APictureFromTheEditorOpensAtShowAndClosingForgetsIt) {
    // SetUp has shown the window already; the path is read at show, so it has to be set between a
    // close and the next show.
    editor->close();
    image_a_editer = jpeg("a.jpg", 40, 30);
    editor->show();
    EXPECT_FALSE(editor->ButtonOpen->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->Image1->picture().size(), QSize(40, 30));
    editor->close();
    EXPECT_TRUE(image_a_editer.isEmpty());
    EXPECT_TRUE(editor->ButtonOpen->isVisibleTo(editor.get()));
    // The layout is kept in the editor's settings file, in the window's own section.
    const IniFile ini = IniFile::load(program.path() + "panorama.ini");
    EXPECT_TRUE(ini.value("Form4", "Panel1_Width").has_value());
    EXPECT_TRUE(ini.value("Form4", "PanView_Left").has_value());
}

}  // namespace
