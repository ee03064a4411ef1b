/*
 * Checks resampling from the arithmetic up to whole files. The rounding rules come first, then
 * redimensionne_image and resample_to_view on real JPEG and GIF files, and then RowScaler, the
 * streaming filter that takes source rows in order and hands finished rows to a callback. The last
 * test joins the two levels by comparing a file resampled through a reduced decode with the filter
 * run on the full picture. Expected failures mostly come back as a result with a message, but some
 * inputs throw.
 */
#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"
#include "picture/core/work_pool.h"
#include "picture/tests/core/band_pictures.h"
#include "picture/tests/core/hostile_jpeg.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

TEST(Resample, PercentagesAndSizesRoundHalfToEven) {
    const struct {
        int view, picture, percentage;
    } views[] = {
        {1274, 10000, 13},  // 12.74
        {1274, 600, 212},   // narrower than the view: enlarged
        {125, 1000, 12},    // 12.5
        {135, 1000, 14},    // 13.5
        {10, 4000, 1},      // 0.25 rounds to 0: one per cent instead
        {1274, 1274, 100},
    };
    // The percentage is the view width over the picture width, as a whole number: 1274 / 600 =
    // 212.3 gives 212.
    for (const auto& v : views) EXPECT_EQ(view_percentage(v.view, v.picture), v.percentage) << v.view << "/" << v.picture;

    const struct {
        // Ties go to the even number: 1301 at 50 is 650.5 and gives 650, while 1303 gives 651.5
        // and so 652. A size never falls to 0: 40 at 1 per cent is 0.4 and becomes 1. As
        // percentages are whole, 600 at 212 yields 1272, not the 1274 of the view.
        int size, percentage, result;
    } sizes[] = {{10000, 13, 1300}, {600, 212, 1272}, {1301, 50, 650}, {1303, 50, 652},
                 {650, 13, 84},     {40, 1, 1},       {16000, 8, 1280}, {3, 100, 3}};
    for (const auto& s : sizes) EXPECT_EQ(resampled_size(s.size, s.percentage), s.result) << s.size << " at " << s.percentage;
}

TEST(Resample, ScalesJpegAndGifInTheirOwnKind) {
    TempFolder tmp;
    // The mixed-case suffixes also check that the source kind is found whatever the case.
    tmp.write("wide.JPEG", encode_jpeg(band_picture(10000, 100), 90));
    tmp.write("small.Gif", encode_gif(band_picture(300, 40)));
    const struct {
        const char* source;
        int percentage;
        int w, h;
        PictureKind kind;
    } cases[] = {
        {"wide.JPEG", 13, 1300, 13, PictureKind::Jpeg},  // decoded at 1/4 scale, then filtered
        {"wide.JPEG", 1, 100, 1, PictureKind::Jpeg},
        {"small.Gif", 250, 750, 100, PictureKind::Gif},  // enlarged
        {"small.Gif", 40, 120, 16, PictureKind::Gif},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " at " << c.percentage);
        const QString out = tmp.file("out.jpg");  // a GIF stays a GIF under this name
        const ResampleResult r = redimensionne_image(tmp.file(QString::fromUtf8(c.source)), out, c.percentage, 85);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
        const Picture p = load_picture(out);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.image.size(), QSize(c.w, c.h));
        // Skips the result that is only one row high. GIF bands must keep their exact colours,
        // while JPEG bands may drift by 14.
        if (c.h > 4) expect_bands(p.image, 4, c.kind == PictureKind::Gif ? 0 : 14);
    }
}

