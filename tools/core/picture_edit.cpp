#include "tools/core/picture_edit.h"

#include "platform/core/errors.h"
#include "platform/core/picture_resample.h"

#include <algorithm>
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

// One row smoothed: prev is the row above, already smoothed; row holds the row's old values
// and is replaced in place; next is the old row below.
void smooth_row(const std::uint8_t* prev, std::uint8_t* row, const std::uint8_t* next, int width) {
    for (int x = 1; x < width - 1; ++x)
        for (int ch = 0; ch < 3; ++ch) {
            const int i = 3 * x + ch;
            row[i] = static_cast<std::uint8_t>((prev[i] + next[i] + row[i - 3] + row[i + 3]) / 4);
        }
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
    for (int y = 1; y < h - 1; ++y) smooth_row(picture.constScanLine(y - 1), picture.scanLine(y), picture.constScanLine(y + 1), w);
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

QImage edited_pixels(const QImage& source, const EditSettings& s) {
    const QImage origin =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    const int w = origin.width();
    const int h = origin.height();
    const QSize target = zoom_target_size(origin.size(), s.zoom);
    if (!target_size_allowed(target)) throw PlatformError(QStringLiteral("Taille d'image cible refusée"));

    // Contrast then brightness, as one table.
    ChannelTable table = identity_table();
    if (s.contrast) table = contrast_table(s.contrast_amount);
    if (s.lightness) {
        const ChannelTable l = lightness_table(s.lightness_amount);
        for (auto& v : table) v = l[v];
    }
    const bool tabled = s.contrast || s.lightness;

    QImage out(target, QImage::Format_RGB888);
    if (out.isNull()) throw PlatformError(QStringLiteral("Mémoire insuffisante pour l'image cible"));
    int out_row = 0;
    RowScaler scaler(w, h, target.width(), target.height(), [&](const std::uint8_t* rgb) {
        std::uint8_t* dst = out.scanLine(out_row++);
        if (tabled)
            for (int i = 0; i < 3 * target.width(); ++i) dst[i] = table[rgb[i]];
        else
            std::memcpy(dst, rgb, static_cast<std::size_t>(3 * target.width()));
    });

    if (!s.anti_alias || w < 3 || h < 3) {
        for (int y = 0; y < h; ++y) scaler.push(origin.constScanLine(y));
        return out;
    }
    // The smoothing streams through two rows instead of a full working copy: the row above,
    // already smoothed, and the row being smoothed.
    const std::size_t row_bytes = static_cast<std::size_t>(3 * w);
    std::vector<std::uint8_t> above(origin.constScanLine(0), origin.constScanLine(0) + row_bytes);
    std::vector<std::uint8_t> row(row_bytes);
    scaler.push(above.data());
    for (int y = 1; y < h - 1; ++y) {
        std::memcpy(row.data(), origin.constScanLine(y), row_bytes);
        smooth_row(above.data(), row.data(), origin.constScanLine(y + 1), w);
        scaler.push(row.data());
        above.swap(row);
    }
    scaler.push(origin.constScanLine(h - 1));
    return out;
}

Picture transform_picture(const QImage& origin, EditKind kind, const EditSettings& s) {
    QByteArray bytes;
    {
        const QImage pixels = edited_pixels(origin, s);
        bytes = kind == EditKind::Gif ? encode_gif(pixels) : encode_jpeg(pixels, s.quality, false);
    }
    return decode_picture(bytes);
}
