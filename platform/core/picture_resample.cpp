/*
 * Scales a JPEG or GIF file by a percentage and writes it back in the kind its content has. The
 * decoded rows are pushed in order into a RowScaler, which filters each one horizontally into a
 * ring of float rows and hands out a target row as soon as the last source row it needs has
 * arrived. JPEG rows go straight on to the writer, while a GIF is decoded and rebuilt whole.
 * Encoding errors travel as EncodeFailure, so that redimensionne_image can answer with the saving
 * message instead of the loading one.
 */
#include "platform/core/picture_resample.h"

#include "platform/core/atomic_file.h"
#include "platform/core/band_reader.h"
#include "platform/core/errors.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/numbers.h"
#include "platform/core/picture_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

const char* const kMessageTypeNonGere = "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif";
const char* const kMessageErreurChargement = "Erreur durant le chargement de l'image!";
const char* const kMessageErreurSauvegarde = "Erreur durant la sauvegarde de l'image!";

namespace {

// The Lanczos window of radius 3, sinc(x) * sinc(x / 3). Around 0 the formula would divide 0 by 0,
// so its limit 1 is returned; between 1 and 2 it is negative, which is why filtered values can
// leave 0..255.
double lanczos3(double x) {
    constexpr double kPi = 3.14159265358979323846;
    x = std::fabs(x);
    if (x < 1e-9) return 1.0;
    if (x >= 3.0) return 0.0;
    const double px = kPi * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

}  // namespace

// For each target pixel, the first source index and `span` weights that add up to 1. With 400
// pixels to 100, scale is 4, support 12 and span 25; target pixel 10 has its centre at 42 and
// takes source pixels 30 to 54.
RowScaler::Taps RowScaler::taps(int src, int dst) {
    Taps t;
    const double scale = static_cast<double>(src) / dst;
    // When shrinking, the kernel widens with the scale so that every source pixel contributes;
    // when enlarging it keeps its natural radius of 3 source pixels.
    const double stretch = std::max(1.0, scale);  // the kernel's width in source pixels per unit
    const double support = 3.0 * stretch;
    t.span = static_cast<int>(std::ceil(support)) * 2 + 1;
    t.first.resize(static_cast<std::size_t>(dst));
    t.weights.assign(static_cast<std::size_t>(dst) * t.span, 0.0f);
    std::vector<double> w(static_cast<std::size_t>(t.span));
    for (int i = 0; i < dst; ++i) {
        const double centre = (i + 0.5) * scale;
        // Taps outside the picture are left out and the others renormalised.
        int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(src - 1, static_cast<int>(std::ceil(centre + support)));
        // floor and ceil together can cover one pixel more than span. At scale 1 (span 7) a centre
        // of 10.5 gives 7 to 14, eight pixels; lo moves up to 8, and the dropped pixel lies at
        // distance 3, where the kernel is 0.
        lo = std::max(lo, hi - t.span + 1);
        double sum = 0;
        for (int k = 0; k < t.span; ++k) {
            const int s = lo + k;
            w[k] = s <= hi ? lanczos3((s + 0.5 - centre) / stretch) : 0.0;
            sum += w[k];
        }
        if (sum == 0) {  // cannot happen for a window around the centre; a guard all the same
            w.assign(w.size(), 0.0);
            w[0] = sum = 1.0;
        }
        t.first[i] = lo;
        for (int k = 0; k < t.span; ++k) t.weights[static_cast<std::size_t>(i) * t.span + k] = static_cast<float>(w[k] / sum);
    }
    return t;
}

RowScaler::RowScaler(int src_w, int src_h, int dst_w, int dst_h, Sink sink)
    : src_w_(src_w), src_h_(src_h), dst_w_(dst_w), dst_h_(dst_h), sink_(std::move(sink)) {
    // Checked before taps(), which divides by the target size.
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        throw PlatformError(QStringLiteral("Taille d'image incorrecte : %1 x %2 vers %3 x %4")
                                .arg(src_w).arg(src_h).arg(dst_w).arg(dst_h));
    tx_ = taps(src_w, dst_w);
    ty_ = taps(src_h, dst_h);
    // A target row draws on at most ty_.span consecutive source rows, so the ring needs no more
    // than that, or the whole picture when it is shorter.
    ring_rows_ = std::min(src_h, ty_.span);
    ring_.resize(static_cast<std::size_t>(ring_rows_) * dst_w * 3);
    acc_.resize(static_cast<std::size_t>(dst_w) * 3);
    out_.resize(static_cast<std::size_t>(dst_w) * 3);
}

void RowScaler::filter_row(const std::uint8_t* rgb, float* out) const {
    const int span = tx_.span;
    for (int x = 0; x < dst_w_; ++x) {
        const float* w = &tx_.weights[static_cast<std::size_t>(x) * span];
        const std::uint8_t* p = rgb + static_cast<std::size_t>(tx_.first[x]) * 3;
        // Near the right edge first + span can run past the row; the weights there are 0, and the
        // cut keeps the reads inside the row.
        const int n = std::min(span, src_w_ - tx_.first[x]);
        float r = 0, g = 0, b = 0;
        for (int k = 0; k < n; ++k, p += 3) {
            r += w[k] * p[0];
            g += w[k] * p[1];
            b += w[k] * p[2];
        }
        out[x * 3] = r, out[x * 3 + 1] = g, out[x * 3 + 2] = b;
    }
}

// Sends out every target row whose source rows are all in the ring: often none per push when
// shrinking, several when enlarging. The window's end is capped at src_h_, so the last push
// releases all remaining rows and no closing call is needed.
void RowScaler::emit_rows() {
    const std::size_t row = static_cast<std::size_t>(dst_w_) * 3;
    const int span = ty_.span;
    while (next_out_ < dst_h_) {
        const int first = ty_.first[next_out_];
        const int n = std::min(span, src_h_ - first);
        if (first + n > y_) return;  // its last source row has not come yet
        std::fill(acc_.begin(), acc_.end(), 0.0f);
        const float* w = &ty_.weights[static_cast<std::size_t>(next_out_) * span];
        for (int k = 0; k < n; ++k) {
            if (w[k] == 0.0f) continue;
            // Source row r lives in slot r % ring_rows_. It is still there because push() emits
            // what is ready before the next row can overwrite the oldest one.
            const float* src = &ring_[static_cast<std::size_t>((first + k) % ring_rows_) * row];
            const float wk = w[k];
            for (std::size_t i = 0; i < row; ++i) acc_[i] += wk * src[i];
        }
        for (std::size_t i = 0; i < row; ++i) {
            // Adding 0.5 before the cast rounds to nearest (127.6 becomes 128); the clamp catches
            // overshoot from the negative weights.
            const float v = acc_[i] + 0.5f;
            out_[i] = static_cast<std::uint8_t>(v <= 0.0f ? 0 : v >= 255.0f ? 255 : static_cast<int>(v));
        }
        sink_(out_.data());
        ++next_out_;
    }
}

// Rows must come from top to bottom, src_h_ of them; further ones are ignored.
void RowScaler::push(const std::uint8_t* rgb) {
    if (y_ >= src_h_) return;
    filter_row(rgb, &ring_[static_cast<std::size_t>(y_ % ring_rows_) * dst_w_ * 3]);
    ++y_;
    emit_rows();
}

int resampled_size(int size, int percentage) {
    // The product is taken in 64 bits so that it cannot overflow. 333 at 50 % is 166.5 and gives
    // 166; 1 at 10 % rounds to 0 and is raised to 1.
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

// With a null message the result is a failure that shows the user nothing.
ResampleResult failure(const char* message) {
    ResampleResult r;
    if (message) r.message = QString::fromUtf8(message);
    return r;
}

// Largest libjpeg scale whose output still covers the target size. libjpeg's scaled
// inverse DCT is itself a fair low-pass filter, so the Lanczos step after it needs no
// further margin (a decode twice as large was measured to gain nothing).
int decode_scale(int src_w, int src_h, int dst_w, int dst_h) {
    for (int s : {8, 4, 2}) {
        // Sizes round up, as libjpeg's scaled output does. From 4000 x 3000 to 900 x 675, 8 gives
        // only 500 x 375, while 4 gives 1000 x 750 and is chosen.
        const int w = (src_w + s - 1) / s, h = (src_h + s - 1) / s;
        if (w >= dst_w && h >= dst_h) return s;
    }
    return 1;
}

// The picture is streamed from its file: neither it nor its decoded pixels are held whole.
QByteArray resample_jpeg(const QString& path, int percentage, int quality, int* out_w, int* out_h,
                         const std::function<void(int)>& gauge) {
    int src_w = 0, src_h = 0;
    {
        // The decode scale depends on the picture's size, so a first reader only fetches that size
        // and is gone before the real one opens the file.
        JpegReader probe(path);
        src_w = probe.sourceWidth();
        src_h = probe.sourceHeight();
    }
    const int dst_w = resampled_size(src_w, percentage), dst_h = resampled_size(src_h, percentage);
    JpegReader reader(path, decode_scale(src_w, src_h, dst_w, dst_h));
    if (gauge) gauge(4);
    QByteArray out;
    std::unique_ptr<JpegWriter> writer;
    try {
        writer = std::make_unique<JpegWriter>(&out, dst_w, dst_h, quality);
    } catch (const PlatformError&) {
        // Reader and writer both fail with PlatformError; converting the writer's here and below
        // keeps the two causes apart for the caller.
        throw EncodeFailure{};
    }
    // The scaler starts from the reader's reduced size, not from src_w and src_h, and does only
    // what libjpeg's scale left over.
    RowScaler scaler(reader.width(), reader.height(), dst_w, dst_h, [&](const std::uint8_t* row) {
        try {
            writer->writeRow(row);
        } catch (const PlatformError&) {
            throw EncodeFailure{};
        }
    });
    // Decoding runs ahead on a thread of its own while the rows are scaled and encoded here.
    const std::size_t row_bytes = static_cast<std::size_t>(reader.width()) * 3;
    BandReader bands([&reader](std::uint8_t* rgb, int rows) { return reader.readRows(rgb, rows); }, row_bytes,
                     reader.height());
    for (BandReader::Band b = bands.next(); b.count > 0; b = bands.next())
        for (int i = 0; i < b.count; ++i) scaler.push(b.rows + row_bytes * i);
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
        // Copied row by row because QImage pads its scan lines to a multiple of 4 bytes.
        std::copy(row, row + static_cast<std::size_t>(dst_w) * 3, dst.scanLine(y++));
    });
    // push() reads three bytes per pixel, so src has to be in a packed RGB format.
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
    // Only a name of JPEG kind gets a message here; a GIF that cannot be opened fails silently.
    if (!file.open(QIODevice::ReadOnly)) return failure(asked == PictureKind::Jpeg ? kMessageErreurChargement : nullptr);
    // The content decides how the bytes are read: "temp.jpg" holds GIF data for a GIF picture.
    const PictureKind kind = picture_kind_of_bytes(file.peek(8)) == PictureKind::Gif ? PictureKind::Gif : PictureKind::Jpeg;
    ResampleResult result;
    QByteArray encoded;
    if (kind == PictureKind::Jpeg) {
        try {
            file.close();
            encoded = resample_jpeg(source, percentage, quality, &result.width, &result.height, gauge);
        } catch (const PlatformError&) {
            return failure(kMessageErreurChargement);
        } catch (const EncodeFailure&) {
            return failure(kMessageErreurSauvegarde);
        }
    } else {
        // PlatformError is not caught on this path: an undecodable GIF or a lack of memory for the
        // target reaches the caller as an exception, unlike a JPEG's loading error.
        try {
            const QByteArray bytes = file.readAll();
            file.close();
            encoded = resample_gif(bytes, source, percentage, &result.width, &result.height, gauge);
        } catch (const EncodeFailure&) {
            return failure(kMessageErreurSauvegarde);
        }
    }
    if (gauge) gauge(7);
    try {
        // The destination is first touched once the whole picture is encoded, so a failed decode
        // or encode leaves an existing file there as it was.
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
    // A whole percentage rarely hits the view's width exactly: a 3000 pixel picture for a 1000
    // pixel view gets 33 % and comes out 990 wide, as result.width tells.
    v.percentage = view_percentage(view_width, v.source_width);
    v.result = redimensionne_image(chosen, destination, v.percentage, 85, gauge);
    return v;
}