TEST(Resample, FailuresTellTheUserAndWriteNothing) {
    TempFolder tmp;
    tmp.write("pano.bmp", "BM");
    tmp.write("broken.jpg", "\xFF\xD8\xFF\xE0 not really");
    tmp.write("good.jpg", encode_jpeg(band_picture(64, 32), 85));
    tmp.write("cut.jpg", cut_jpeg(textured_jpeg(64, 48), 60));
    tmp.write("claims.jpg", claiming_size(textured_jpeg(64, 48), 65288, 61440));
    const struct {
        // Each case has its own destination, so a file left by one cannot disturb the existence
        // check of another.
        QString source, destination;
        const char* message;  // nullptr: fails without a message
    } cases[] = {
        {tmp.file("pano.bmp"), tmp.file("o1.jpg"), kMessageTypeNonGere},
        {tmp.file("x.jpg.d/pano.bmp"), tmp.file("o2.jpg"), kMessageTypeNonGere},
        {QString(), tmp.file("o3.jpg"), kMessageTypeNonGere},
        {tmp.file("missing.jpg"), tmp.file("o4.jpg"), nullptr},
        {tmp.file("broken.jpg"), tmp.file("o5.jpg"), kMessageErreurChargement},
        {tmp.file("cut.jpg"), tmp.file("o8.jpg"), kMessageErreurChargement},
        {tmp.file("claims.jpg"), tmp.file("o9.jpg"), kMessageErreurChargement},
        {tmp.file("good.jpg"), tmp.file("no/folder/o6.jpg"), kMessageErreurSauvegarde},
    };
    for (const auto& c : cases) {
        const ResampleResult r = redimensionne_image(c.source, c.destination, 50, 85);
        EXPECT_FALSE(r.ok) << c.source.toStdString();
        // A missing source fails with an empty message; Qt treats a null and an empty QString as
        // equal here.
        EXPECT_EQ(r.message, c.message ? QString::fromUtf8(c.message) : QString()) << c.source.toStdString();
        EXPECT_FALSE(QFile::exists(c.destination));
    }
    tmp.write("broken.gif", "GIF89a broken");
    // Unlike the broken JPEG above, which is reported in the result, a broken GIF throws, so
    // callers have to handle both ways.
    EXPECT_THROW(redimensionne_image(tmp.file("broken.gif"), tmp.file("o7.gif"), 50, 85), PlatformError);
}

TEST(Resample, ToTheViewWidthAtQuality85) {
    TempFolder tmp;
    tmp.write("pano.jpg", encode_jpeg(band_picture(10000, 200), 90));
    // 1274 / 10000 rounds to 13 per cent, which makes the output 1300 x 26: slightly wider than
    // the view, not fitted to it.
    const ViewResample v = resample_to_view(tmp.file("pano.jpg"), 1274, tmp.file("temp.jpg"));
    EXPECT_EQ(v.source_width, 10000);
    EXPECT_EQ(v.percentage, 13);
    ASSERT_TRUE(v.result.ok);
    EXPECT_EQ(picture_size(tmp.file("temp.jpg")), QSize(1300, 26));
    tmp.write("notes.jpg", "plain text");
    EXPECT_THROW(resample_to_view(tmp.file("notes.jpg"), 1274, tmp.file("t2.jpg")), PlatformError);
}

TEST(RowScaler, DetailTooFineForTheTargetBecomesEvenGreyNotMoire) {
    // Alternate black and white columns, shrunk by 3.9: a box of 3 or 4 columns leaves
    // stripes of 85, 128 and 170; a proper low-pass filter leaves an even grey.
    const int src_w = 300, src_h = 12, dst_w = 77, dst_h = 3;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(src_w) * 3);
    for (int x = 0; x < src_w; ++x) std::fill_n(&row[static_cast<std::size_t>(x) * 3], 3, x % 2 ? 255 : 0);
    std::vector<std::vector<std::uint8_t>> out;
    // Each finished row is copied inside the callback, so the test does not depend on how long the
    // pointer stays valid.
    RowScaler scaler(src_w, src_h, dst_w, dst_h, [&](const std::uint8_t* rgb) { out.emplace_back(rgb, rgb + dst_w * 3); });
    for (int y = 0; y < src_h; ++y) scaler.push(row.data());
    ASSERT_EQ(out.size(), 3u);
    // Three columns at each side are left out, where the filter runs over the picture's edge. The
    // expected 128 is the mean of 0 and 255, rounded up.
    for (const auto& r : out)
        for (int x = 3; x < dst_w - 3; ++x) EXPECT_NEAR(r[static_cast<std::size_t>(x) * 3], 128, 8) << "column " << x;
}

