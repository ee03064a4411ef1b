/*
 * Checks the arithmetic of the picture transformations: channel tables, smoothing, rounding of
 * sizes, order of the steps, decoding scale and kind of file. Small grey pictures have results
 * that can be worked out by hand, while large generated ones compare edited_pixels with a plain
 * pass assembled in the test. The tests share two small helpers and no state, so they can run in
 * any order.
 */
#include "tools/core/picture_edit.h"

#include "picture/core/picture_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A grey picture of the given rows of values (all three channels equal).
QImage grey(const std::vector<std::vector<int>>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long.
    QImage img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB888);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int v = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}
std::vector<std::vector<int>> values(const QImage& img, int channel = 0) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(img.height()));
    // The index 3 * x + channel holds for Format_RGB888 alone. Channel 0 is enough for a grey
    // picture, whose channels are equal.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) rows[static_cast<std::size_t>(y)].push_back(img.constScanLine(y)[3 * x + channel]);
    return rows;
}

TEST(PictureEdit, ContrastAndBrightnessTables) {
    // The contrast figures move a value away from 127 by its distance times amount / 255,
    // truncated and kept within 0 to 255. At 100, 200 gains 73 * 100 / 255 = 28 and gives 228,
    // while 255 would reach 305 and stays at 255. At -100, 0 moves towards the middle, to 49.
    const struct {
        const char* what;
        ChannelTable table;
        int in, out;
    } cases[] = {
        {"contrast 100, 255", contrast_table(100), 255, 255},  {"contrast 100, 200", contrast_table(100), 200, 228},
        {"contrast 100, 127", contrast_table(100), 127, 127},  {"contrast 100, 0", contrast_table(100), 0, 0},
        {"contrast -100, 255", contrast_table(-100), 255, 205}, {"contrast -100, 0", contrast_table(-100), 0, 49},
        {"contrast 0, 33", contrast_table(0), 33, 33},
        {"brightness 100, 0", lightness_table(100), 0, 100},   {"brightness 100, 200", lightness_table(100), 200, 221},
        {"brightness -100, 0", lightness_table(-100), 0, 0},   {"brightness -100, 200", lightness_table(-100), 200, 179},
        {"brightness 255, 0", lightness_table(255), 0, 255},   {"brightness 255, 77", lightness_table(255), 77, 255},
        {"brightness -255, 200", lightness_table(-255), 200, 145}, {"brightness -255, 100", lightness_table(-255), 100, 0},
        {"brightness -255, 255", lightness_table(-255), 255, 255},
    };
    // The brightness figures depend on the distance to 255 instead: 200 moves by 55 * 100 / 255 =
    // 21, up to 221 or down to 179. That is why 255 stays put even at -255, while 100 would lose
    // 155 and stops at 0.
    for (const auto& c : cases) EXPECT_EQ(c.table[static_cast<std::size_t>(c.in)], c.out) << c.what;
}

