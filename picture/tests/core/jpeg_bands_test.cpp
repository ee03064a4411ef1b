#include "picture/core/jpeg_bands.h"
#include "picture/core/jpeg_stream.h"
#include "picture/core/work_pool.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

struct Kind {
    int components;
    int h, v;  // the first component's sampling, the others 1 x 1
    int restart = 0;
    bool progressive = false;
    bool optimized = false;  // Huffman tables made for the picture
    int quality = 90;
};

// A picture with detail everywhere and large colour swings (long Huffman codes and large
// DC differences), written by libjpeg with the given layout.
void write_jpeg(const QString& path, int w, int h, const Kind& k) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1103515245u + 12345u;
                const int base = ((x / 37 + y / 23 + c * 3) % 5) * 60;
                px[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<std::uint8_t>(std::min(255, base + int(seed >> 28)));
            }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_TRUE(f);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (k.components == 1) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    jpeg_set_quality(&cinfo, k.quality, TRUE);
    cinfo.comp_info[0].h_samp_factor = k.h;
    cinfo.comp_info[0].v_samp_factor = k.v;
    cinfo.restart_interval = static_cast<unsigned>(k.restart);
    cinfo.optimize_coding = k.optimized ? TRUE : FALSE;
    if (k.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &px[static_cast<std::size_t>(cinfo.next_scanline) * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

// The rows row by row, or all at once into rows of a wider stride (then cut back).
std::vector<std::uint8_t> decode(const QString& path, int scale, bool smooth, bool bands, bool* banded, bool all = false) {
    set_band_decoding_threshold(bands ? 0 : std::int64_t{1} << 62);
    JpegReader r(path, scale, smooth);
    r.useBands();
    const std::size_t row = static_cast<std::size_t>(r.width()) * 3, stride = row + 5;
    std::vector<std::uint8_t> out(row * r.height());
    if (all) {
        std::vector<std::uint8_t> wide(stride * r.height());
        EXPECT_EQ(r.readAll(wide.data(), stride), r.height());
        for (int y = 0; y < r.height(); ++y) std::copy_n(&wide[stride * y], row, &out[row * y]);
    } else {
        int got = 0;
        while (got < r.height()) {
            const int n = r.readRows(out.data() + row * got, 7);
            if (n <= 0) break;
            got += n;
        }
        EXPECT_EQ(got, r.height());
    }
    *banded = r.decodesInBands();
    return out;
}

// libjpeg's own decode at 1/8, and what the bands need to know of its choices to read the
// picture at that scale themselves.
struct LibjpegEighth {
    std::vector<std::uint8_t> rgb;
    std::size_t row = 0;
    JpegBands::Eighth choices;
};

LibjpegEighth libjpeg_eighth(const QString& path) {
    LibjpegEighth out;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    EXPECT_TRUE(f);
    if (!f) return out;
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    using Colour = JpegBands::Eighth::Colour;
    out.choices.colour = cinfo.num_components == 1 ? Colour::Grey : Colour::YCbCr;
    for (int c = 0; c < cinfo.num_components; ++c) {
        out.choices.scaled[c] = cinfo.comp_info[c].DCT_scaled_size;
        for (int k = 0; k < 64; ++k)
            out.choices.quant[c][k] = static_cast<std::int16_t>(cinfo.comp_info[c].quant_table->quantval[k]);
    }
    out.row = static_cast<std::size_t>(cinfo.output_width) * 3;
    out.rgb.resize(out.row * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = &out.rgb[out.row * cinfo.output_scanline];
        jpeg_read_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return out;
}

class JpegBandsTest : public ::testing::Test {
protected:
    void TearDown() override { set_band_decoding_threshold(std::int64_t{4} << 20); }
    TempFolder work;
};

TEST_F(JpegBandsTest, BandsGiveTheBytesOfOneDecode) {
    // Every layout, sizes that end in part of an MCU, every scale, smooth colour or not.
    const struct {
        Kind kind;
        int w, h;
    } cases[] = {
        {{3, 2, 2}, 997, 613}, {{3, 2, 1}, 640, 515}, {{3, 1, 1}, 333, 450}, {{3, 1, 2}, 400, 390},
        {{1, 1, 1}, 701, 377}, {{3, 2, 2, 0, false, true}, 800, 600}, {{3, 2, 2}, 40, 1700},
        // Restart markers: an interval a row, several a row, rows a few intervals long,
        // intervals that start a row only every few rows, one MCU each.
        {{3, 2, 2, 63}, 997, 613}, {{3, 2, 2, 21, false, true}, 997, 613}, {{3, 2, 1, 48}, 640, 515},
        {{1, 1, 1, 7}, 701, 377}, {{3, 1, 2, 50}, 400, 390}, {{3, 2, 2, 1}, 333, 450},
    };
    for (const auto& c : cases) {
        const QString path = work.file("p.jpg");
        write_jpeg(path, c.w, c.h, c.kind);
        for (int scale : {1, 2, 8})
            for (bool smooth : {true, false}) {
                bool banded = false, one = false;
                const auto whole = decode(path, scale, smooth, false, &one);
                const auto parts = decode(path, scale, smooth, true, &banded);
                ASSERT_FALSE(one);
                const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h) + ", " +
                                         std::to_string(c.kind.components) + " components " + std::to_string(c.kind.h) +
                                         "x" + std::to_string(c.kind.v) + ", 1/" + std::to_string(scale) +
                                         (smooth ? " smooth" : "");
                EXPECT_TRUE(banded) << what;
                EXPECT_TRUE(parts == whole) << what;
                EXPECT_TRUE(decode(path, scale, smooth, true, &banded, true) == whole) << what << ", all at once";
                EXPECT_TRUE(banded) << what;
            }
    }
}

TEST_F(JpegBandsTest, AtAnEighthTheBandsReadTheScanThemselves) {
    // Grey, full and 2 x 2 subsampled colour, with restart markers or not, sizes that end in
    // part of an MCU; bands of one row (one reading) and of several (two side by side).
    const struct {
        Kind kind;
        int w, h;
    } cases[] = {
        {{3, 2, 2}, 997, 613}, {{3, 1, 1}, 333, 450}, {{1, 1, 1}, 701, 377}, {{3, 2, 2, 0, false, true}, 40, 1700},
        {{3, 2, 2, 63}, 997, 613}, {{3, 1, 1, 7}, 333, 450}, {{1, 1, 1, 88}, 701, 377},
    };
    WorkPool pool(3);
    for (const auto& c : cases) {
        const QString path = work.file("p.jpg");
        write_jpeg(path, c.w, c.h, c.kind);
        const LibjpegEighth lib = libjpeg_eighth(path);
        for (int rows : {1, 2, 5}) {
            const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h) + ", " +
                                     std::to_string(c.kind.components) + " components " + std::to_string(c.kind.h) +
                                     "x" + std::to_string(c.kind.v) + ", restart " + std::to_string(c.kind.restart) +
                                     ", bands of " + std::to_string(rows);
            const auto bands = JpegBands::plan(path, rows, pool);
            ASSERT_TRUE(bands) << what;
            ASSERT_TRUE(bands->read_eighth(lib.choices)) << what;
            std::vector<std::uint8_t> got(lib.rgb.size(), 0);
            const int per_row = bands->mcu_height() / 8;
            for (int b = 0; b < bands->band_count(); ++b)
                bands->eighth_band(b, got.data() + lib.row * static_cast<std::size_t>(bands->first_row(b) * per_row), lib.row);
            EXPECT_TRUE(got == lib.rgb) << what;
        }
    }
    // Colour subsampled 2 x 1 is left to libjpeg.
    const QString path = work.file("p.jpg");
    write_jpeg(path, 640, 515, Kind{3, 2, 1});
    const auto bands = JpegBands::plan(path, 4, pool);
    ASSERT_TRUE(bands);
    EXPECT_FALSE(bands->read_eighth(libjpeg_eighth(path).choices));
}

// The picture at `from` again at `to`, coefficient 1 of one colour block in the middle set
// to `value` (the coefficients copied, not decoded and coded again).
void set_colour_coefficient(const QString& from, const QString& to, int value) {
    jpeg_decompress_struct src;
    jpeg_error_mgr e1, e2;
    src.err = jpeg_std_error(&e1);
    jpeg_create_decompress(&src);
    FILE* in = std::fopen(QFile::encodeName(from).constData(), "rb");
    ASSERT_TRUE(in);
    jpeg_stdio_src(&src, in);
    jpeg_read_header(&src, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&src);
    const jpeg_component_info& cb = src.comp_info[1];
    JBLOCKARRAY rows = src.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&src), coefficients[1],
                                                   cb.height_in_blocks / 2, 1, TRUE);
    rows[0][cb.width_in_blocks / 2][1] = static_cast<JCOEF>(value);
    jpeg_compress_struct dst;
    dst.err = jpeg_std_error(&e2);
    jpeg_create_compress(&dst);
    FILE* out = std::fopen(QFile::encodeName(to).constData(), "wb");
    ASSERT_TRUE(out);
    jpeg_stdio_dest(&dst, out);
    jpeg_copy_critical_parameters(&src, &dst);
    jpeg_write_coefficients(&dst, coefficients);
    jpeg_finish_compress(&dst);
    jpeg_destroy_compress(&dst);
    jpeg_finish_decompress(&src);
    jpeg_destroy_decompress(&src);
    std::fclose(in);
    std::fclose(out);
}