TEST(RowScaler, RowsPushedInBatchesOnAPoolEqualRowsPushedOneByOne) {
    // Batches shorter and longer than the filter's span, a shrink whose span spans many
    // batches, an enlargement, and a source shorter than the span.
    struct Case {
        int src_w, src_h, dst_w, dst_h, batch;
    };
    const Case cases[] = {{301, 257, 150, 128, 16}, {301, 257, 150, 128, 300}, {640, 480, 13, 9, 7},
                          {97, 61, 200, 130, 5},    {50, 4, 20, 2, 3}};
    WorkPool pool(3);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(c.src_w) * c.src_h * 3);
        std::uint32_t seed = 12345;
        for (auto& v : picture) v = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        const std::size_t stride = static_cast<std::size_t>(c.src_w) * 3;
        // Runs the same picture through either path. The batch size given to the constructor is
        // also the most rows any push_rows call passes; 257 rows in batches of 16 end with a batch
        // of one.
        const auto scale = [&](bool batched) {
            std::vector<std::uint8_t> out;
            RowScaler scaler(
                c.src_w, c.src_h, c.dst_w, c.dst_h,
                [&](const std::uint8_t* rgb) { out.insert(out.end(), rgb, rgb + c.dst_w * 3); }, batched ? c.batch : 1);
            for (int y = 0; y < c.src_h; y += batched ? c.batch : 1) {
                if (batched)
                    scaler.push_rows(picture.data() + stride * y, stride, std::min(c.batch, c.src_h - y), &pool);
                else
                    scaler.push(picture.data() + stride * y);
            }
            // No closing call is made, so the last push must already have delivered every
            // remaining row.
            return out;
        };
        const std::vector<std::uint8_t> one = scale(false);
        // Checked on its own, because two outputs that were equally short would still compare
        // equal below.
        EXPECT_EQ(one.size(), static_cast<std::size_t>(c.dst_w) * c.dst_h * 3) << c.src_w << " x " << c.src_h;
        // Batching and the pool may change the speed but not one byte of the result.
        EXPECT_EQ(scale(true), one) << c.src_w << " x " << c.src_h << " in batches of " << c.batch;
    }
}

TEST(Resample, ShrinkingOnLoadLeavesTheFilterAFactorOfTwo) {
    // Detail near what the target holds: a decode that just covers the target (1/8 here)
    // loses it, one twice as large (1/4) keeps the result close to the filter applied to
    // the full picture.
    TempFolder tmp;
    // The target is 12 per cent of the source. A 1/8 decode gives 400 x 200, barely above 384 x
    // 192, while 1/4 gives 800 x 400 and leaves the filter real work.
    const int w = 3200, h = 1600, tw = 384, th = 192;
    QImage src(w, h, QImage::Format_RGB888);
    std::uint32_t seed = 1;
    for (int y = 0; y < h; ++y) {
        uchar* p = src.scanLine(y);
        for (int x = 0; x < 3 * w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int wave = static_cast<int>(60 * std::sin(x * 0.31 / 3 + y * 0.17) + 60 * std::sin(y * 0.23 - x * 0.05));
            // The noise term runs from -16 to 15 and the waves reach 120 either way, so the sum
            // can span -8 to 263 and has to be clamped.
            p[x] = static_cast<uchar>(std::clamp(128 + wave + static_cast<int>(seed >> 27) - 16, 0, 255));
        }
    }
    const QString in = tmp.file("p.jpg"), out = tmp.file("o.jpg");
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encode_jpeg(src, 95));
    // Closing flushes the buffered bytes before the resampler opens the file by name.
    f.close();
    // Quality 100 keeps the loss from coding the output small, so the comparison mainly measures
    // the reduced decode.
    ASSERT_TRUE(redimensionne_image(in, out, 12, 100).ok);
    const QImage got = load_picture(out).image;
    ASSERT_EQ(got.size(), QSize(tw, th));

    // The reference starts from the same JPEG file, so the loss of the first encoding is in both
    // pictures and cancels out of the question.
    const QImage full = load_picture(in).image;
    QImage want(tw, th, QImage::Format_RGB888);
    int row = 0;
    RowScaler scaler(w, h, tw, th, [&](const std::uint8_t* rgb) { std::memcpy(want.scanLine(row++), rgb, 3 * tw); });
    for (int y = 0; y < h; ++y) scaler.push(full.constScanLine(y));
    double sum = 0;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < 3 * tw; ++x) {
            const double d = double(got.constScanLine(y)[x]) - double(want.constScanLine(y)[x]);
            sum += d * d;
        }
    // The sum is divided by the number of samples, three per pixel, to get the mean squared error.
    // The 32 dB limit corresponds to about 41, or some 6 levels of typical error; identical
    // pictures would give infinity and pass.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (sum / (3.0 * tw * th)));
    EXPECT_GT(psnr, 32.0) << psnr;  // 34.8 dB; 25.7 decoded at 1/8
}
