#include "tools/core/tile_cutter.h"

#include "picture/core/band_reader.h"
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"
#include "picture/core/work_pool.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

#include <QFile>

#include <algorithm>
#include <unistd.h>
#include <cstring>
#include <memory>

namespace {

// Rows of the source picture in order, as RGB.
class RowSource {
public:
    // scale: libjpeg's DCT scaling (1, 2, 4, 8) for a JPEG; other pictures are read whole.
    // smooth_chroma: see JpegReader.
    explicit RowSource(const QString& path, int scale = 1, bool smooth_chroma = true) {
        refuse_folder(path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, f.errorString()));
        const bool jpeg = picture_kind_of_bytes(f.peek(4)) == PictureKind::Jpeg;
        f.close();
        if (jpeg) {
            jpeg_ = std::make_unique<JpegReader>(path, scale, smooth_chroma);
            jpeg_->useBands();
            width_ = jpeg_->width();
            height_ = jpeg_->height();
        } else {
            image_ = load_picture(path).image;
            width_ = image_.width();
            height_ = image_.height();
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void read(std::uint8_t* rgb, int rows) {
        const std::size_t stride = static_cast<std::size_t>(width_) * 3;
        if (jpeg_) {
            int done = 0;
            while (done < rows) {
                const int got = jpeg_->readRows(rgb + done * stride, rows - done);
                if (got == 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
                done += got;
            }
            return;
        }
        for (int i = 0; i < rows; ++i, ++next_) std::copy_n(image_.constScanLine(next_), stride, rgb + i * stride);
    }
    // Up to `rows` rows; how many were read.
    int read_some(std::uint8_t* rgb, int rows) {
        if (jpeg_) return jpeg_->readRows(rgb, rows);
        rows = std::min(rows, height_ - next_);
        read(rgb, rows);
        return rows;
    }

private:
    std::unique_ptr<JpegReader> jpeg_;
    QImage image_;
    int width_ = 0, height_ = 0, next_ = 0;
};

}  // namespace

QSize encode_tiles(const QString& source, const TileSettings& s, const TileReady& ready, const TileProgress& progress) {
    // The tiles are encoded with the colour subsampled 2 x 2 again: colour samples repeated
    // over their pixels come back unchanged, where interpolated ones would be blurred once
    // more; and the decoding, the longest of the work, is the faster for it.
    RowSource src(source, 1, false);
    const int width = src.width(), height = src.height();
    check_tiling(width, height, s, false);

    const int rows = s.lignes, cols = s.colonnes, n = rows * cols;
    const std::vector<dir_entry> grid = tile_grid(width, height, rows, cols, QString());
    std::vector<QByteArray> tiles(static_cast<std::size_t>(cols));  // the band of tiles being encoded

    // The picture is decoded once, in chunks of rows. Each column of tiles feeds the chunks,
    // in order, to the encoder of its current tile, one job after another on the process's
    // pool; so encoding runs beside decoding on the cores and only a few chunks are ever
    // held. A band's tiles are handed on as soon as the band is done, so no more than one
    // band is kept.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<std::unique_ptr<JpegWriter>> writers(static_cast<std::size_t>(cols));
    std::vector<std::unique_ptr<WorkPool::Serial>> columns;
    for (int j = 0; j < cols; ++j) columns.push_back(std::make_unique<WorkPool::Serial>(WorkPool::shared()));
    const auto wait_all = [&](int chunk) {
        for (auto& c : columns) c->wait(chunk + 1);
    };
    const auto hand_on = [&](int band) {
        for (int j = 0; j < cols; ++j) {
            ready(band * cols + j, tiles[static_cast<std::size_t>(j)]);
            tiles[static_cast<std::size_t>(j)] = QByteArray();
        }
        if (progress) progress((band + 1) * cols, n);
    };

    constexpr int kChunkRows = 64;
    constexpr int kChunksAhead = 6;
    // Decoding, the longest of the work, runs ahead without waiting for the encoders; here its bands are gathered into chunks. It may run as far ahead as the
    // encoders may lag, so that an encoder held up on a busy machine does not stall it.
    BandReader decoded([&src](std::uint8_t* rgb, int count) { return src.read_some(rgb, count); }, stride, height,
                       kChunksAhead * kChunkRows / BandReader::kBandRows);
    BandReader::Band band{nullptr, 0};
    int band_used = 0;
    const auto take_rows = [&](std::uint8_t* out, int wanted) {
        while (wanted > 0) {
            if (band_used == band.count) {
                band = decoded.next();
                band_used = 0;
                if (band.count == 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
            }
            const int k = std::min(wanted, band.count - band_used);
            std::memcpy(out, band.rows + stride * band_used, stride * k);
            out += stride * k;
            band_used += k;
            wanted -= k;
        }
    };
    int chunk = 0;
    for (int i = 0; i < rows; ++i) {
        const int band_h = static_cast<int>(grid[static_cast<std::size_t>(i) * cols].hauteur);
        for (int r0 = 0; r0 < band_h; r0 += kChunkRows, ++chunk) {
            const int rn = std::min(kChunkRows, band_h - r0);
            auto buf = std::make_shared<std::vector<std::uint8_t>>(stride * rn);
            take_rows(buf->data(), rn);
            const bool first = r0 == 0, last = r0 + rn == band_h;
            if (first && i > 0) {
                // The band before is finished once its columns have taken its last chunk.
                wait_all(chunk - 1);
                hand_on(i - 1);
            }
            for (int j = 0; j < cols; ++j) {
                const dir_entry t = grid[static_cast<std::size_t>(i) * cols + j];
                columns[j]->post([&writers, &tiles, buf, t, j, rn, first, last, stride, q = s.compression] {
                    auto& w = writers[static_cast<std::size_t>(j)];
                    if (first) w = std::make_unique<JpegWriter>(&tiles[static_cast<std::size_t>(j)], int(t.largeur), int(t.hauteur), q);
                    for (int r = 0; r < rn; ++r) w->writeRow(buf->data() + r * stride + t.x * 3);
                    if (last) {
                        w->finish();
                        w.reset();
                    }
                });
            }
            if (chunk >= kChunksAhead) wait_all(chunk - kChunksAhead);
        }
    }
    wait_all(chunk - 1);
    hand_on(rows - 1);
    return QSize(width, height);
}

QByteArray encode_preview(const QString& source, const TileSettings& s, QSize* size) {
    int width = 0, height = 0;
    {
        const RowSource probe(source);
        width = probe.width();
        height = probe.height();
    }
    check_tiling(width, height, s, true);
    *size = preview_size(width, height, s.taille);
    // A preview is smaller than the picture: libjpeg decodes it at the smallest scale that
    // still covers it, then the filter brings it to its size.
    int scale = 1;
    for (int f : {8, 4, 2})
        if ((width + f - 1) / f >= size->width() && (height + f - 1) / f >= size->height()) {
            scale = f;
            break;
        }
    RowSource src(source, scale);
    QByteArray out;
    JpegWriter writer(&out, size->width(), size->height(), s.compression2, s.gris);
    RowScaler scaler(src.width(), src.height(), size->width(), size->height(),
                     [&writer](const std::uint8_t* row) { writer.writeRow(row); });
    const std::size_t stride = static_cast<std::size_t>(src.width()) * 3;
    std::vector<std::uint8_t> rows(stride * 16);
    for (int y = 0; y < src.height(); y += 16) {
        const int n = std::min(16, src.height() - y);
        src.read(rows.data(), n);
        for (int r = 0; r < n; ++r) scaler.push(rows.data() + stride * r);
    }
    writer.finish();
    return out;
}

void remove_cut_leftovers(const QString& folder, const QString& base) {
    QStringList names{base + QStringLiteral(".ptvref"), base + QStringLiteral(".ptv")};
    for (int k = 0; k < kMostLignes * kMostColonnes; ++k) names << base + QString::number(k) + QStringLiteral(".jpg");
    for (const QString& name : names)
        ::unlink(QFile::encodeName(StagedFile::temporary_path(join_path(folder, name))).constData());
}

QString tile_product_path(const QString& dossier_travail, const QString& base, const QString& suffix) {
    return join_path(panorama_folder(dossier_travail), base + suffix);
}

void write_ptvref(const QString& source, const QString& folder, const QString& base, const TileSettings& s,
                  const TileProgress& progress) {
    remove_cut_leftovers(folder, base);
    // The new set replaces the old one only once all of it is written; the list last.
    StagedFileSet set;
    std::vector<dir_entry> grid;
    const QSize size = encode_tiles(
        source, s,
        [&](int k, const QByteArray& jpeg) { set.add(join_path(folder, base + QString::number(k) + QStringLiteral(".jpg")), jpeg); },
        progress);
    grid = tile_grid(size.width(), size.height(), s.lignes, s.colonnes, base);
    set.add(join_path(folder, base + ".ptvref"), join_lines_cp1252(ptvref_lines(size.width(), size.height(), grid)));
    set.commit();
}

void write_ptv(const QString& source, const QString& ptv_path, const QString& base, const TileSettings& s,
               const TileProgress& progress) {
    remove_cut_leftovers(folder_part(ptv_path), base);
    QSize preview_px;
    const QByteArray preview_jpeg = s.apercu ? encode_preview(source, s, &preview_px) : QByteArray();

    // Each tile goes to the file as soon as its band is done; the header and the directory,
    // which need every tile's length, are written last at the start of the file, and the
    // whole file takes the place of the old one only then.
    StagedFile f(ptv_path);
    const int n = s.lignes * s.colonnes;
    f.write(QByteArray(static_cast<qsizetype>(ptv_data_offset(n, s.apercu)), '\0'));
    if (s.apercu) f.write(preview_jpeg);
    std::vector<std::int64_t> sizes(static_cast<std::size_t>(n), 0);
    const QSize size = encode_tiles(
        source, s,
        [&](int k, const QByteArray& jpeg) {
            f.write(jpeg);
            sizes[static_cast<std::size_t>(k)] = jpeg.size();
        },
        progress);

    std::vector<dir_entry> grid = tile_grid(size.width(), size.height(), s.lignes, s.colonnes, base);
    dir_entry preview;
    preview.nom = base + QStringLiteral("prev");
    preview.largeur = static_cast<std::uint32_t>(preview_px.width());
    preview.hauteur = static_cast<std::uint32_t>(preview_px.height());
    ptv_lay_out(s.apercu ? &preview : nullptr, grid, preview_jpeg.size(), sizes);
    f.writeAt(0, ptv_head(size.width(), size.height(), s.lignes, s.colonnes, s.apercu ? &preview : nullptr, grid));
    f.commit();
}
