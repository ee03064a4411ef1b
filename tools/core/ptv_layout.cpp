/*
 * Computes how a picture splits into a grid of tiles and builds the binary head of a .ptv file,
 * plus a text listing of the tiles. tile_grid sets the geometry, ptv_lay_out adds positions and
 * byte counts once the encoded sizes are known, and ptv_head then writes the completed entries.
 * ptv_data_offset, ptv_lay_out and ptv_head must agree on entry size and order, or stored
 * positions point at the wrong bytes. The size readers at the end go the other way and need just
 * the first 12 bytes.
 */
#include "tools/core/ptv_layout.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <QFile>
#include <QtEndian>
#include <limits>

std::vector<dir_entry> tile_grid(int width, int height, int rows, int cols, const QString& base) {
    std::vector<dir_entry> tiles;
    if (rows <= 0 || cols <= 0) return tiles;
    // Both divisions truncate, so the last column and row take the remainder: 1000 pixels in 3
    // columns give widths 333, 333 and 334.
    const int tw = width / cols, th = height / rows;
    tiles.reserve(static_cast<std::size_t>(rows) * cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            dir_entry e;
            e.nom = base + QString::number(i * cols + j);
            e.ligne = static_cast<std::uint16_t>(i);
            e.colonne = static_cast<std::uint16_t>(j);
            e.x = static_cast<std::uint32_t>(j * tw);
            e.y = static_cast<std::uint32_t>(i * th);
            e.largeur = static_cast<std::uint32_t>(j == cols - 1 ? width - j * tw : tw);
            e.hauteur = static_cast<std::uint32_t>(i == rows - 1 ? height - i * th : th);
            tiles.push_back(e);
        }
    return tiles;
}

// The product is formed in 64 bits because a percentage times a large side can pass the int range
// before the division by 100.
QSize preview_size(int width, int height, int taille) {
    return QSize(static_cast<int>(div_round_half_even(static_cast<std::int64_t>(taille) * width, 100)),
                 static_cast<int>(div_round_half_even(static_cast<std::int64_t>(taille) * height, 100)));
}

void check_tiling(int width, int height, const TileSettings& s, bool with_preview) {
    const auto out_of = [](int v, int lo, int hi) { return v < lo || v > hi; };
    if (out_of(s.lignes, 1, kMostLignes) || out_of(s.colonnes, 1, kMostColonnes) || out_of(s.compression, 1, 100) ||
        (with_preview && (out_of(s.compression2, 1, 100) || out_of(s.taille, 1, 100))))
        throw PlatformError(QStringLiteral("Réglages du découpage hors limites : lignes 1 à 5, colonnes 1 à 10, "
                                           "compression et taille 1 à 100"));
    // At least one pixel per column and row keeps tile_grid's truncated tile sides above zero.
    if (width < s.colonnes || height < s.lignes)
        throw PlatformError(QStringLiteral("L'image (%1 x %2 pixels) est trop petite pour une grille de %3 lignes et %4 colonnes")
                                .arg(width).arg(height).arg(s.lignes).arg(s.colonnes));
    // A low percentage can round a side down to nothing: 1 % of 40 pixels is 0.4, which gives 0.
    if (with_preview) {
        const QSize p = preview_size(width, height, s.taille);
        if (p.width() < 1 || p.height() < 1)
            throw PlatformError(QStringLiteral("L'image de prévisualisation à %1 % ferait %2 x %3 pixels : augmentez sa taille")
                                    .arg(s.taille).arg(p.width()).arg(p.height()));
    }
}

QStringList ptvref_lines(int width, int height, const std::vector<dir_entry>& tiles) {
    QStringList lines{QString(), QString::number(width), QString::number(height), QString::number(tiles.size())};
    for (const dir_entry& t : tiles)
        lines << QStringLiteral("i'%1.jpg' x%2 y%3 w%4 h%5").arg(t.nom).arg(t.x).arg(t.y).arg(t.largeur).arg(t.hauteur);
    return lines;
}

