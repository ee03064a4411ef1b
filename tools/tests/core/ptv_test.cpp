/*
 * Cuts generated JPEG pictures in temporary folders and checks both products: the tile list, a
 * text file beside separate tile pictures, and the tiled file, which holds header, directory and
 * JPEG blocks in one. The binary checks read the bytes back at fixed offsets and compare the
 * decoded tiles with the source picture. The failure tests compare the files in the target folder
 * with what it held before the cut. Several tests keep the source in src/, so that a listing of
 * the temporary folder shows the products alone.
 */
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "picture/tests/core/hostile_jpeg.h"
#include "picture/tests/core/jpeg_markers.h"
#include "picture/tests/core/jpeg_quality_tables.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/testsupport/file_size_limit.h"
#include "platform/testsupport/test_paths.h"
#include "tools/core/ptv_layout.h"
#include "tools/core/tile_cutter.h"

#include <QDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Colour follows position, so a tile's centre tells where it was cut from.
QImage ramp_picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    // Dividing by w - 1 and h - 1 makes the last column and row reach 255 exactly; both sides must
    // therefore be at least 2 pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor(x * 255 / (w - 1), y * 255 / (h - 1), 90));
    return img;
}

// Waves in both directions and in colour: a tile cut a few pixels off its place, or from a
// grey picture, differs far beyond what JPEG changes.
QImage wave_picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    // The waves repeat after 40 columns, 30 rows and 50 pixels of x + y. Red swings by 100 around
    // 128, so a shift of 4 columns changes it by up to 200 * sin(pi / 10), about 62, which the
    // tile comparison relies on.
    const double two_pi = 6.283185307179586;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor(int(128 + 100 * std::sin(two_pi * x / 40)), int(128 + 100 * std::sin(two_pi * y / 30)),
                                           int(128 + 80 * std::sin(two_pi * (x + y) / 50))));
    return img;
}

// Largest difference of a channel between the tile and the picture's region at (x, y).
int largest_difference(const QImage& tile, const QImage& picture, int x, int y) {
    int worst = 0;
    for (int j = 0; j < tile.height(); ++j)
        for (int i = 0; i < tile.width(); ++i) {
            const QColor a = tile.pixelColor(i, j), b = picture.pixelColor(x + i, y + j);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    return worst;
}

// Reads byte by byte position, not by aligned words: directory entries start at 86, which is no
// multiple of 4. The four bytes from at on must exist; callers check the file size first.
std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(reinterpret_cast<const uchar*>(b.constData() + at));
}
std::uint16_t u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// Lists the top folder only, so a source picture in src/ does not appear among the products.
QStringList entries(const TempFolder& tmp) { return QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

}  // namespace

TEST(TileList, ExampleOf3001By1001InTwoRowsAndThreeColumns) {
    TempFolder tmp;
    tmp.write("src/pano.jpg", encode_jpeg(ramp_picture(3001, 1001), 80));
    TileSettings s;  // 2 rows, 3 columns
    write_ptvref(tmp.file("src/pano.jpg"), tmp.path(), name_base("pano.jpg"), s);
    // Columns are 3001 / 3 = 1000 wide and rows 1001 / 2 = 500 high; the last column and the last
    // row take the remainder, giving 1001 and 501. The text starts with an empty line, then come
    // width, height and tile count, each line ended by CR LF.
    EXPECT_EQ(tmp.read("pano.ptvref"), QByteArray("\r\n3001\r\n1001\r\n6\r\n"
                                                  "i'pano0.jpg' x0 y0 w1000 h500\r\n"
                                                  "i'pano1.jpg' x1000 y0 w1000 h500\r\n"
                                                  "i'pano2.jpg' x2000 y0 w1001 h500\r\n"
                                                  "i'pano3.jpg' x0 y500 w1000 h501\r\n"
                                                  "i'pano4.jpg' x1000 y500 w1000 h501\r\n"
                                                  "i'pano5.jpg' x2000 y500 w1001 h501\r\n"));
    // The tile files themselves must have the listed size, not only the text; both tiles chosen
    // here carry a remainder.
    EXPECT_EQ(picture_size(tmp.file("pano2.jpg")), QSize(1001, 500));
    EXPECT_EQ(picture_size(tmp.file("pano5.jpg")), QSize(1001, 501));
}

