/*
 * Drives JpegWriter, JpegBandWriter and JpegReader against each other, in memory and on disk, and
 * checks the pixels, markers and errors that come out. Most tests encode a synthetic picture,
 * decode it through decode_all and compare the result: flat bands allow a tolerance for JPEG loss,
 * while noisy texture must match byte for byte between the two writers. The failure tests feed
 * damaged input or refused output paths and expect a typed error, often with a given message
 * fragment. In the successful writes finish() comes after the last row and before the result is
 * read.
 */
#include "picture/core/jpeg_stream.h"
#include "picture/tests/core/hostile_jpeg.h"
#include "picture/tests/core/jpeg_markers.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};
const Rgb kBands[] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {250, 250, 250}};

// Four vertical bands of plain colour.
std::vector<std::uint8_t> bands(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division picks the band: at width 96, x = 23 gives 92 / 96 = 0 and x = 24
            // gives 1. As x stays below w, the index cannot pass 3.
            const Rgb c = kBands[x * 4 / w];
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    return px;
}

// The rows go in with a single writeRows call, whereas the round-trip test uses writeRow, so both
// entry points are exercised. The bytes count as complete only after finish().
QByteArray encode(int w, int h, int quality, bool grey = false) {
    QByteArray out;
    JpegWriter wr(&out, w, h, quality, grey);
    const auto px = bands(w, h);
    wr.writeRows(px.data(), h);
    wr.finish();
    return out;
}

// Reads in steps of 7 rows, which need not divide the height. With 40 rows the sixth step starts
// at row 35 and asks for 7 where the buffer has room for 5, so this relies on the reader stopping
// at the last row.
std::vector<std::uint8_t> decode_all(JpegReader& r) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(r.width()) * r.height() * 3);
    int y = 0;
    while (y < r.height()) {
        const int got = r.readRows(px.data() + static_cast<std::size_t>(y) * r.width() * 3, 7);
        // A reader that delivers nothing must not loop forever; the row count check below then
        // reports the shortfall.
        if (got == 0) break;
        y += got;
    }
    EXPECT_EQ(y, r.height());
    // After the last row the reader has to answer false, not repeat a row or throw.
    std::vector<std::uint8_t> extra(static_cast<std::size_t>(r.width()) * 3);
    EXPECT_FALSE(r.readRow(extra.data()));
    return px;
}

void expect_band_centres(const std::vector<std::uint8_t>& px, int w, int h, int tolerance) {
    for (int band = 0; band < 4; ++band) {
        // Samples the middle of each band, far from the edges where JPEG blurs colours together.
        // Width 96 gives x = 12, 36, 60 and 84; width 25 gives 3, 9, 15 and 21.
        const int x = (2 * band + 1) * w / 8;
        const std::uint8_t* p = &px[(static_cast<std::size_t>(h / 2) * w + x) * 3];
        EXPECT_NEAR(p[0], kBands[band].r, tolerance) << "band " << band;
        EXPECT_NEAR(p[1], kBands[band].g, tolerance) << "band " << band;
        EXPECT_NEAR(p[2], kBands[band].b, tolerance) << "band " << band;
    }
}

}  // namespace

TEST(JpegStream, RoundTripThroughFileAndMemory) {
    TempFolder tmp;
    const QString path = tmp.file("bands.jpg");
    {
        // The inner scope destroys the writer before a reader opens the same path.
        JpegWriter wr(path, 96, 40, 90);
        const auto px = bands(96, 40);
        for (int y = 0; y < 40; ++y) wr.writeRow(px.data() + y * 96 * 3);
        wr.finish();
    }
    JpegReader from_file(path);
    EXPECT_EQ(from_file.width(), 96);
    EXPECT_EQ(from_file.height(), 40);
    expect_band_centres(decode_all(from_file), 96, 40, 12);

    JpegReader from_memory(tmp.read("bands.jpg"));
    expect_band_centres(decode_all(from_memory), 96, 40, 12);
}

