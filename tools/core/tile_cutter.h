#pragma once
#include "tools/core/ptv_layout.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// The tile cutter's work: the picture is decoded once, band by band of tile rows, and its
// tiles are encoded in memory on the machine's cores. Nothing is written next to the
// source picture.

using TileProgress = std::function<void(int done, int total)>;  // called on the caller's thread

struct EncodedTiles {
    int width = 0;
    int height = 0;
    std::vector<QByteArray> tiles;  // JPEG of tile k, in the order of tile_grid
    QByteArray preview;             // JPEG of the preview, when asked for
    QSize preview_size;
};

// Reads `source` (JPEG, GIF or another picture Qt reads), checks the settings against its
// size (check_tiling) and encodes the tiles, and the preview when `with_preview`.
EncodedTiles encode_tiles(const QString& source, const TileSettings& settings, bool with_preview,
                          const TileProgress& progress = {});

// dossier_travail + "/panorama/" + base + suffix: where the products go.
QString tile_product_path(const QString& dossier_travail, const QString& base, const QString& suffix);

// The tile list: tiles base + k + ".jpg" and then base + ".ptvref" (lines in CR LF) in
// `folder`, replacing an earlier set whole (StagedFileSet): a failure leaves the old one.
void write_ptvref(const QString& source, const QString& folder, const QString& base, const TileSettings& settings,
                  const TileProgress& progress = {});

// The tiled file at `ptv_path`: written under a temporary name with every write checked,
// renamed into place only once complete. The preview goes in when settings.apercu.
void write_ptv(const QString& source, const QString& ptv_path, const QString& base, const TileSettings& settings,
               const TileProgress& progress = {});