TEST(PictureEdit, SmoothingInPlaceInRasterOrder) {
    // An inner pixel becomes the truncated mean of its four direct neighbours, its own value left
    // out, and the border is kept. The centre 250 thus gives (20 + 40 + 60 + 80) / 4 = 50, and a
    // picture two pixels wide has no inner pixel to change.
    const struct {
        const char* what;
        std::vector<std::vector<int>> in, out;
    } cases[] = {
        // The second inner pixel uses the first one's new value: 50, then (0+0+50+0)/4.
        {"4 x 3", {{0, 0, 0, 0}, {0, 100, 200, 0}, {0, 0, 0, 0}}, {{0, 0, 0, 0}, {0, 50, 12, 0}, {0, 0, 0, 0}}},
        {"3 x 3: only the centre", {{10, 20, 30}, {40, 250, 60}, {70, 80, 90}}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}},
        // The row below sees the row above already smoothed.
        {"3 x 4", {{0, 100, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 100, 0}, {0, 25, 0}, {0, 6, 0}, {0, 0, 0}}},
        {"2 x 5 unchanged", {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
    };
    for (const auto& c : cases) {
        QImage img = grey(c.in);
        anti_alias(img);
        EXPECT_EQ(values(img), c.out) << c.what;
        // The streamed smoothing of the transformation gives the same.
        EditSettings s;
        s.anti_alias = true;
        // Starts from a fresh picture, since anti_alias has already changed img in place.
        EXPECT_EQ(values(edited_pixels(grey(c.in), s)), c.out) << c.what << " (streamed)";
    }
}

TEST(PictureEdit, ShownSizeTruncatesAndMadeSizeRoundsHalfToEven) {
    // 750 at 33 % is 247.5: the shown size drops the half, the made one goes to the even neighbour
    // 248. The tie at 82.5 goes down to 82, which tells this rounding from plain half-up.
    EXPECT_EQ(zoom_preview_size({1000, 750}, 33), QSize(330, 247));
    EXPECT_EQ(zoom_target_size({1000, 750}, 33), QSize(330, 248));
    EXPECT_EQ(zoom_target_size({1000, 250}, 33), QSize(330, 82));  // 82.5
    EXPECT_EQ(zoom_target_size({3, 1}, 50), QSize(2, 0));           // 1.5 and 0.5
    // The size is computed without a limit; refusing it is left to target_size_allowed.
    EXPECT_EQ(zoom_target_size({40000, 20000}, 200), QSize(80000, 40000));
    EXPECT_FALSE(target_size_allowed(zoom_target_size({1000, 750}, 0)));
    // One side beyond the limit is enough for a refusal, and the next line shows that both bounds,
    // 1 and 65500, are themselves allowed.
    EXPECT_FALSE(target_size_allowed({65501, 10}));
    EXPECT_TRUE(target_size_allowed({65500, 1}));
}

// Large pictures are smoothed by column blocks and scaled by bands on several threads: the
// result is the one of the plain in-place pass followed by one scaling pass over all rows.
TEST(PictureEdit, SharedWorkGivesTheResultOfOnePass) {
    // 1000 rows share into bands at every zoom below; 1001 rows at 50 % do not.
    for (const int height : {1000, 1001})
    for (const int zoom : {50, 33, 37, 100, 150}) {
        QImage origin(1100, height, QImage::Format_RGB888);
        // The fixed seed gives the same pixels on each run, so a failure can be repeated. The
        // unsigned product wraps by definition, and the top byte is taken because the low bits of
        // such a generator have short periods.
        std::uint32_t seed = 7;
        for (int y = 0; y < origin.height(); ++y) {
            std::uint8_t* row = origin.scanLine(y);
            for (int i = 0; i < 3 * origin.width(); ++i)
                row[i] = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        }
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(testing::Message() << height << " rows, " << zoom << "% smooth " << smooth);
            EditSettings s;
            s.zoom = zoom;
            s.anti_alias = smooth;
            s.contrast = true;
            s.contrast_amount = 30;
            // A copy, because anti_alias works in place and origin serves the other settings too.
            QImage expected = origin.copy();
            if (smooth) anti_alias(expected);
            const QSize t = zoom_target_size(origin.size(), zoom);
            QImage scaled(t, QImage::Format_RGB888);
            // Counts the target rows: the scaler hands them over one at a time, from top to
            // bottom, and each goes to the next line of scaled.
            int row = 0;
            RowScaler scaler(origin.width(), origin.height(), t.width(), t.height(), [&](const std::uint8_t* rgb) {
                std::memcpy(scaled.scanLine(row++), rgb, static_cast<std::size_t>(3 * t.width()));
            });
            for (int y = 0; y < origin.height(); ++y) scaler.push(expected.constScanLine(y));
            // The order belongs to the expectation: smoothing on the source rows, then scaling,
            // then the contrast table on the scaled pixels.
            apply_table(scaled, contrast_table(30));
            EXPECT_TRUE(edited_pixels(origin, s) == scaled);
            // The encoding that follows the rows as they are made writes what one encoding would.
            if (zoom == 50 && smooth) {
                // Compares bytes, not just pixels. It runs once for each height, so it meets both
                // rows that share into bands and rows that do not.
                EXPECT_EQ(transform_picture(origin, EditKind::Jpeg, s).encoded, encode_jpeg(scaled, s.quality));
            }
        }
    }
}

TEST(PictureEdit, ContrastComesBeforeBrightness) {
    EditSettings s;
    s.contrast = true;
    s.contrast_amount = 100;
    s.lightness = true;
    s.lightness_amount = 100;
    // Contrast first: 200 -> 228 -> 228 + 27*100/255 = 238. The other order would give 221 -> 255.
    EXPECT_EQ(values(edited_pixels(grey({{200, 0}}), s)), (std::vector<std::vector<int>>{{238, 100}}));
    // The amount of 100 stays set, but without its flag it must do nothing: brightness alone takes
    // 200 to 221.
    s.contrast = false;
    EXPECT_EQ(values(edited_pixels(grey({{200, 0}}), s)), (std::vector<std::vector<int>>{{221, 100}}));
}

TEST(PictureEdit, TransformationsStartFromTheOriginAndRepeatExactly) {
    QImage origin(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) origin.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    // copy() makes separate pixels at once, where a plain assignment would share origin's buffer.
    const QImage kept = origin.copy();
    EditSettings s;
    s.anti_alias = true;
    s.zoom = 50;
    s.contrast = true;
    s.contrast_amount = 20;
    s.lightness = true;
    s.lightness_amount = 10;
    s.quality = 85;
    const Picture a = transform_picture(origin, EditKind::Jpeg, s);
    const Picture b = transform_picture(origin, EditKind::Jpeg, s);
    EXPECT_EQ(origin, kept);
    EXPECT_EQ(a.encoded, b.encoded);
    EXPECT_EQ(a.image.size(), QSize(32, 24));
    EXPECT_EQ(a.kind, PictureKind::Jpeg);
    // The returned image is what its own encoded bytes decode to, JPEG loss included, so a preview
    // of it matches the saved file.
    EXPECT_EQ(a.image, decode_picture(a.encoded).image);

    s.zoom = 150;
    const Picture g = transform_picture(origin, EditKind::Gif, s);
    EXPECT_EQ(g.kind, PictureKind::Gif);
    // 64 x 48 at 150 %.
    EXPECT_EQ(g.image.size(), QSize(96, 72));
}

