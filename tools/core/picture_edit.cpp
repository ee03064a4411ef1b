#include "tools/core/picture_edit.h"

#include "picture/core/jpeg_stream.h"
#include "picture/core/page_filler.h"
#include "picture/core/picture_resample.h"
#include "picture/core/work_pool.h"
#include "platform/core/errors.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::uint8_t clamp_channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

ChannelTable identity_table() {
    ChannelTable t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    return t;
}

// Pixels x_begin .. x_end - 1 of one smoothed row. above: the row above, already smoothed;
// old and below: the row's and the next row's old values; out: the new row, whose pixel
// x_begin - 1 is already new. out may be old itself (in place): the right neighbour is read
// before it is replaced. The first and last columns keep their values.
void smooth_span(const std::uint8_t* above, std::uint8_t* out, const std::uint8_t* old, const std::uint8_t* below,
                 int x_begin, int x_end, int width) {
    if (x_begin == 0) {
        std::memcpy(out, old, 3);
        x_begin = 1;
    }
    const bool last_column = x_end == width;
    if (last_column) x_end = width - 1;
    if (x_begin < x_end) {
        unsigned l0 = out[3 * x_begin - 3], l1 = out[3 * x_begin - 2], l2 = out[3 * x_begin - 1];
        for (int i = 3 * x_begin; i < 3 * x_end; i += 3) {
            // The chain runs through the left neighbour's new value, one per channel.
            l0 = (above[i] + below[i] + old[i + 3] + l0) >> 2;
            l1 = (above[i + 1] + below[i + 1] + old[i + 4] + l1) >> 2;
            l2 = (above[i + 2] + below[i + 2] + old[i + 5] + l2) >> 2;
            out[i] = static_cast<std::uint8_t>(l0);
            out[i + 1] = static_cast<std::uint8_t>(l1);
            out[i + 2] = static_cast<std::uint8_t>(l2);
        }
    }
    if (last_column && width > 1) std::memcpy(out + 3 * (width - 1), old + 3 * (width - 1), 3);
}

// Rows y0 .. y1 - 1 of the origin smoothed into rows (row y at rows + (y - y0) * row_bytes);
// above is the smoothed row y0 - 1 (unused when y0 is 0). Column blocks run on the pool's
// threads, each a row behind the block on its left, whose new values it needs.
void smooth_rows(const QImage& origin, int y0, int y1, const std::uint8_t* above, std::uint8_t* rows, WorkPool& pool) {
    const int w = origin.width();
    const int h = origin.height();
    const std::size_t row_bytes = static_cast<std::size_t>(3 * w);
    // One block per slice: every block runs at once, so none waits for a block not started.
    const int blocks = std::clamp(w / 256, 1, static_cast<int>(pool.size()) + 1);
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(blocks));
    for (auto& d : done) d.store(0);
    const auto run_block = [&](int k) {
        const int x_begin = static_cast<int>(std::int64_t{w} * k / blocks);
        const int x_end = static_cast<int>(std::int64_t{w} * (k + 1) / blocks);
        for (int y = y0; y < y1; ++y) {
            if (k > 0)
                while (done[static_cast<std::size_t>(k - 1)].load(std::memory_order_acquire) <= y - y0)
                    std::this_thread::yield();
            std::uint8_t* out = rows + row_bytes * static_cast<std::size_t>(y - y0);
            const std::uint8_t* old = origin.constScanLine(y);
            if (y == 0 || y == h - 1)
                std::memcpy(out + 3 * x_begin, old + 3 * x_begin, static_cast<std::size_t>(3 * (x_end - x_begin)));
            else
                smooth_span(y == y0 ? above : out - row_bytes, out, old, origin.constScanLine(y + 1), x_begin, x_end, w);
            done[static_cast<std::size_t>(k)].store(y - y0 + 1, std::memory_order_release);
        }
    };
    pool.for_slices(blocks, [&](int b, int e) {
        for (int k = b; k < e; ++k) run_block(k);
    });
}


int round_half_even_div(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    const std::int64_t r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1))) ++q;
    return static_cast<int>(q);
}

}  // namespace

ChannelTable contrast_table(int a) {
    ChannelTable t{};
    for (int c = 0; c < 256; ++c) {
        const int d = (std::abs(127 - c) * a) / 255;
        t[static_cast<std::size_t>(c)] = clamp_channel(c > 127 ? c + d : c - d);
    }
    return t;
}

