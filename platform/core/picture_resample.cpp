#include "platform/core/picture_resample.h"

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/numbers.h"
#include "platform/core/picture_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <memory>

const char* const kMessageTypeNonGere = "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif";
const char* const kMessageErreurChargement = "Erreur durant le chargement de l'image!";
const char* const kMessageErreurSauvegarde = "Erreur durant la sauvegarde de l'image!";

RowScaler::RowScaler(int src_w, int src_h, int dst_w, int dst_h, Sink sink)
    : src_w_(src_w), src_h_(src_h), dst_w_(dst_w), dst_h_(dst_h), sink_(std::move(sink)) {
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        throw PlatformError(QStringLiteral("Taille d'image incorrecte : %1 x %2 vers %3 x %4")
                                .arg(src_w).arg(src_h).arg(dst_w).arg(dst_h));
    count_x_.assign(static_cast<std::size_t>(dst_w), 0);
    if (dst_w <= src_w) {
        map_x_.resize(static_cast<std::size_t>(src_w));
        for (int x = 0; x < src_w; ++x) {
            map_x_[x] = static_cast<int>(static_cast<std::int64_t>(x) * dst_w / src_w);
            ++count_x_[map_x_[x]];
        }
    } else {
        map_x_.resize(static_cast<std::size_t>(dst_w));
        for (int x = 0; x < dst_w; ++x) {
            map_x_[x] = static_cast<int>((2 * static_cast<std::int64_t>(x) + 1) * src_w / (2 * static_cast<std::int64_t>(dst_w)));
            count_x_[x] = 1;
        }
    }
    row_sum_.assign(static_cast<std::size_t>(dst_w) * 3, 0);
    if (dst_h <= src_h) acc_.assign(static_cast<std::size_t>(dst_w) * 3, 0);
    out_.resize(static_cast<std::size_t>(dst_w) * 3);
}

void RowScaler::scale_row(const std::uint8_t* rgb) {
    if (dst_w_ <= src_w_) {
        std::fill(row_sum_.begin(), row_sum_.end(), 0);
        for (int x = 0; x < src_w_; ++x) {
            std::uint32_t* s = &row_sum_[static_cast<std::size_t>(map_x_[x]) * 3];
            s[0] += rgb[0], s[1] += rgb[1], s[2] += rgb[2];
            rgb += 3;
        }
    } else {
        for (int x = 0; x < dst_w_; ++x) {
            const std::uint8_t* p = rgb + static_cast<std::size_t>(map_x_[x]) * 3;
            std::uint32_t* s = &row_sum_[static_cast<std::size_t>(x) * 3];
            s[0] = p[0], s[1] = p[1], s[2] = p[2];
        }
    }
}

void RowScaler::emit_average() {
    for (int x = 0; x < dst_w_; ++x) {
        const std::uint64_t n = static_cast<std::uint64_t>(count_x_[x]) * rows_in_acc_;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(x) * 3 + c;
            out_[i] = static_cast<std::uint8_t>((acc_[i] + n / 2) / n);
        }
    }
    sink_(out_.data());
    std::fill(acc_.begin(), acc_.end(), 0);
    rows_in_acc_ = 0;
    ++next_out_;
}

void RowScaler::push(const std::uint8_t* rgb) {
    if (y_ >= src_h_) return;
    const int y = y_++;
    scale_row(rgb);
    if (dst_h_ <= src_h_) {
        for (std::size_t i = 0; i < acc_.size(); ++i) acc_[i] += row_sum_[i];
        ++rows_in_acc_;
        const bool last = y + 1 == src_h_;
        const int next_target = last ? dst_h_ : static_cast<int>(static_cast<std::int64_t>(y + 1) * dst_h_ / src_h_);
        if (next_target != next_out_) emit_average();
        return;
    }
    // Enlarging: every target row whose nearest source row is this one.
    for (int x = 0; x < dst_w_; ++x)
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(x) * 3 + c;
            out_[i] = static_cast<std::uint8_t>((row_sum_[i] + count_x_[x] / 2) / count_x_[x]);
        }
    while (next_out_ < dst_h_ &&
           (2 * static_cast<std::int64_t>(next_out_) + 1) * src_h_ / (2 * static_cast<std::int64_t>(dst_h_)) == y) {
        sink_(out_.data());
        ++next_out_;
    }
}

int resampled_size(int size, int percentage) {
    const std::int64_t s = div_round_half_even(static_cast<std::int64_t>(size) * percentage, 100);
    return static_cast<int>(std::clamp<std::int64_t>(s, 1, INT32_MAX));
}

int view_percentage(int view_width, int picture_width) {
    if (picture_width <= 0) return 1;
    const std::int64_t p = div_round_half_even(static_cast<std::int64_t>(view_width) * 100, picture_width);
    return static_cast<int>(std::clamp<std::int64_t>(p, 1, INT32_MAX));
}