TEST(JpegStream, ScaledDecodingRoundsTheSizeUp) {
    const QByteArray jpeg = encode(200, 100, 90);
    // Only the last case has a fraction to round: 100 / 8 = 12.5 becomes 13 rows. The source size
    // must stay 200 x 100 at every scale.
    const struct {
        int denom, w, h;
    } cases[] = {{1, 200, 100}, {2, 100, 50}, {4, 50, 25}, {8, 25, 13}};
    for (const auto& c : cases) {
        JpegReader r(jpeg, c.denom);
        EXPECT_EQ(r.sourceWidth(), 200);
        EXPECT_EQ(r.sourceHeight(), 100);
        EXPECT_EQ(r.width(), c.w) << "1/" << c.denom;
        EXPECT_EQ(r.height(), c.h) << "1/" << c.denom;
        expect_band_centres(decode_all(r), c.w, c.h, 14);
    }
    // A denominator of 3 is refused with an error, not replaced by a neighbouring scale.
    EXPECT_THROW(JpegReader(jpeg, 3), PlatformError);
}

TEST(JpegStream, WritesBaselineTablesAtTheQualityAndOneComponentForGrey) {
    // DC entry of libjpeg's standard luminance table (16) scaled at the quality, capped at 255.
    const struct {
        int quality;
        bool grey;
        // libjpeg scales by 200 - 2q per cent from quality 50 up and by 5000 / q below. Quality 85
        // gives 30 per cent, so (16 * 30 + 50) / 100 = 5; quality 10 gives 500 per cent, so 80.
        // Quality 1 would reach 800 and is capped, and quality 100 would reach 0 and is raised to
        // 1.
        int dc;
    } cases[] = {{85, false, 5}, {85, true, 5}, {50, false, 16}, {10, false, 80}, {1, true, 255}, {100, false, 1}};
    for (const auto& c : cases) {
        const JpegMarkers m = parse_jpeg_markers(encode(64, 16, c.quality, c.grey));
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << (c.grey ? " grey" : " colour"));
        EXPECT_EQ(m.frame_marker, 0xC0);
        EXPECT_EQ(m.components, c.grey ? 1 : 3);
        EXPECT_EQ(m.width, 64);
        EXPECT_EQ(m.height, 16);
        EXPECT_TRUE(m.ends_with_eoi);
        // Has to be an ASSERT, since the next line indexes the first table. The DC entry comes
        // first in zigzag order, hence values[0].
        ASSERT_EQ(m.quant_tables.size(), c.grey ? 1u : 2u);
        EXPECT_EQ(m.quant_tables[0].values[0], c.dc);
        for (const auto& t : m.quant_tables) {
            EXPECT_EQ(t.precision, 0);
            for (int v : t.values) EXPECT_LE(v, 255);
        }
    }
    // A grey file still reads as RGB, every pixel with equal channels.
    JpegReader r(encode(64, 16, 85, true));
    const auto px = decode_all(r);
    // ASSERT stops at the first unequal pixel, so a wrong decode does not print one failure per
    // pixel.
    for (std::size_t i = 0; i < px.size(); i += 3) {
        ASSERT_EQ(px[i], px[i + 1]);
        ASSERT_EQ(px[i], px[i + 2]);
    }
}

