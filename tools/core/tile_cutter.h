#pragma once
#include "tools/core/ptv_layout.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// The tile cutter's work: the picture is decoded once, band by band of tile rows, and its
// tiles are encoded on the machine's cores; each band's tiles are handed on as soon as it
// is done. Nothing is written next to the source picture.

using TileProgress = std::function<void(int done, int total)>;  // called on the caller's thread
using TileReady = std::function<void(int k, const QByteArray& jpeg)>;  // tile k, in order, on the caller's thread

// Reads `source` (JPEG, GIF or another picture Qt reads), checks the settings against its
// size (check_tiling) and hands on every tile's JPEG in the order of tile_grid. Returns
// the picture's size.
QSize encode_tiles(const QString& source, const TileSettings& settings, const TileReady& ready,
                   const TileProgress& progress = {});

// The preview of the tiled file: the whole picture scaled to settings.taille per cent.
QByteArray encode_preview(const QString& source, const TileSettings& settings, QSize* size);

// The temporaries of every product a cut of `base` may write in `folder` (StagedFile's), which
// a cut killed part-way left there; each cut removes them first.
void remove_cut_leftovers(const QString& folder, const QString& base);

// dossier_travail + "/panorama/" + base + suffix: where the products go.
QString tile_product_path(const QString& dossier_travail, const QString& base, const QString& suffix);

// The tile list: tiles base + k + ".jpg" and then base + ".ptvref" (lines in CR LF) in
// `folder`, replacing an earlier set whole (StagedFileSet): a failure leaves the old one.
void write_ptvref(const QString& source, const QString& folder, const QString& base, const TileSettings& settings,
                  const TileProgress& progress = {});

// The tiled file at `ptv_path`: written under a temporary name (StagedFile) with every
// write checked, tiles as they are done and the header last, renamed into place only once
// complete. The preview goes in when settings.apercu.
void write_ptv(const QString& source, const QString& ptv_path, const QString& base, const TileSettings& settings,
               const TileProgress& progress = {});