TEST(TileList, NamesAndSmallGrids) {
    // The base ends at the first dot, not the last, and a name without a dot gives an empty base.
    // The tiles of an empty base are then named by their number alone, as in 0.jpg below.
    EXPECT_EQ(name_base("my.pano.jpg"), "my");
    EXPECT_EQ(name_base("pano"), "");
    EXPECT_EQ(ptvref_lines(640, 320, tile_grid(640, 320, 1, 1, "")),
              (QStringList{"", "640", "320", "1", "i'0.jpg' x0 y0 w640 h320"}));
    // taille is a percentage, and halves go to the even neighbour: 50 % of 3001 is 1500.5 and
    // gives 1500, while 50 % of 3003 is 1501.5 and gives 1502. Likewise 1 % of 149 gives 1 and of
    // 150 gives 2.
    const struct {
        int size, taille, expected;
    } previews[] = {{3001, 50, 1500}, {3003, 50, 1502}, {100, 1, 1}, {149, 1, 1}, {150, 1, 2}, {1000, 100, 1000}};
    for (const auto& p : previews) EXPECT_EQ(preview_size(p.size, 10, p.taille).width(), p.expected) << p.size;
}

TEST(TiledFile, HeaderDirectoryAndBlocksForEveryGridWithAndWithoutPreview) {
    TempFolder tmp;
    // Neither side divides evenly by the larger grids, so their last row and column are bigger
    // than the others: 257 in 3 columns gives 85, 85 and 87.
    const int W = 257, H = 131;
    tmp.write("src/pano.jpg", encode_jpeg(wave_picture(W, H), 95));
    // Tiles are compared with the decoded source, not with wave_picture, so the loss of the first
    // JPEG coding does not count against them.
    const QImage decoded_src = load_picture(tmp.file("src/pano.jpg")).image;
    const struct {
        int rows, cols;
    } grids[] = {{1, 1}, {2, 3}, {5, 10}};
    const struct {
        bool apercu, gris;
    } previews[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& g : grids)
        for (const auto& p : previews) {
            const bool preview = p.apercu;
            SCOPED_TRACE(testing::Message() << g.rows << " x " << g.cols
                                            << (preview ? (p.gris ? " with grey preview" : " with colour preview") : ""));
            TileSettings s;
            s.lignes = g.rows;
            s.colonnes = g.cols;
            s.compression = 92;  // neither the default nor the preview's
            s.apercu = preview;
            s.gris = p.gris;
            // Differs from compression, so the quantisation tables in a block tell which of the
            // two settings it was coded with.
            s.compression2 = 37;
            s.taille = 30;
            write_ptv(tmp.file("src/pano.jpg"), tmp.file("pano.ptv"), "pano", s);
            const QByteArray f = tmp.read("pano.ptv");
            const int n = g.rows * g.cols;
            // Header and tile entries must be present before the reads below, which do not check
            // bounds themselves.
            ASSERT_GE(f.size(), 86 + 28 * n);
            EXPECT_EQ(f.left(4), QByteArray("PT\x01\x00", 4));
            // Six 32-bit little-endian fields fill bytes 4 to 27, after the four bytes of
            // signature; bytes 28 to 79 are zero, and rows, columns and preview flag follow as
            // 16-bit values.
            const std::uint32_t fixed[] = {std::uint32_t(W), std::uint32_t(H), 6, 28, 80, 0};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(u32(f, 4 + 4 * i), fixed[i]) << "field at " << 4 + 4 * i;
            EXPECT_EQ(f.mid(28, 52), QByteArray(52, '\0'));
            EXPECT_EQ(u16(f, 80), g.rows);
            EXPECT_EQ(u16(f, 82), g.cols);
            EXPECT_EQ(u16(f, 84), preview ? 1 : 0);

            // Blocks follow the directory in entry order, without gaps, up to the file's end.
            std::uint32_t next = 86 + 28 * n + (preview ? 28 : 0);
            // Checks one 28-byte entry: row and column in 16 bits, then width, height, x, y, block
            // offset and block length in 32 bits. It moves next on by the length, so it must be
            // called once per entry and in directory order, or the following offset check fails.
            const auto check_block = [&](qsizetype at, int w, int h, int x, int y, int ligne, int colonne) {
                EXPECT_EQ(u16(f, at), ligne);
                EXPECT_EQ(u16(f, at + 2), colonne);
                EXPECT_EQ(u32(f, at + 4), std::uint32_t(w));
                EXPECT_EQ(u32(f, at + 8), std::uint32_t(h));
                EXPECT_EQ(u32(f, at + 12), std::uint32_t(x));
                EXPECT_EQ(u32(f, at + 16), std::uint32_t(y));
                EXPECT_EQ(u32(f, at + 20), next);
                const QByteArray block = f.mid(u32(f, at + 20), u32(f, at + 24));
                next += u32(f, at + 24);
                return block;
            };
            if (preview) {
                // The preview's entry comes before those of the tiles, with position, row and
                // column 0. 77.1 x 39.3 pixels become 77 x 39.
                const QByteArray block = check_block(86, 77, 39, 0, 0, 0, 0);  // 30 % of 257 x 131
                EXPECT_TRUE(has_quality_tables(block, s.compression2, p.gris ? 1 : 3));
                const QImage shown = decode_jpeg(block);
                EXPECT_EQ(shown.size(), QSize(77, 39));
                int colour = 0;  // largest spread between the channels of one pixel
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        const QColor c = shown.pixelColor(x, y);
                        colour = std::max({colour, std::abs(c.red() - c.green()), std::abs(c.green() - c.blue())});
                    }
                // A grey picture decodes to equal channels; the waves keep a wide spread between
                // channels even when reduced and coded at quality 37.
                if (p.gris) EXPECT_EQ(colour, 0);
                else EXPECT_GT(colour, 100);
            }
            const std::vector<dir_entry> grid = tile_grid(W, H, g.rows, g.cols, "pano");
            for (int k = 0; k < n; ++k) {
                const dir_entry& t = grid[k];
                // A preview entry moves the tile entries back by 28 bytes, from 86 to 114.
                const QByteArray block = check_block((preview ? 114 : 86) + 28 * k, int(t.largeur), int(t.hauteur),
                                                     int(t.x), int(t.y), t.ligne, t.colonne);
                const QImage tile = decode_jpeg(block);
                // Stops here on a wrong size, because largest_difference walks over the tile's own
                // width and height and could leave the source picture.
                ASSERT_EQ(tile.size(), QSize(int(t.largeur), int(t.hauteur))) << "tile " << k;
                EXPECT_TRUE(has_quality_tables(block, s.compression, 3)) << "tile " << k;
                // Re-encoding moves a channel by some 25 at most here; 4 columns off, by over 60.
                EXPECT_LE(largest_difference(tile, decoded_src, int(t.x), int(t.y)), 40) << "tile " << k;
            }
            // The last block ends exactly at the end of the file, so no bytes trail behind it.
            EXPECT_EQ(next, std::uint32_t(f.size()));
            // Nothing is left beside the picture or the product.
            EXPECT_EQ(QDir(tmp.file("src")).entryList(QDir::Files), QStringList{"pano.jpg"});
            EXPECT_EQ(entries(tmp), QStringList{"pano.ptv"});
        }
}