TEST(JpegStream, BrokenInputRaisesPlatformError) {
    const QByteArray good = encode(64, 16, 85);
    // The last case is a frame header whose length field covers only itself. Its explicit size of
    // 6 matters: the embedded zero byte would otherwise end the string after 4 bytes.
    const QByteArray cases[] = {QByteArray(), QByteArray("not a picture at all"), good.left(20),
                                QByteArray("\xFF\xD8\xFF\xC0\x00\x02", 6)};
    for (const QByteArray& bytes : cases) {
        // The error may come from the constructor or from a later row, so both sit inside the try.
        // Reaching the end of the rows without an exception is the failure.
        try {
            JpegReader r(bytes);
            std::vector<std::uint8_t> row(static_cast<std::size_t>(r.width()) * 3 + 3);
            while (r.readRow(row.data())) {
            }
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const PlatformError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    TempFolder tmp;
    EXPECT_THROW(JpegReader(tmp.file("missing.jpg")), FileError);
}

TEST(JpegStream, WriteFailuresAreReported) {
    TempFolder tmp;
    EXPECT_THROW(JpegWriter(tmp.file("no/such/folder/x.jpg"), 8, 8, 85), FileError);

    // Where the device does not exist this part is skipped. The writer's whole life is inside the
    // macro because the failed write may surface at construction, while writing rows or in
    // finish().
    if (QFile::exists("/dev/full")) {
        // The disk-full device accepts the open and refuses every write.
        EXPECT_THROW(
            {
                JpegWriter wr(QStringLiteral("/dev/full"), 64, 16, 85);
                const auto px = bands(64, 16);
                wr.writeRows(px.data(), 16);
                wr.finish();
            },
            FileError);
    }

    // Too few rows is a coding error, not a silent short file.
    QByteArray out;
    // Three of the eight promised rows are written, so finish() has to throw.
    JpegWriter wr(&out, 8, 8, 85);
    const auto px = bands(8, 8);
    wr.writeRows(px.data(), 3);
    EXPECT_THROW(wr.finish(), PlatformError);
    EXPECT_THROW(JpegWriter(&out, 0, 8, 85), PlatformError);
}

// Reads every row; throws what the reader throws.
void read_through(JpegReader& r) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.width()) * 3);
    while (r.readRow(row.data())) {
    }
}

TEST(JpegStream, HostileFilesAreRefusedBeforeTheirPictureIsTaken) {
    // The same picture is the base of every damaged case and is read undamaged at the end, which
    // shows that the refusals come from the damage.
    const QByteArray good = textured_jpeg(64, 48);
    const struct {
        const char* what;
        QByteArray bytes;
        // The fragments tell which check fired. The 30000 x 15000 claim, for instance, must be
        // refused because the data cannot hold that many pixels, not by the message about size
        // that the larger claims get.
        const char* message;  // part of the message
    } cases[] = {
        {"size beyond the limit", claiming_size(good, 65288, 61440), "65288 x 61440 pixels"},
        {"header only, beyond the limit", claiming_size(header_only(good), 65000, 65000), "65000 x 65000 pixels"},
        {"far more than the file codes", claiming_size(good, 30000, 15000), "ne peuvent pas contenir une image de 30000 x 15000"},
        {"cut in its data", cut_jpeg(good, 60), "s'arrêtent avant la fin"},
        {"header only", header_only(good), "s'arrêtent avant la fin"},
        {"cut, then an end marker", cut_jpeg(good, 60) + QByteArray("\xFF\xD9", 2), "incomplète"},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.write("hostile.jpg", c.bytes);
        // Both constructors, from bytes and from a path, must refuse the same content with the
        // same message.
        for (bool from_file : {false, true}) {
            try {
                std::unique_ptr<JpegReader> r = from_file ? std::make_unique<JpegReader>(tmp.file("hostile.jpg"))
                                                          : std::make_unique<JpegReader>(c.bytes);
                // Reading all rows is needed because a file cut in its data can have a valid
                // header and fail only later.
                read_through(*r);
                ADD_FAILURE() << "taken whole";
            } catch (const PlatformError& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            }
        }
    }
    // The good file itself reads through.
    JpegReader r(good);
    EXPECT_NO_THROW(read_through(r));
}

TEST(JpegStream, FolderNamedLikeAPictureIsSaidToBeOne) {
    TempFolder tmp;
    QDir().mkpath(tmp.file("x.jpg"));
    try {
        JpegReader r(tmp.file("x.jpg"));
        ADD_FAILURE() << "a folder was read";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("c'est un dossier")) << e.message().toStdString();
    }
}