// A coefficient far beyond what coding a picture gives makes values that libjpeg's vector
// code keeps in 16 bits and its plain code does not: the bands give such a band up, and
// the one decoder reads the picture.
TEST_F(JpegBandsTest, AtAnEighthValuesBeyondAPicturesCodingAreLeftToLibjpeg) {
    const QString plain = work.file("plain.jpg"), path = work.file("p.jpg");
    write_jpeg(plain, 997, 613, Kind{3, 2, 2, 0, false, false, 50});
    set_colour_coefficient(plain, path, 1000);
    WorkPool pool(3);
    const auto bands = JpegBands::plan(path, 4, pool);
    ASSERT_TRUE(bands);
    ASSERT_TRUE(bands->read_eighth(libjpeg_eighth(path).choices));
    const std::size_t row = (997 + 7) / 8 * 3;
    std::vector<std::uint8_t> rows(row * 8);
    int refused = 0;
    for (int b = 0; b < bands->band_count(); ++b) {
        try {
            bands->eighth_band(b, rows.data(), row);
        } catch (const PlatformError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 1);
    bool banded = false, one = false;
    EXPECT_TRUE(decode(path, 8, true, true, &banded) == decode(path, 8, true, false, &one));
}

TEST_F(JpegBandsTest, FilesTheBandsDoNotHandleAreReadInOnePiece) {
    // Progressive; restart intervals that start a row only every 400 rows of 25.
    for (const Kind& k : {Kind{3, 2, 2, 0, true}, Kind{3, 2, 2, 400 * 32 / 8 + 1}}) {
        const QString path = work.file("p.jpg");
        write_jpeg(path, 500, 400, k);
        bool banded = true, one = true;
        const auto whole = decode(path, 1, true, false, &one);
        EXPECT_EQ(decode(path, 1, true, true, &banded), whole);
        EXPECT_FALSE(banded) << (k.restart ? "restart markers" : "progressive");
    }
    // Restart markers out of turn, which libjpeg resynchronises on: one decoder reads it
    // (or fails) as it does alone.
    {
        const QString path = work.file("p.jpg");
        write_jpeg(path, 500, 400, Kind{3, 2, 2, 32});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf("\xFF\xD3");
        ASSERT_GT(at, 0);
        bytes[at + 1] = static_cast<char>(0xD5);
        f.seek(0);
        f.write(bytes);
        f.close();
        std::vector<std::uint8_t> whole;
        bool one = true, banded = true, whole_failed = false, bands_failed = false;
        try {
            whole = decode(path, 1, true, false, &one);
        } catch (const PlatformError&) {
            whole_failed = true;
        }
        std::vector<std::uint8_t> parts;
        try {
            parts = decode(path, 1, true, true, &banded);
        } catch (const PlatformError&) {
            bands_failed = true;
        }
        EXPECT_EQ(bands_failed, whole_failed);
        EXPECT_EQ(parts, whole);
        set_band_decoding_threshold(0);
        JpegReader r(path);
        r.useBands();
        EXPECT_FALSE(r.decodesInBands());
    }
    // A cut file: the bands cannot be planned, and the one decoder reports what is missing.
    const QString path = work.file("p.jpg");
    write_jpeg(path, 800, 600, Kind{3, 2, 2});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    set_band_decoding_threshold(0);
    EXPECT_THROW(
        {
            JpegReader r(path);
            r.useBands();
            EXPECT_FALSE(r.decodesInBands());
            std::vector<std::uint8_t> row(static_cast<std::size_t>(r.width()) * 3);
            while (r.readRow(row.data())) {
            }
        },
        PlatformError);
}

// libjpeg reads fill bytes (0xFF) before a stuffed zero as one 0xFF of data, which the
// standard does not have and the bands take for the end of the data. With them in its last
// MCU, a picture is read whole as the one decoder reads it, by rows or all at once, at full
// scale and at 1/8.
TEST_F(JpegBandsTest, FillBytesBeforeAStuffedZeroAreReadAsTheOneDecoderReadsThem) {
    const QString path = work.file("p.jpg");
    write_jpeg(path, 800, 600, Kind{3, 2, 2});
    bool banded = false;
    const auto plain = decode(path, 1, true, false, &banded), eighth = decode(path, 8, true, false, &banded);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype last = bytes.lastIndexOf(QByteArray("\xFF\x00", 2));
    ASSERT_GT(last, 0);
    bytes.insert(last, QByteArray(12, '\xFF'));
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    for (const bool all : {false, true}) {
        EXPECT_TRUE(decode(path, 1, true, false, &banded, all) == plain);
        EXPECT_TRUE(decode(path, 1, true, true, &banded, all) == plain) << (all ? "all at once" : "by rows");
        // At 1/8 the bands read the codes themselves, and give up where the data ends.
        EXPECT_TRUE(decode(path, 8, true, true, &banded, all) == eighth) << (all ? "all at once" : "by rows") << ", 1/8";
    }
}

}  // namespace