TEST(TiledFile, RefusalsWriteNothing) {
    TempFolder tmp;
    tmp.write("src/tiny.jpg", encode_jpeg(ramp_picture(8, 4), 90));
    tmp.write("src/pano.jpg", encode_jpeg(ramp_picture(120, 40), 90));
    tmp.write("src/broken.jpg", "\xFF\xD8\xFF nothing");
    tmp.write("src/cut.jpg", cut_jpeg(textured_jpeg(120, 40), 60));
    tmp.write("src/header.jpg", header_only(textured_jpeg(120, 40)));
    tmp.write("src/claims.jpg", claiming_size(textured_jpeg(120, 40), 65288, 61440));
    // Ten columns do not fit into the 8 pixels of tiny.jpg, nor five rows into its 4.
    TileSettings big;
    big.lignes = 5, big.colonnes = 10;
    TileSettings zero_preview;
    zero_preview.apercu = true, zero_preview.taille = 1;  // 1.2 x 0.4 pixels: 1 x 0
    const struct {
        const char* source;
        TileSettings settings;
        const char* folder;
        bool tile_list_too;  // the tile list has no preview
    } cases[] = {
        {"src/tiny.jpg", big, "out", true},             // smaller than the grid
        {"src/pano.jpg", zero_preview, "out", false},   // preview of 0 pixels
        {"src/broken.jpg", TileSettings{}, "out", true},
        {"src/cut.jpg", TileSettings{}, "out", true},
        {"src/header.jpg", TileSettings{}, "out", true},
        {"src/claims.jpg", TileSettings{}, "out", true},
        {"src/pano.jpg", TileSettings{}, "out/missing", true},  // unwritable target
    };
    // Only out exists; out/missing is left out on purpose, which makes it the target that cannot
    // be written.
    QDir().mkpath(tmp.file("out"));
    for (const auto& c : cases) {
        const QString folder = tmp.file(QString::fromUtf8(c.folder));
        // write_ptv takes the path of the product, whereas write_ptvref takes a folder and builds
        // its file names from the base.
        EXPECT_THROW(write_ptv(tmp.file(QString::fromUtf8(c.source)), folder + "/pano.ptv", "pano", c.settings), PlatformError) << c.source;
        if (c.tile_list_too) {
            EXPECT_THROW(write_ptvref(tmp.file(QString::fromUtf8(c.source)), folder, "pano", c.settings), PlatformError) << c.source;
        }
    }
    // Looked at once after all the cases: a file left by any of them would show here.
    EXPECT_TRUE(QDir(tmp.file("out")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(tmp.file("src")).entryList(QDir::Files).size(), 6);
}

TEST(TileList, ReplacesTheOldSetWholeOrNotAtAll) {
    TempFolder tmp;
    // The right tile is noise and codes far larger than the flat left one.
    QImage picture(256, 128, QImage::Format_RGB888);
    picture.fill(QColor(90, 120, 150));
    // A fixed start value gives the same noise in every run. The unsigned product wraps modulo
    // 2^32, which is well defined, and the three upper bytes become the channels.
    std::uint32_t seed = 1;
    for (int y = 0; y < 128; ++y)
        for (int x = 128; x < 256; ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixelColor(x, y, QColor(seed >> 24, (seed >> 16) & 255, (seed >> 8) & 255));
        }
    tmp.write("pano.jpg", encode_jpeg(picture, 95));
    TileSettings s;
    s.lignes = 1, s.colonnes = 2;
    const QStringList set{"pano.ptvref", "pano0.jpg", "pano1.jpg"};
    // All files of the set exist beforehand, so a replacement of only some of them would be seen
    // by its content.
    for (const QString& name : set) tmp.write("out/" + name, "old");

    {
        // The limit holds for this block only; the second cut below needs the room again.
        const FileSizeLimit full_disk(8192);  // the noisy tile does not fit
        // Without a working limit the cut would succeed and the expected error would say nothing
        // about a full disk.
        ASSERT_TRUE(full_disk.ok());
        EXPECT_THROW(write_ptvref(tmp.file("pano.jpg"), tmp.file("out"), "pano", s), FileError);
    }
    for (const QString& name : set) EXPECT_EQ(tmp.read("out/" + name), QByteArray("old")) << name.toStdString();
    EXPECT_EQ(QDir(tmp.file("out")).entryList(QDir::Files | QDir::Hidden), set);  // no temporary left

    write_ptvref(tmp.file("pano.jpg"), tmp.file("out"), "pano", s);
    EXPECT_EQ(QDir(tmp.file("out")).entryList(QDir::Files | QDir::Hidden), set);
    // The old content was the text "old", so a picture 128 pixels wide proves that the tile was
    // replaced.
    EXPECT_EQ(load_picture(tmp.file("out/pano1.jpg")).width(), 128);
}

// Products whose names are as long as the file system takes (the tile list's "….ptvref"
// of 255 bytes) are written as the picture and settings writers write theirs.
TEST(TileCut, NamesUpToTheFileSystemsLimit) {
    TempFolder tmp;
    tmp.write("pano.jpg", encode_jpeg(wave_picture(120, 60), 90));
    // 248 characters and the 7 of ".ptvref" make 255. A temporary named by adding to the full
    // product name would exceed the limit.
    const QString base(248, u'p');
    TileSettings s;
    s.lignes = 1, s.colonnes = 2;
    ASSERT_TRUE(QDir().mkpath(tmp.file("out")));
    write_ptvref(tmp.file("pano.jpg"), tmp.file("out"), base, s);
    write_ptv(tmp.file("pano.jpg"), tmp.file("out/" + base + ".ptv"), base, s);
    EXPECT_EQ(QDir(tmp.file("out")).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
              QStringList({base + ".ptv", base + ".ptvref", base + "0.jpg", base + "1.jpg"}).join(' ').toStdString());
    EXPECT_EQ(load_picture(tmp.file("out/" + base + "1.jpg")).width(), 60);
}

// A cut killed part-way left its temporaries; the next cut, of fewer tiles, removes them
// all, and nothing that is not a cut's of this picture.
TEST(TileCut, TemporariesOfAKilledCutAreRemoved) {
    TempFolder tmp;
    tmp.write("pano.jpg", encode_jpeg(wave_picture(120, 60), 90));
    TileSettings s;
    s.lignes = 1, s.colonnes = 2;
    // Each name misses the pattern in one way: another base, no tile name, another ending, or a
    // finished tile. pano7.jpg stays although the new grid has only tiles 0 and 1.
    const QStringList others{".autre0.jpg.tmp", ".notes.tmp", ".pano0.jpg.bak", "pano7.jpg"};
    for (const bool list : {true, false}) {
        TempFolder out;
        for (const QString& name : others) out.write(name, "not the cut's");
        // Six numbered temporaries against two new tiles: clearing only the numbers of the new
        // grid would leave 2 to 5 behind.
        for (int k = 0; k < 6; ++k) out.write(".pano" + QString::number(k) + ".jpg.tmp", "killed cut");
        out.write(".pano.ptvref.tmp", "killed cut");
        // Both kinds of temporary are planted in both rounds, so a tile list cut must also clear
        // those of a tiled file, and the other way round.
        out.write(".pano.ptv.tmp", "killed cut");
        if (list)
            write_ptvref(tmp.file("pano.jpg"), out.path(), "pano", s);
        else
            write_ptv(tmp.file("pano.jpg"), out.file("pano.ptv"), "pano", s);
        QStringList left = others + (list ? QStringList{"pano.ptvref", "pano0.jpg", "pano1.jpg"} : QStringList{"pano.ptv"});
        left.sort();
        // QDir::Hidden is needed because names with a leading dot count as hidden on Unix and
        // would otherwise be missing from the list.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), left.join(' ').toStdString())
            << (list ? "tile list" : "tiled file");
    }
}

// A full disk part-way: the old file stays whole and the message says why.
TEST(TiledFile, ShortWriteLeavesTheOldFileAndSaysWhy) {
    TempFolder tmp;
    tmp.write("src/pano.jpg", encode_jpeg(wave_picture(400, 200), 95));
    tmp.write("pano.ptv", "old");
    QString message;
    try {
        // Declared inside the try block, so it is destroyed before the handler runs and the checks
        // after it work without the limit.
        const FileSizeLimit full(4096);
        write_ptv(tmp.file("src/pano.jpg"), tmp.file("pano.ptv"), "pano", TileSettings{});
    } catch (const FileError& e) {
        message = e.message();
    }
    // message stays empty if nothing was thrown, so this check fails in that case too. The path
    // named must be the product's own.
    EXPECT_TRUE(message.endsWith(FileSizeLimit::reason())) << message.toStdString();
    EXPECT_TRUE(message.contains(tmp.file("pano.ptv"))) << message.toStdString();
    EXPECT_EQ(tmp.read("pano.ptv"), QByteArray("old"));
    EXPECT_EQ(entries(tmp), QStringList{"pano.ptv"});
}

TEST(TiledFile, OffsetsPastFourGibAreRefused) {
    std::vector<dir_entry> tiles = tile_grid(2000, 1000, 1, 2, "p");
    // With two entries and no preview the data starts at 86 + 56 = 142. Only block lengths are
    // passed, so no gigabytes are allocated.
    const std::int64_t head = ptv_data_offset(2, false);
    const std::int64_t gib4 = std::int64_t(1) << 32;
    // A file of exactly 2^32 bytes is still accepted: the second tile starts at 152, and its start
    // and length each fit 32 bits. One byte more is refused.
    EXPECT_EQ(ptv_lay_out(nullptr, tiles, 0, {10, gib4 - head - 10}), gib4);
    EXPECT_EQ(tiles[1].position, std::uint32_t(head + 10));
    // In a directory entry taille is the block's length in bytes; in TileSettings it is the
    // preview's percentage.
    EXPECT_EQ(tiles[1].taille, std::uint32_t(gib4 - head - 10));
    EXPECT_THROW(ptv_lay_out(nullptr, tiles, 0, {10, gib4 - head - 9}), PlatformError);
    dir_entry preview;
    // Each length fits 32 bits on its own; only the sum of 5,000,000,000 passes the limit of
    // 4,294,967,296.
    EXPECT_THROW(ptv_lay_out(&preview, tiles, 3'000'000'000, {1'000'000'000, 1'000'000'000}), PlatformError);
}

// The page writes hotspot positions in the tiled file's pixels, read back from its header.
TEST(TiledFile, HeaderGivesThePictureSizeBack) {
    TempFolder tmp;
    tmp.write("src/pano.jpg", encode_jpeg(ramp_picture(257, 131), 90));
    write_ptv(tmp.file("src/pano.jpg"), tmp.file("pano.ptv"), "pano", TileSettings{});
    EXPECT_EQ(ptv_file_picture_size(tmp.file("pano.ptv")), QSize(257, 131));
    // 70000 needs more than 16 bits, so a width read too narrowly shows. JPEG sides end at 65535,
    // hence a header built directly instead of a cut picture.
    EXPECT_EQ(ptv_picture_size(ptv_head(70000, 1, 1, 1, nullptr, tile_grid(70000, 1, 1, 1, "p"))), QSize(70000, 1));

    const QByteArray head = ptv_head(640, 320, 1, 1, nullptr, tile_grid(640, 320, 1, 1, "p"));
    QByteArray not_tiled = head;
    not_tiled[1] = 'X';
    QByteArray no_width = head;
    no_width.replace(4, 4, QByteArray(4, '\0'));
    // In turn: one byte short of signature, width and height; a wrong signature; a width of 0; a
    // width of 2^32 - 1, which does not fit a signed int.
    for (const QByteArray& bad : {head.left(11), not_tiled, no_width, QByteArray("PT\x01\x00\xff\xff\xff\xff\x01\x00\x00\x00", 12)})
        EXPECT_EQ(ptv_picture_size(bad), QSize()) << bad.toHex().toStdString();
    // A file that is not there gives the same empty size as a bad header, not an exception.
    EXPECT_EQ(ptv_file_picture_size(tmp.file("none.ptv")), QSize());
}