// A picture whose every block differs, so that a band coded with the wrong colour
// predictions or joined at the wrong place shows in its pixels.
std::vector<std::uint8_t> textured(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    // A fixed seed makes the same picture on every run; the unsigned multiplication below wraps by
    // definition.
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>((x * 255) / w);
            p[1] = static_cast<std::uint8_t>((y * 255) / h);
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            p[2] = static_cast<std::uint8_t>(seed >> 24);
        }
    return px;
}

// Masking with 0xF8 accepts 0xD0 to 0xD7, the eight restart markers, and rejects 0xD8 and 0xD9.
// Within coded data a literal 0xFF is followed by 0x00, so pixel data does not produce false hits.
int restart_markers(const QByteArray& jpeg) {
    int n = 0;
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (static_cast<unsigned char>(jpeg[i + 1]) & 0xF8) == 0xD0) ++n;
    return n;
}

TEST(JpegBandWriter, DecodesToThePixelsOfOneWriter) {
    struct Case {
        int w, h;
        bool grey;
        int bands;  // 80 rows each at 4000 wide, in colour and in grey
    };
    // Nine bands run the restart numbers past 7; the small ones fit one band.
    const Case cases[] = {{4000, 700, false, 9}, {4000, 700, true, 9}, {4001, 161, false, 3}, {33, 17, false, 1}, {1, 1, true, 1}};
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.grey ? " grey" : " colour"));
        const auto px = textured(c.w, c.h);
        const std::size_t row = static_cast<std::size_t>(c.w) * 3;
        QByteArray one;
        JpegWriter single(&one, c.w, c.h, 86, c.grey);
        single.writeRows(px.data(), c.h);
        single.finish();

        const QString path = tmp.file("bands.jpg");
        // With bands of 80 rows, the twelfth piece of 7 holds rows 77 to 83: three finish the
        // first band and four begin the second.
        JpegBandWriter banded(path, c.w, c.h, 86, c.grey);
        // Uneven pieces, so that bands fill across calls; rows past the end are ignored.
        for (int y = 0; y < c.h; y += 7) banded.writeRows(px.data() + row * static_cast<std::size_t>(y), std::min(7, c.h - y));
        banded.writeRows(px.data(), 1);
        banded.finish();

        // The banded writer is still alive here, so finish() itself must have put the whole file
        // on disk.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray file = f.readAll();
        // One marker stands between neighbouring bands: nine bands give eight, a single band none.
        EXPECT_EQ(restart_markers(file), c.bands - 1);
        JpegReader a(one), b(file);
        ASSERT_EQ(b.width(), c.w);
        ASSERT_EQ(b.height(), c.h);
        // No tolerance applies: both files code the same pixels at quality 86, and splitting into
        // bands must not change a single decoded byte.
        EXPECT_TRUE(decode_all(a) == decode_all(b));
    }
}

TEST(JpegBandWriter, FailuresAreReported) {
    TempFolder tmp;
    EXPECT_THROW(JpegBandWriter(tmp.file("no/such/folder/x.jpg"), 8, 8, 85), FileError);
    EXPECT_THROW(JpegBandWriter(tmp.file("x.jpg"), 0, 8, 85), PlatformError);
    // JPEG stores width and height in 16 bits, so 70000 exceeds the largest possible value, 65535.
    EXPECT_THROW(JpegBandWriter(tmp.file("x.jpg"), 70000, 8, 85), PlatformError);
    const auto px = textured(2000, 400);
    if (QFile::exists("/dev/full")) {
        // Constructed outside the macro, so opening the device must succeed and the error has to
        // come from the rows or from finish().
        JpegBandWriter wr(QStringLiteral("/dev/full"), 2000, 400, 85);
        EXPECT_THROW(
            {
                wr.writeRows(px.data(), 400);
                wr.finish();
            },
            FileError);
    }
    // Too few rows is an error, not a short file taken for a whole one.
    JpegBandWriter wr(tmp.file("short.jpg"), 2000, 400, 85);
    wr.writeRows(px.data(), 399);
    EXPECT_THROW(wr.finish(), PlatformError);
}