ChannelTable lightness_table(int a) {
    ChannelTable t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = clamp_channel(c + ((255 - c) * a) / 255);
    return t;
}

void apply_table(QImage& picture, const ChannelTable& table) {
    const int w = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = picture.scanLine(y);
        for (int i = 0; i < 3 * w; ++i) row[i] = table[row[i]];
    }
}

void anti_alias(QImage& picture) {
    if (picture.format() != QImage::Format_RGB888) picture = picture.convertToFormat(QImage::Format_RGB888);
    const int w = picture.width();
    const int h = picture.height();
    if (w < 3 || h < 3) return;
    for (int y = 1; y < h - 1; ++y) {
        std::uint8_t* row = picture.scanLine(y);
        smooth_span(picture.constScanLine(y - 1), row, row, picture.constScanLine(y + 1), 0, w, w);
    }
}

EditKind edit_kind(const QString& path) {
    const QString p = path.toUpper();
    if (p.contains(QLatin1String(".JPG")) || p.contains(QLatin1String(".JPEG"))) return EditKind::Jpeg;
    if (p.contains(QLatin1String(".GIF"))) return EditKind::Gif;
    return EditKind::Other;
}

QSize zoom_preview_size(QSize size, int percentage) {
    return {static_cast<int>(std::int64_t{size.width()} * percentage / 100),
            static_cast<int>(std::int64_t{size.height()} * percentage / 100)};
}

QSize zoom_target_size(QSize size, int percentage) {
    return {round_half_even_div(std::int64_t{size.width()} * percentage, 100),
            round_half_even_div(std::int64_t{size.height()} * percentage, 100)};
}

bool target_size_allowed(QSize t) {
    return t.width() >= 1 && t.height() >= 1 && t.width() <= kMaxEditSide && t.height() <= kMaxEditSide;
}

int covering_scale(QSize source, QSize target) {
    for (int s : {8, 4, 2}) {
        // libjpeg rounds a scaled size up.
        if ((source.width() + s - 1) / s >= target.width() && (source.height() + s - 1) / s >= target.height()) return s;
    }
    return 1;
}

