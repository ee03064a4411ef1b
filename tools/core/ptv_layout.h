#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Tile geometry, the tile list ".ptvref" and the bytes of the tiled panorama file ".ptv".

// One entry of the tiled file's directory.
struct dir_entry {
    QString nom;  // base name + tile number, or base name + "prev"; never written
    std::uint16_t ligne = 0;
    std::uint16_t colonne = 0;
    std::uint32_t largeur = 0;
    std::uint32_t hauteur = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t position = 0;  // offset of the JPEG data from the start of the file
    std::uint32_t taille = 0;    // its length in bytes
};

// The tile cutter's settings, as its controls hold them.
inline constexpr int kMostLignes = 5, kMostColonnes = 10;
struct TileSettings {
    int lignes = 2;         // 1 to kMostLignes
    int colonnes = 3;       // 1 to kMostColonnes
    int compression = 85;   // tile quality, 1 to 100
    bool apercu = false;    // include a preview in the tiled file
    bool gris = false;      // preview in greyscale
    int compression2 = 50;  // preview quality, 1 to 100
    int taille = 50;        // preview size in per cent, 1 to 100
};

// Tiles k = 0 .. rows*cols-1, row by row, left to right; the last column and row take
// the remainders of the divisions, so the tiles cover the picture exactly.
std::vector<dir_entry> tile_grid(int width, int height, int rows, int cols, const QString& base);

// Preview size: Round(taille * size / 100), half to even.
QSize preview_size(int width, int height, int taille);

// Refuses, before anything is written, a grid larger than the picture, settings out of
// their controls' ranges and (when asked for) a preview of 0 pixels. Throws PlatformError.
void check_tiling(int width, int height, const TileSettings& settings, bool with_preview);

// The lines of the tile list: an empty line, W, H, n, then one line per tile.
QStringList ptvref_lines(int width, int height, const std::vector<dir_entry>& tiles);

// Offset of the first JPEG block: 86 + 28 n, or 114 + 28 n with a preview.
std::int64_t ptv_data_offset(int tiles, bool with_preview);

// Fills `position` and `taille` of the blocks in file order (preview first) from their
// lengths, and returns the file's total size. A file that would pass 4 GiB is refused
// (PlatformError): its offsets no longer fit the 32-bit fields.
std::int64_t ptv_lay_out(dir_entry* preview, std::vector<dir_entry>& tiles, std::int64_t preview_bytes,
                         const std::vector<std::int64_t>& tile_bytes);

// Header and directory, up to the first JPEG block.
QByteArray ptv_head(int width, int height, int rows, int cols, const dir_entry* preview,
                    const std::vector<dir_entry>& tiles);

// The picture size that a tiled file's header records; empty when the bytes do not begin
// a tiled file.
QSize ptv_picture_size(const QByteArray& head);
// The same from the file's first bytes; empty when it cannot be read.
QSize ptv_file_picture_size(const QString& path);
