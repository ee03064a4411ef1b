/*
 * Checks how pictures are recognised, decoded, written back and refused. Two notions of kind are
 * kept apart: picture_kind looks at the path's suffix alone, while load_picture and picture_size
 * go by the content. Loaded pictures are saved again and compared with the original bytes, and
 * damaged or oversized ones must raise an error. Files are built in a temporary folder, except two
 * GIF samples read from the source tree.
 */
#include "picture/core/picture_codec.h"
#include "picture/tests/core/band_pictures.h"
#include "picture/tests/core/hostile_jpeg.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(PictureKind, ComesFromTheSuffixInAnyCase) {
    const struct {
        const char* path;
        PictureKind kind;
    } cases[] = {
        {"/p/pano.jpg", PictureKind::Jpeg},   {"/p/PANO.JPEG", PictureKind::Jpeg}, {"/p/a.Jpg", PictureKind::Jpeg},
        {"/p/plan.Gif", PictureKind::Gif},    {"/p/plan.GIF", PictureKind::Gif},   {"/p/pano.bmp", PictureKind::Unknown},
        // A ".jpg" or ".gif" elsewhere in the path says nothing about the file.
        {"/p/x.jpg.d/pano.bmp", PictureKind::Unknown}, {"/p/a.gif/b", PictureKind::Unknown},
        {"/p/pano.jpg.png", PictureKind::Unknown},     {"/p/jpg", PictureKind::Unknown},
        {"", PictureKind::Unknown},
    };
    // Only a final suffix with its dot counts, so "/p/jpg" is Unknown, as is the empty path.
    for (const auto& c : cases) EXPECT_EQ(picture_kind(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST(PictureCodec, GifWrittenByGiflibReadsBackWithItsColours) {
    const QImage bands = band_picture(120, 30, 6);
    const QByteArray gif = encode_gif(bands);
    // The four characters shared by both GIF signatures, GIF87a and GIF89a.
    ASSERT_TRUE(gif.startsWith("GIF8"));
    const Picture back = decode_picture(gif);
    EXPECT_EQ(back.kind, PictureKind::Gif);
    ASSERT_EQ(back.image.size(), QSize(120, 30));
    // Six colours fit the palette exactly.
    expect_bands(back.image, 6, 0);

    // Thousands of colours go through giflib's quantizer.
    QImage ramp(64, 64, QImage::Format_RGB888);
    // Gives 64 * 64 = 4096 distinct colours, far more than the 256 a GIF palette can hold, with
    // channels reaching at most 63 * 4 = 252.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ramp.setPixelColor(x, y, QColor(x * 4, y * 4, 128));
    const Picture q = decode_picture(encode_gif(ramp));
    ASSERT_EQ(q.image.size(), QSize(64, 64));
    // Walks the anti-diagonal in eight samples, from (0, 63) to (63, 0), so red rises while green
    // falls. The tolerance of 24 leaves room for the reduced palette.
    for (int i = 0; i < 64; i += 9) expect_colour_near(q.image, i, 63 - i, ramp.pixelColor(i, 63 - i), 24);
}

TEST(PictureCodec, LoadedPictureIsWrittenBackByteForByteWhateverItsName) {
    TempFolder tmp;
    const QByteArray jpeg = encode_jpeg(band_picture(64, 32), 85);
    const QByteArray gif = encode_gif(band_picture(64, 32));
    tmp.write("a.jpg", jpeg);
    tmp.write("gif-data.jpg", gif);  // as "temp.jpg" holds a resampled GIF

    const Picture a = load_picture(tmp.file("a.jpg"));
    EXPECT_EQ(a.kind, PictureKind::Jpeg);
    expect_bands(a.image, 4, 12);
    write_picture(a, tmp.file("copy.jpg"));
    // The saved file must be the loaded bytes themselves. Encoding the decoded pixels again could
    // add JPEG loss and change them.
    EXPECT_EQ(tmp.read("copy.jpg"), jpeg);

    const Picture g = load_picture(tmp.file("gif-data.jpg"));
    // The content wins over the ".jpg" suffix, and the GIF bytes are kept on writing even under
    // another ".jpg" name.
    EXPECT_EQ(g.kind, PictureKind::Gif);
    write_picture(g, tmp.file("copy2.jpg"));
    EXPECT_EQ(tmp.read("copy2.jpg"), gif);

    EXPECT_EQ(picture_size(tmp.file("a.jpg")), QSize(64, 32));
    EXPECT_EQ(picture_size(tmp.file("gif-data.jpg")), QSize(64, 32));
}

TEST(PictureCodec, UnreadablePicturesRaise) {
    TempFolder tmp;
    // Two files start with a genuine signature and then break off; the third has none. Both the
    // full load and the size query must refuse all three.
    tmp.write("bad.gif", "GIF89a broken");
    tmp.write("bad.jpg", "\xFF\xD8 broken");
    tmp.write("text.jpg", "hello");
    for (const char* name : {"bad.gif", "bad.jpg", "text.jpg"}) {
        EXPECT_THROW(load_picture(tmp.file(QString::fromUtf8(name))), PlatformError) << name;
        EXPECT_THROW(picture_size(tmp.file(QString::fromUtf8(name))), PlatformError) << name;
    }
    EXPECT_THROW(load_picture(tmp.file("missing.jpg")), FileError);
}

TEST(PictureCodec, HostilePicturesAreRefusedWithWhatIsWrong) {
    TempFolder tmp;
    tmp.write("claims.jpg", claiming_size(header_only(textured_jpeg(64, 48)), 65000, 65000));
    tmp.write("cut.jpg", cut_jpeg(textured_jpeg(64, 48), 60));
    QDir().mkpath(tmp.file("x.jpg"));
    // 35 bytes claiming a canvas of hundreds of millions of pixels (a fuzzer's finding).
    QFile gif(source_dir() + "/fuzz/corpus/picture_gif/canvas-claim.gif");
    // Stops the test if the sample cannot be opened; otherwise an empty file would be tested in
    // its place.
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    tmp.write("claims.gif", gif.readAll());
    // A wide screen with no height and a frame placed far below it: Qt's canvas takes the
    // screen's width and the frame's bottom edge (another finding).
    QFile below(source_dir() + "/fuzz/corpus/picture_gif/frame-below-screen.gif");
    ASSERT_TRUE(below.open(QIODevice::ReadOnly));
    tmp.write("below.gif", below.readAll());
    const struct {
        const char* name;
        const char* message;
        // False only means that picture_size is not checked for that file; it does not promise
        // that the size query succeeds.
        bool header_too;  // refused from its header alone
    } cases[] = {
        {"claims.jpg", "Image trop grande", true},
        {"cut.jpg", "Image JPEG incomplète", false},
        {"x.jpg", "c'est un dossier", true},
        {"claims.gif", "Image trop grande", false},
        {"below.gif", "Image trop grande", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(QString::fromUtf8(c.name));
        try {
            // Each refusal must also carry its own message, so a file rejected for a different
            // reason still fails the test.
            load_picture(path);
            ADD_FAILURE() << "loaded";
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        if (c.header_too) {
            EXPECT_THROW(picture_size(path), PlatformError);
        }
    }
}