namespace {

// The edited pixels into out (of the target size). rows_ready, when given, is told from this
// thread how many leading target rows are complete.
void edit_into(const QImage& source, const EditSettings& s, const QByteArray& jpeg, QImage& out,
               const std::function<void(int)>& rows_ready) {
    const QImage origin =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    const int w = origin.width();
    const int h = origin.height();
    const QSize target = zoom_target_size(origin.size(), s.zoom);
    if (w < 1 || h < 1 || !target_size_allowed(target))
        throw PlatformError(QStringLiteral("Taille d'image cible refusée"));
    const int tw = target.width();
    const int th = target.height();

    // Contrast then brightness, as one table.
    ChannelTable table = identity_table();
    if (s.contrast) table = contrast_table(s.contrast_amount);
    if (s.lightness) {
        const ChannelTable l = lightness_table(s.lightness_amount);
        for (auto& v : table) v = l[v];
    }
    const bool tabled = s.contrast || s.lightness;

    if (out.size() != target || out.format() != QImage::Format_RGB888)
        throw PlatformError(QStringLiteral("Image cible incorrecte"));
    const PageFiller filler(out.bits(), static_cast<std::size_t>(out.sizeInBytes()));
    const auto report = [&](int rows) {
        if (rows_ready) rows_ready(rows);
    };

    const bool smooth = s.anti_alias && w >= 3 && h >= 3;
    WorkPool& pool = WorkPool::shared();
    constexpr int kGroupRows = 256;
    const std::size_t row_bytes = static_cast<std::size_t>(3 * w);
    int t = 0;
    const auto sink = [&](const std::uint8_t* rgb) {
        std::uint8_t* dst = out.scanLine(t++);
        if (tabled)
            for (int i = 0; i < 3 * tw; ++i) dst[i] = table[rgb[i]];
        else
            std::memcpy(dst, rgb, static_cast<std::size_t>(3 * tw));
    };
    const int scale = smooth || jpeg.isEmpty() ? 1 : covering_scale(origin.size(), target);
    if (scale > 1) {
        // Rows decoded at the scale on every core, resized in groups.
        JpegReader reader(jpeg, scale);
        if (reader.sourceWidth() != w || reader.sourceHeight() != h)
            throw PlatformError(QStringLiteral("Image JPEG d'une autre taille que l'image ouverte"));
        reader.useBands();
        const int rw = reader.width(), rh = reader.height();
        const std::size_t read_bytes = static_cast<std::size_t>(3 * rw);
        std::vector<std::uint8_t> group(read_bytes * static_cast<std::size_t>(std::min(rh, kGroupRows)));
        std::unique_ptr<RowScaler> resized;
        if (rw != tw || rh != th) resized = std::make_unique<RowScaler>(rw, rh, tw, th, sink, kGroupRows);
        for (int y = 0; y < rh;) {
            const int n = reader.readRows(group.data(), std::min(kGroupRows, rh - y));
            if (n <= 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
            if (resized)
                resized->push_rows(group.data(), read_bytes, n, &pool);
            else
                for (int i = 0; i < n; ++i) sink(group.data() + read_bytes * static_cast<std::size_t>(i));
            y += n;
            report(t);
        }
        return;
    }
    // The smoothing is a chain from the first row on: groups of rows are smoothed, then
    // scaled, each on every core; the scaler's own rows carry its filter across the groups.
    std::vector<std::uint8_t> carried(smooth ? row_bytes : 0);  // the last smoothed row of the group before
    std::vector<std::uint8_t> rows(smooth ? row_bytes * static_cast<std::size_t>(std::min(h, kGroupRows)) : 0);
    RowScaler scaler(w, h, tw, th, sink, kGroupRows);
    for (int gy0 = 0; gy0 < h; gy0 += kGroupRows) {
        const int gy1 = std::min(h, gy0 + kGroupRows);
        if (smooth) {
            smooth_rows(origin, gy0, gy1, carried.data(), rows.data(), pool);
            scaler.push_rows(rows.data(), row_bytes, gy1 - gy0, &pool);
            std::memcpy(carried.data(), rows.data() + row_bytes * static_cast<std::size_t>(gy1 - gy0 - 1), row_bytes);
        } else {
            scaler.push_rows(origin.constScanLine(gy0), static_cast<std::size_t>(origin.bytesPerLine()), gy1 - gy0, &pool);
        }
        report(t);
    }
}

QImage target_picture(const QImage& origin, const EditSettings& s) {
    const QSize target = zoom_target_size(origin.size(), s.zoom);
    if (!target_size_allowed(target)) throw PlatformError(QStringLiteral("Taille d'image cible refusée"));
    QImage out(target, QImage::Format_RGB888);
    if (out.isNull()) throw PlatformError(QStringLiteral("Mémoire insuffisante pour l'image cible"));
    return out;
}

// Encodes the rows of a picture while they are being made, on the process's pool: rows
// told complete are written in order by one job after another.
class RowFeeder {
public:
    RowFeeder(const QImage& picture, int quality)
        : picture_(picture), writer_(&bytes_, picture.width(), picture.height(), quality, false), serial_(WorkPool::shared()) {}
    void rows_ready(int rows) {
        if (rows <= told_) return;
        const int from = told_;
        told_ = rows;
        ++jobs_;
        serial_.post([this, from, rows] {
            for (int row = from; row < rows; ++row) writer_.writeRow(picture_.constScanLine(row));
        });
    }
    QByteArray finish() {
        rows_ready(picture_.height());
        serial_.wait(jobs_);
        writer_.finish();
        return std::move(bytes_);
    }

private:
    const QImage& picture_;
    QByteArray bytes_;
    JpegWriter writer_;
    int told_ = 0;
    std::int64_t jobs_ = 0;
    WorkPool::Serial serial_;  // last: a running job ends before the writer goes
};

}  // namespace

QImage edited_pixels(const QImage& origin, const EditSettings& s, const QByteArray& jpeg) {
    QImage out = target_picture(origin, s);
    edit_into(origin, s, jpeg, out, {});
    return out;
}

Picture transform_picture(const QImage& origin, EditKind kind, const EditSettings& s, const QByteArray& jpeg) {
    QByteArray bytes;
    {
        QImage pixels = target_picture(origin, s);
        if (kind == EditKind::Gif) {
            edit_into(origin, s, jpeg, pixels, {});
            bytes = encode_gif(pixels);
        } else {
            // The encoding follows the rows as they are made.
            RowFeeder feeder(pixels, s.quality);
            edit_into(origin, s, jpeg, pixels, [&](int rows) { feeder.rows_ready(rows); });
            bytes = feeder.finish();
        }
    }
    return decode_picture(bytes);
}
