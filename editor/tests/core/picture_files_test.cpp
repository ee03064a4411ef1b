/*
 * Checks the picture files the editor writes to disk: the numbered vertical strips, the working
 * copy and the reduced test copy. The tests work in a temporary folder and read the results back
 * from it, since the strip count has to be recovered from the files themselves. Strips of an
 * earlier cut stay beside the new ones, so later steps in a test depend on the cuts made before
 * them.
 */
#include "editor/core/picture_files.h"
#include "picture/tests/core/band_pictures.h"
#include "picture/tests/core/jpeg_markers.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Strips, CutFromBandsKeepTheirColumnsAndDropTheRemainder) {
    TempFolder tmp;
    // 1303 columns of five bands of 260 (the last band 263 wide); strips of 260.
    const QImage picture = band_picture(1303, 40, 5);
    cut_strips(picture, tmp.path(), "pano.jpg", 5);
    for (int k = 1; k <= 5; ++k) {
        const QByteArray bytes = tmp.read(QString::number(k) + "pano.jpg");
        const JpegMarkers m = parse_jpeg_markers(bytes);
        // 0xC0 marks a baseline frame in the JPEG standard; a progressive one would have 0xC2.
        EXPECT_EQ(m.frame_marker, 0xC0);
        EXPECT_EQ(m.components, 3);
        const QImage strip = decode_jpeg(bytes);
        ASSERT_EQ(strip.size(), QSize(260, 40));
        // Each strip is exactly one band: its edges too.
        for (int x : {2, 130, 257}) expect_colour_near(strip, x, 20, band_colours()[k - 1], 12);
    }
    // The three columns left over, 1300 to 1302, must not become a sixth strip.
    EXPECT_FALSE(QFile::exists(tmp.file("6pano.jpg")));

    // Three strips of a picture with the same name: 260-column bands cut at 434.
    cut_strips(picture, tmp.path(), "pano.jpg", 3);
    const QImage first = decode_jpeg(tmp.read("1pano.jpg"));
    EXPECT_EQ(first.width(), 434);
    // Column 430 lies in the second band, which covers 260 to 519, hence index 1.
    expect_colour_near(first, 430, 20, band_colours()[1], 12);
    EXPECT_TRUE(QFile::exists(tmp.file("5pano.jpg")));  // earlier strips stay

    // Four columns cut in five would give strips 0 wide, so the cut is refused.
    EXPECT_THROW(cut_strips(band_picture(4, 4, 1), tmp.path(), "x.jpg", 5), PlatformError);
    EXPECT_THROW(cut_strips(picture, tmp.file("missing"), "x.jpg", 2), FileError);
}

// The count comes back from the strips of the last cut: earlier strips of another count
// have another width, and a missing strip leaves no count.
TEST(Strips, CountReadBackFromTheStripsOnDisk) {
    TempFolder tmp;
    const QImage picture = band_picture(1303, 40, 5);
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1303), std::nullopt);
    cut_strips(picture, tmp.path(), "pano.jpg", 5);
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1303), 5);
    cut_strips(picture, tmp.path(), "pano.jpg", 3);  // strips 4 and 5 of 260 columns stay
    // 1303 / 3 = 434 is the width of strips 1 to 3, while the old strips 4 and 5 are 260 wide and
    // must not be counted.
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1303), 3);
    cut_strips(picture, tmp.path(), "pano.jpg", 1);
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1303), 1);
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1000), std::nullopt);  // another picture
    cut_strips(picture, tmp.path(), "pano.jpg", 10);
    // Ten strips replace all the earlier files, so the one removed leaves a real gap; the width of
    // the first strip is not enough to give a count.
    QFile::remove(tmp.file("2pano.jpg"));
    EXPECT_EQ(strip_count_on_disk(tmp.path(), "pano.jpg", 1303), std::nullopt);
}

TEST(WorkingCopy, NeverOverwritesTheChosenFile) {
    TempFolder tmp;
    QDir().mkpath(tmp.file("work/panorama"));
    const QByteArray original = encode_jpeg(band_picture(800, 80), 95);
    tmp.write("work/panorama/pano.jpg", original);
    tmp.write("pictures/lac.jpg", original);
    const Picture prepared = make_picture(band_picture(200, 20), PictureKind::Jpeg, 85);

    const QString copy = working_copy_path(tmp.file("work"), "pano.jpg");
    EXPECT_FALSE(write_working_copy(prepared, tmp.file("work/panorama/pano.jpg"), copy));
    // The same file spelled through "..": comparing the two paths as plain text would miss it and
    // overwrite the source.
    EXPECT_FALSE(write_working_copy(prepared, tmp.file("work/panorama/../panorama/pano.jpg"), copy));
    EXPECT_EQ(tmp.read("work/panorama/pano.jpg"), original);

    const QString lac = working_copy_path(tmp.file("work"), "lac.jpg");
    EXPECT_TRUE(write_working_copy(prepared, tmp.file("pictures/lac.jpg"), lac));
    // The copy holds the encoded bytes as they are, with no second JPEG compression.
    EXPECT_EQ(tmp.read("work/panorama/lac.jpg"), prepared.encoded);
    EXPECT_EQ(tmp.read("pictures/lac.jpg"), original);
}

TEST(WorkingCopy, TestCopyAtFortyPerCent) {
    TempFolder tmp;
    tmp.write("pictures/lac.jpg", encode_jpeg(band_picture(800, 80), 95));
    tmp.write("pictures/plan.gif", encode_gif(band_picture(100, 20)));
    ASSERT_TRUE(write_test_copy(tmp.file("pictures/lac.jpg"), tmp.path() + "/").ok);
    EXPECT_EQ(picture_size(test_copy_path(tmp.path() + "/")), QSize(320, 32));
    // The path of the test copy depends on the folder alone, so the GIF takes the place of the
    // JPEG and its kind must be recognised under the same name.
    ASSERT_TRUE(write_test_copy(tmp.file("pictures/plan.gif"), tmp.path() + "/").ok);
    EXPECT_EQ(load_picture(test_copy_path(tmp.path() + "/")).kind, PictureKind::Gif);
}