TEST(PictureEdit, CoveringScaleIsTheSmallestDecodeAtLeastTheTarget) {
    const struct {
        QSize source, target;
        // The divisor of a reduced JPEG decode: the largest of 1, 2, 4 and 8 whose result still
        // covers the target both ways. Half of 16000 covers 8000 but not 8001, which falls back to
        // 1. For 1000 x 4000 to 250 x 2000 the width would allow 4, but the height allows 2.
        int scale;
    } cases[] = {
        {{16000, 8000}, {8000, 4000}, 2}, {{16000, 8000}, {8001, 4000}, 1}, {{16000, 8000}, {2000, 1000}, 8},
        {{16000, 8000}, {2001, 1000}, 4}, {{16000, 8000}, {16000, 8000}, 1}, {{16000, 8000}, {32000, 16000}, 1},
        // libjpeg rounds a scaled size up: 1001 / 8 gives 126.
        {{1001, 803}, {126, 101}, 8}, {{1001, 803}, {127, 101}, 4},
        // Both ways: a wide target on a tall picture.
        {{1000, 4000}, {250, 2000}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(covering_scale(c.source, c.target), c.scale) << c.source.width() << " x " << c.source.height() << " -> "
                                                               << c.target.width() << " x " << c.target.height();
}

// A shrinking without smoothing decodes the opened JPEG again at the covering scale: the
// size asked for, close to the resizing of the whole picture; with smoothing, or enlarging,
// the bytes change nothing.
TEST(PictureEdit, AShrinkingWithoutSmoothingDecodesTheJpegAtItsScale) {
    // Like a photograph: smooth colours, a texture and a little noise.
    QImage drawn(1003, 757, QImage::Format_RGB888);
    std::uint32_t seed = 11;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top three bits give a noise of -4 to 3, added to a wave of at most 40 either
            // way.
            const double n = static_cast<int>(seed >> 29) - 4 + 40 * std::sin(x / 15.0) * std::cos(y / 19.0);
            const auto v = [&](double base) { return static_cast<int>(std::clamp(base + n, 0.0, 255.0)); };
            drawn.setPixel(x, y, qRgb(v(60 + x * 0.15), v(200 - y * 0.2), v(128)));
        }
    const QByteArray jpeg = encode_jpeg(drawn, 90);
    // The reference pixels come from the JPEG and not from drawn; otherwise the loss of the
    // encoding would count as a difference between the two ways.
    const QImage origin = decode_picture(jpeg).image;
    const auto psnr = [](const QImage& a, const QImage& b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int i = 0; i < 3 * a.width(); ++i) {
                const double d = double(a.constScanLine(y)[i]) - double(b.constScanLine(y)[i]);
                sum += d * d;
            }
        // Peak signal-to-noise ratio in decibels over all 3 * width * height samples. The floor of
        // 1e-9 avoids a division by zero when the pictures are identical.
        return 10 * std::log10(255.0 * 255.0 * 3 * a.width() * a.height() / std::max(sum, 1e-9));
    };
    // The shrinking zooms reach different scales: at 33 % the target 331 x 250 needs the half-size
    // decode, while at 12 % the target 120 x 91 is covered by an eighth, 126 x 95.
    for (const int zoom : {50, 33, 12, 100, 150})
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(testing::Message() << zoom << "% smooth " << smooth);
            EditSettings s;
            s.zoom = zoom;
            s.anti_alias = smooth;
            s.lightness = true;
            s.lightness_amount = 10;
            const QImage whole = edited_pixels(origin, s);
            const QImage scaled = edited_pixels(origin, s, jpeg);
            // Fatal on purpose, because psnr reads the second picture with the first one's
            // dimensions.
            ASSERT_EQ(scaled.size(), whole.size());
            if (smooth || zoom >= 100) {
                EXPECT_TRUE(scaled == whole);
            } else {
                EXPECT_FALSE(scaled == whole);  // decoded at the scale indeed
                // 33 dB corresponds to a root mean square difference of about 5.7 levels out of
                // 255.
                EXPECT_GT(psnr(scaled, whole), 33.0);
            }
        }
}

TEST(PictureEdit, KindFromAnywhereInThePath) {
    // The extension is found in either case and anywhere in the path, so a folder named x.gif
    // decides for a .png file. The dot is required: a bare "jpg" is Other.
    const struct {
        const char* path;
        EditKind kind;
    } cases[] = {
        {"a.JPG", EditKind::Jpeg},       {"b.jpeg", EditKind::Jpeg},       {"c.Gif", EditKind::Gif},
        {"/x.gif/a.png", EditKind::Gif}, {"/x.jpg/a.gif", EditKind::Jpeg}, {"a.bmp", EditKind::Other},
        {"jpg", EditKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(edit_kind(QString::fromLatin1(c.path)), c.kind) << c.path;
}

}  // namespace
