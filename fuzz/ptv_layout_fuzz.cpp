// The tile cutter's arithmetic over any size and settings, and (for small pictures) the
// tiled file and the tile list really written and read back.
// Oracles: refused settings are refused before anything is written; the tiles cover the
// picture exactly; the list and the file's header and directory read back as laid out;
// the blocks follow each other from the data offset; a file past 4 GiB is refused; every
// block of a written file is a JPEG of its tile's size.
#include "fuzz/fuzz_support.h"
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "tools/core/ptv_layout.h"
#include "tools/core/tile_cutter.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads the input from the front; zeros once it runs out.
class Input {
public:
    // Keeps the pointer without copying, so the data must outlive this object.
    Input(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    std::uint8_t byte() { return at_ < n_ ? d_[at_++] : 0; }
    // The first byte ends up highest: 01 02 03 04 gives 0x01020304.
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }
    std::size_t left() const { return n_ - at_; }

private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t at_ = 0;
};

// Our own reading of a tiled file's header and directory, field by field.
struct ReadBack {
    std::uint32_t width = 0, height = 0;
    int rows = 0, cols = 0;
    bool preview = false;
    std::vector<dir_entry> entries;  // the preview first, when there is one
};

// The fixed part takes 86 bytes and each directory entry 28, so a file with two entries needs at
// least 142 bytes. Both sizes are checked before the reads that depend on them.
ReadBack read_head(const QByteArray& b) {
    FUZZ_CHECK(b.size() >= 86 && b.startsWith("PT"));
    const auto u16 = [&](int at) { return qFromLittleEndian<std::uint16_t>(b.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<std::uint32_t>(b.constData() + at); };
    FUZZ_CHECK(u16(2) == 1 && u32(12) == 6 && u32(16) == 28 && u32(20) == 80 && u32(24) == 0);
    for (int i = 28; i < 80; ++i) FUZZ_CHECK(b[i] == 0);
    ReadBack r;
    r.width = u32(4);
    r.height = u32(8);
    r.rows = u16(80);
    r.cols = u16(82);
    // Only 0 and 1 pass, so turning the field into a bool loses nothing.
    FUZZ_CHECK(u16(84) <= 1);
    r.preview = u16(84) == 1;
    const int n = r.rows * r.cols + (r.preview ? 1 : 0);
    FUZZ_CHECK(b.size() >= 86 + 28 * n);
    for (int k = 0; k < n; ++k) {
        const int at = 86 + 28 * k;
        dir_entry e;
        e.ligne = u16(at);
        e.colonne = u16(at + 2);
        e.largeur = u32(at + 4);
        e.hauteur = u32(at + 8);
        e.x = u32(at + 12);
        e.y = u32(at + 16);
        e.position = u32(at + 20);
        e.taille = u32(at + 24);
        r.entries.push_back(e);
    }
    return r;
}

// The name is left out because the directory does not hold it and read_head leaves it empty.
bool same_entry(const dir_entry& a, const dir_entry& b) {
    return a.ligne == b.ligne && a.colonne == b.colonne && a.largeur == b.largeur && a.hauteur == b.hauteur &&
           a.x == b.x && a.y == b.y && a.position == b.position && a.taille == b.taille;
}

// Shows exact cover from neighbours: each tile starts where the one to its left and the one above
// end, a row has one height, and the last column and row end on the picture's edges. Tiles 3, 3
// and 4 wide pass for width 10, since they start at 0, 3 and 6 and end at 10.
void check_grid(const std::vector<dir_entry>& grid, int width, int height, int rows, int cols, const QString& base) {
    FUZZ_CHECK(grid.size() == std::size_t(rows) * std::size_t(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const dir_entry& t = grid[std::size_t(i) * cols + j];
            // Names count row by row: with 4 columns, row 1, column 2 is base + "6".
            FUZZ_CHECK(t.nom == base + QString::number(i * cols + j));
            FUZZ_CHECK(t.ligne == i && t.colonne == j && t.largeur >= 1 && t.hauteur >= 1);
            const dir_entry* left = j ? &grid[std::size_t(i) * cols + j - 1] : nullptr;
            const dir_entry* up = i ? &grid[std::size_t(i - 1) * cols + j] : nullptr;
            FUZZ_CHECK(t.x == (left ? left->x + left->largeur : 0u));
            FUZZ_CHECK(t.y == (up ? up->y + up->hauteur : 0u));
            if (left) FUZZ_CHECK(t.hauteur == left->hauteur);
            // Widened to 64 bits so that a sum past 32 bits cannot wrap round to the right answer.
            if (j == cols - 1) FUZZ_CHECK(std::int64_t(t.x) + t.largeur == width);
            if (i == rows - 1) FUZZ_CHECK(std::int64_t(t.y) + t.hauteur == height);
        }
}

// Four lines come first (an empty one, width, height, tile count), then one per tile in grid
// order, so 6 tiles make 10 lines.
void check_list(const QStringList& lines, int width, int height, const std::vector<dir_entry>& grid) {
    FUZZ_CHECK(lines.size() == 4 + qsizetype(grid.size()));
    FUZZ_CHECK(lines[0].isEmpty() && lines[1] == QString::number(width) && lines[2] == QString::number(height) &&
               lines[3] == QString::number(grid.size()));
    static const QRegularExpression line(QStringLiteral("^i'(.*)\\.jpg' x(\\d+) y(\\d+) w(\\d+) h(\\d+)$"));
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const auto m = line.match(lines[qsizetype(k) + 4]);
        FUZZ_CHECK(m.hasMatch() && m.captured(1) == grid[k].nom);
        FUZZ_CHECK(m.captured(2).toUInt() == grid[k].x && m.captured(3).toUInt() == grid[k].y);
        FUZZ_CHECK(m.captured(4).toUInt() == grid[k].largeur && m.captured(5).toUInt() == grid[k].hauteur);
    }
}

// Takes six bytes in a fixed order, five values and then the flags; another order would change
// what a saved input means.
TileSettings read_settings(Input& in, bool small) {
    TileSettings s;
    // Small pictures keep to the controls' ranges; the arithmetic sees any value.
    const auto pick = [&](int lo, int hi) {
        // Read as signed so that negative settings occur too: byte 200 becomes -56.
        const int b = static_cast<std::int8_t>(in.byte());
        // The mask keeps the remainder from going negative: -56 & 0x7F is 72, and for the range 1
        // to 5 that gives 1 + 72 % 5 = 3.
        return small ? lo + (b & 0x7F) % (hi - lo + 1) : b;
    };
    s.lignes = pick(1, 5);
    s.colonnes = pick(1, 10);
    s.compression = pick(1, 100);
    s.compression2 = pick(1, 100);
    s.taille = pick(1, 100);
    const std::uint8_t flags = in.byte();
    s.apercu = flags & 1;
    s.gris = flags & 2;
    return s;
}

// Follows one set of numbers through the grid, the list, the layout and the head, then reads the
// head back; no picture is made, so sizes can be huge.
void arithmetic(Input& in) {
    // Clearing the top bit keeps both sizes from being negative, but zero stays possible and has
    // to be refused.
    const int width = static_cast<int>(in.u32() & 0x7FFFFFFF), height = static_cast<int>(in.u32() & 0x7FFFFFFF);
    const TileSettings s = read_settings(in, false);
    try {
        check_tiling(width, height, s, s.apercu);
    } catch (const PlatformError&) {
        return;
    }
    // Settings that were accepted must lie in these ranges, with at least one pixel per tile each
    // way.
    FUZZ_CHECK(s.lignes >= 1 && s.lignes <= 5 && s.colonnes >= 1 && s.colonnes <= 10);
    FUZZ_CHECK(width >= s.colonnes && height >= s.lignes);
    std::vector<dir_entry> grid = tile_grid(width, height, s.lignes, s.colonnes, QStringLiteral("t"));
    check_grid(grid, width, height, s.lignes, s.colonnes, QStringLiteral("t"));
    check_list(ptvref_lines(width, height, grid), width, height, grid);

    dir_entry preview;
    if (s.apercu) {
        const QSize p = preview_size(width, height, s.taille);
        FUZZ_CHECK(p.width() >= 1 && p.height() >= 1 && p.width() <= width && p.height() <= height);
        preview.largeur = std::uint32_t(p.width());
        preview.hauteur = std::uint32_t(p.height());
    }
    const std::int64_t preview_bytes = s.apercu ? in.u32() : 0;
    std::vector<std::int64_t> sizes;
    // The expected end is summed here independently of ptv_lay_out, in 64 bits so that it can pass
    // 4 GiB without wrapping.
    std::int64_t total = ptv_data_offset(int(grid.size()), s.apercu) + preview_bytes;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        // The shift spreads sizes from tiny to nearly 4 GiB: 0x80000000 shifted by 31 is 1. The
        // mask keeps the shift below the 32 bits of the value, as the language requires.
        sizes.push_back(in.u32() >> (in.byte() & 31));
        total += sizes.back();
    }
    std::int64_t end = 0;
    try {
        end = ptv_lay_out(s.apercu ? &preview : nullptr, grid, preview_bytes, sizes);
    } catch (const PlatformError&) {
        // A refusal is right only past 4294967296 bytes; a file of exactly that length must be
        // laid out.
        FUZZ_CHECK(total > (std::int64_t(1) << 32));
        return;
    }
    FUZZ_CHECK(end == total && total <= (std::int64_t(1) << 32));

    const QByteArray head = ptv_head(width, height, s.lignes, s.colonnes, s.apercu ? &preview : nullptr, grid);
    FUZZ_CHECK(head.size() == ptv_data_offset(int(grid.size()), s.apercu));
    FUZZ_CHECK(ptv_picture_size(head) == QSize(width, height));
    const ReadBack r = read_head(head);
    FUZZ_CHECK(r.width == std::uint32_t(width) && r.height == std::uint32_t(height));
    // These matches also fix the number of entries read back, which the loop below relies on when
    // it indexes grid.
    FUZZ_CHECK(r.rows == s.lignes && r.cols == s.colonnes && r.preview == s.apercu);
    std::int64_t next = head.size();
    for (std::size_t k = 0; k < r.entries.size(); ++k) {
        // With a preview, entry 0 is the preview and entry k is tile k - 1; without one the
        // indexes agree.
        const dir_entry& laid = s.apercu ? (k == 0 ? preview : grid[k - 1]) : grid[k];
        FUZZ_CHECK(same_entry(r.entries[k], laid));
        // next is a 64-bit running sum, so a position that wrapped at 32 bits would not match it.
        FUZZ_CHECK(r.entries[k].position == std::uint64_t(next));
        next += r.entries[k].taille;
    }
    FUZZ_CHECK(next == end);
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Only sizes are compared, as JPEG does not keep pixels exactly. A block that fails to decode
// throws, and the entry point aborts on that.
void check_block(const QByteArray& jpeg, std::uint32_t width, std::uint32_t height) {
    const QImage image = decode_jpeg(jpeg);
    FUZZ_CHECK(image.width() == int(width) && image.height() == int(height));
}

void written(Input& in, const ScratchFolder& tmp) {
    // Sizes run from 1 to 48: byte 47 gives 48 and byte 48 gives 1. A picture can thus be narrower
    // than its number of columns, so refusals happen here too.
    const int width = 1 + in.byte() % 48, height = 1 + in.byte() % 48;
    const TileSettings s = read_settings(in, true);
    QImage picture(width, height, QImage::Format_RGB888);
    // Only the width * 3 pixel bytes of a line are filled, not its padding: width 5 uses 15 bytes
    // of a 16-byte line. Once the input runs out the rest is black.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) picture.scanLine(y)[x] = in.byte();
    const QString folder = QString::fromStdString(tmp.path().string());
    const QString source = folder + QStringLiteral("/source.jpg");
    write_picture(make_picture(picture, PictureKind::Jpeg, 90), source);
    const QString ptv = folder + QStringLiteral("/t.ptv");
    // The folder is shared by all inputs of the process, so a file left by an earlier one would
    // defeat the check after a refusal.
    QFile::remove(ptv);
    try {
        write_ptv(source, ptv, QStringLiteral("t"), s);
    } catch (const PlatformError&) {
        FUZZ_CHECK(!QFile::exists(ptv));  // refused before anything is written
        return;
    }
    const QByteArray file = read_all(ptv);
    FUZZ_CHECK(ptv_file_picture_size(ptv) == QSize(width, height));
    const ReadBack r = read_head(file);
    FUZZ_CHECK(r.rows == s.lignes && r.cols == s.colonnes && r.preview == s.apercu);
    // The grid is computed again from the settings, so the file's directory is held against
    // something other than itself.
    const std::vector<dir_entry> grid = tile_grid(width, height, s.lignes, s.colonnes, QStringLiteral("t"));
    std::int64_t next = ptv_data_offset(int(grid.size()), s.apercu);
    for (std::size_t k = 0; k < r.entries.size(); ++k) {
        const dir_entry& e = r.entries[k];
        FUZZ_CHECK(e.position == std::uint64_t(next));
        next += e.taille;
        // Checked before the cut, because mid() quietly shortens a range that runs past the end.
        FUZZ_CHECK(next <= file.size());
        const QByteArray block = file.mid(e.position, e.taille);
        if (s.apercu && k == 0) {
            const QSize p = preview_size(width, height, s.taille);
            check_block(block, std::uint32_t(p.width()), std::uint32_t(p.height()));
        } else {
            const dir_entry& t = grid[k - (s.apercu ? 1 : 0)];
            FUZZ_CHECK(e.x == t.x && e.y == t.y && e.largeur == t.largeur && e.hauteur == t.hauteur);
            check_block(block, t.largeur, t.hauteur);
        }
    }
    // The last block ends the file, with no bytes after it.
    FUZZ_CHECK(next == file.size());

    // The tile list, for one input in two (it costs as much again): each tile a JPEG of its
    // size, the list as laid out.
    if (!s.gris) return;
    // write_ptv has just accepted this source and these settings, so a refusal here is not caught
    // locally and ends in the entry point's abort.
    write_ptvref(source, folder, QStringLiteral("t"), s);
    check_list(read_lines(folder + QStringLiteral("/t.ptvref")), width, height, grid);
    for (const dir_entry& t : grid) check_block(read_all(folder + u'/' + t.nom + QStringLiteral(".jpg")), t.largeur, t.hauteur);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder tmp("ptv");
    Input in(data, size);
    try {
        // The low bit of the first byte picks the path. An empty input reads as 0 and goes to
        // arithmetic with zero sizes and settings, which must be refused.
        if (in.byte() & 1)
            written(in, tmp);
        else
            arithmetic(in);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();  // only the settings may be refused, and that is checked above
    }
    return 0;
}