namespace {

// An encoding failure, told apart from a reading one.
struct EncodeFailure {};

ResampleResult failure(const char* message) {
    ResampleResult r;
    if (message) r.message = QString::fromUtf8(message);
    return r;
}

// Largest libjpeg scale whose output still covers the target size.
int decode_scale(int src_w, int src_h, int dst_w, int dst_h) {
    for (int s : {8, 4, 2}) {
        const int w = (src_w + s - 1) / s, h = (src_h + s - 1) / s;
        if (w >= dst_w && h >= dst_h) return s;
    }
    return 1;
}

QByteArray resample_jpeg(const QByteArray& bytes, int percentage, int quality, int* out_w, int* out_h,
                         const std::function<void(int)>& gauge) {
    int src_w = 0, src_h = 0;
    {
        JpegReader probe(bytes);
        src_w = probe.sourceWidth();
        src_h = probe.sourceHeight();
    }
    const int dst_w = resampled_size(src_w, percentage), dst_h = resampled_size(src_h, percentage);
    JpegReader reader(bytes, decode_scale(src_w, src_h, dst_w, dst_h));
    if (gauge) gauge(4);
    QByteArray out;
    std::unique_ptr<JpegWriter> writer;
    try {
        writer = std::make_unique<JpegWriter>(&out, dst_w, dst_h, quality);
    } catch (const PlatformError&) {
        throw EncodeFailure{};
    }
    RowScaler scaler(reader.width(), reader.height(), dst_w, dst_h, [&](const std::uint8_t* row) {
        try {
            writer->writeRow(row);
        } catch (const PlatformError&) {
            throw EncodeFailure{};
        }
    });
    constexpr int kBatch = 16;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(reader.width()) * 3 * kBatch);
    int got = 0;
    while ((got = reader.readRows(rows.data(), kBatch)) > 0)
        for (int i = 0; i < got; ++i) scaler.push(rows.data() + static_cast<std::size_t>(i) * reader.width() * 3);
    if (gauge) gauge(6);
    try {
        writer->finish();
    } catch (const PlatformError&) {
        throw EncodeFailure{};
    }
    *out_w = dst_w;
    *out_h = dst_h;
    return out;
}

QByteArray resample_gif(const QByteArray& bytes, const QString& name, int percentage, int* out_w, int* out_h,
                        const std::function<void(int)>& gauge) {
    const QImage src = decode_gif(bytes, name);  // unreadable: the platform's error box
    if (gauge) gauge(4);
    const int dst_w = resampled_size(src.width(), percentage), dst_h = resampled_size(src.height(), percentage);
    QImage dst(dst_w, dst_h, QImage::Format_RGB888);
    if (dst.isNull()) throw PlatformError(QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels").arg(dst_w).arg(dst_h));
    int y = 0;
    RowScaler scaler(src.width(), src.height(), dst_w, dst_h, [&](const std::uint8_t* row) {
        std::copy(row, row + static_cast<std::size_t>(dst_w) * 3, dst.scanLine(y++));
    });
    for (int sy = 0; sy < src.height(); ++sy) scaler.push(src.constScanLine(sy));
    if (gauge) gauge(6);
    *out_w = dst_w;
    *out_h = dst_h;
    try {
        return encode_gif(dst);
    } catch (const PlatformError&) {
        throw EncodeFailure{};
    }
}

}  // namespace

ResampleResult redimensionne_image(const QString& source, const QString& destination, int percentage, int quality,
                                   const std::function<void(int)>& gauge) {
    const PictureKind asked = picture_kind(source);
    if (asked == PictureKind::Unknown) return failure(kMessageTypeNonGere);
    if (gauge) gauge(3);
    if (source.isEmpty() || !QFileInfo(source).isFile()) return failure(nullptr);
    percentage = std::max(percentage, 1);

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) return failure(asked == PictureKind::Jpeg ? kMessageErreurChargement : nullptr);
    const QByteArray bytes = file.readAll();
    file.close();

    // The content decides how the bytes are read: "temp.jpg" holds GIF data for a GIF picture.
    const PictureKind kind = picture_kind_of_bytes(bytes) == PictureKind::Gif ? PictureKind::Gif : PictureKind::Jpeg;
    ResampleResult result;
    QByteArray encoded;
    if (kind == PictureKind::Jpeg) {
        try {
            encoded = resample_jpeg(bytes, percentage, quality, &result.width, &result.height, gauge);
        } catch (const PlatformError&) {
            return failure(kMessageErreurChargement);
        } catch (const EncodeFailure&) {
            return failure(kMessageErreurSauvegarde);
        }
    } else {
        try {
            encoded = resample_gif(bytes, source, percentage, &result.width, &result.height, gauge);
        } catch (const EncodeFailure&) {
            return failure(kMessageErreurSauvegarde);
        }
    }
    if (gauge) gauge(7);
    try {
        write_file_atomic(destination, encoded);
    } catch (const FileError&) {
        return failure(kMessageErreurSauvegarde);
    }
    if (gauge) gauge(8);
    result.ok = true;
    return result;
}

ViewResample resample_to_view(const QString& chosen, int view_width, const QString& destination,
                              const std::function<void(int)>& gauge) {
    ViewResample v;
    v.source_width = picture_size(chosen).width();
    v.percentage = view_percentage(view_width, v.source_width);
    v.result = redimensionne_image(chosen, destination, v.percentage, 85, gauge);
    return v;
}