// 80 fixed bytes and three 16-bit fields make 86; a preview adds its own 28-byte entry, hence 114.
// Four tiles with a preview start their data at 114 + 112 = 226.
std::int64_t ptv_data_offset(int tiles, bool with_preview) { return (with_preview ? 114 : 86) + 28 * static_cast<std::int64_t>(tiles); }

// Packs the data without gaps, preview first, and returns the total file size. Two tiles without a
// preview start at 142; if the first takes 1000 bytes, the second lands at 1142. A throw leaves
// the entries placed before it already changed.
std::int64_t ptv_lay_out(dir_entry* preview, std::vector<dir_entry>& tiles, std::int64_t preview_bytes,
                         const std::vector<std::int64_t>& tile_bytes) {
    // Positions and sizes are stored in 32 bits, so the data may not end past 4 GiB.
    constexpr std::int64_t kLimit = std::int64_t(1) << 32;
    std::int64_t d = ptv_data_offset(static_cast<int>(tiles.size()), preview != nullptr);
    const auto place = [&](dir_entry& e, std::int64_t bytes) {
        if (d + bytes > kLimit)
            throw PlatformError(QStringLiteral("Le fichier .ptv dépasserait 4 Go : réduisez la compression ou la taille de l'image"));
        e.position = static_cast<std::uint32_t>(d);
        e.taille = static_cast<std::uint32_t>(bytes);
        d += bytes;
    };
    if (preview) place(*preview, preview_bytes);
    // A tile with no size given counts as 0 bytes and shares its position with the next one.
    for (std::size_t k = 0; k < tiles.size(); ++k) place(tiles[k], k < tile_bytes.size() ? tile_bytes[k] : 0);
    return d;
}

namespace {
void put16(QByteArray& b, std::uint16_t v) {
    char le[2];
    qToLittleEndian(v, le);
    b.append(le, 2);
}
void put32(QByteArray& b, std::uint32_t v) {
    char le[4];
    qToLittleEndian(v, le);
    b.append(le, 4);
}
// Two 16-bit and six 32-bit fields make the 28 bytes that ptv_data_offset counts; nom is not
// stored.
void put_entry(QByteArray& b, const dir_entry& e) {
    put16(b, e.ligne);
    put16(b, e.colonne);
    put32(b, e.largeur);
    put32(b, e.hauteur);
    put32(b, e.x);
    put32(b, e.y);
    put32(b, e.position);
    put32(b, e.taille);
}
}  // namespace

QByteArray ptv_head(int width, int height, int rows, int cols, const dir_entry* preview,
                    const std::vector<dir_entry>& tiles) {
    QByteArray b;
    b.reserve(static_cast<qsizetype>(ptv_data_offset(static_cast<int>(tiles.size()), preview != nullptr)));
    b.append("PT", 2);
    put16(b, 1);
    for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height), 6u, 28u, 80u, 0u}) put32(b, v);
    // 28 bytes are written by now, so 52 zeros follow and the grid fields begin at byte 80.
    b.append(QByteArray(80 - b.size(), '\0'));
    put16(b, static_cast<std::uint16_t>(rows));
    put16(b, static_cast<std::uint16_t>(cols));
    put16(b, preview ? 1 : 0);
    if (preview) put_entry(b, *preview);
    for (const dir_entry& e : tiles) put_entry(b, e);
    return b;
}

QSize ptv_picture_size(const QByteArray& head) {
    if (head.size() < 12 || !head.startsWith("PT")) return {};
    const auto u32 = [&](int at) { return qFromLittleEndian<std::uint32_t>(head.constData() + at); };
    const std::uint32_t w = u32(4), h = u32(8);
    // QSize holds ints, so a larger stored value would turn negative in the cast.
    constexpr std::uint32_t kMax = std::numeric_limits<int>::max();
    if (w == 0 || h == 0 || w > kMax || h > kMax) return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QSize ptv_file_picture_size(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // A shorter file yields fewer bytes, which the length test turns into an invalid size.
    return ptv_picture_size(f.read(12));
}
