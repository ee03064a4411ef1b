/*
 * Resamples JPEG and GIF files with a two-pass Lanczos filter. Weights are computed once per axis;
 * each source row is filtered along x into a ring of float rows, and a target row is summed from
 * the ring and handed to a sink as soon as its last source row is in. The JPEG path streams from
 * reader to scaler to encoder, while the GIF path holds both pictures whole. The entry point
 * accepts a file by its suffix, chooses the path by its content, turns most failures into messages
 * for the user and writes the destination last. Source rows must be pushed from top to bottom.
 */
#include "picture/core/picture_resample.h"

#include "picture/core/band_reader.h"
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "picture/core/work_pool.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

const char* const kMessageTypeNonGere = "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif";
const char* const kMessageErreurChargement = "Erreur durant le chargement de l'image!";
const char* const kMessageErreurSauvegarde = "Erreur durant la sauvegarde de l'image!";

namespace {

// sinc(x) * sinc(x / 3), written as one fraction. At 0 that would be 0 / 0, hence the early 1. The
// curve dips below zero, about -0.135 at x = 1.5, so filtered values can leave 0..255 and are
// clamped after the second pass.
double lanczos3(double x) {
    constexpr double kPi = 3.14159265358979323846;
    x = std::fabs(x);
    if (x < 1e-9) return 1.0;
    if (x >= 3.0) return 0.0;
    const double px = kPi * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

}  // namespace

// Shrinking 1000 to 250 gives scale 4, support 12 and span 25; enlarging 100 to 200 keeps stretch
// at 1, so support is 3 and span 7. The first indices never decrease from one target pixel to the
// next, and both the ring and ready_rows rely on that.
RowScaler::Taps RowScaler::taps(int src, int dst) {
    Taps t;
    const double scale = static_cast<double>(src) / dst;
    const double stretch = std::max(1.0, scale);  // the kernel's width in source pixels per unit
    const double support = 3.0 * stretch;
    t.span = static_cast<int>(std::ceil(support)) * 2 + 1;
    t.first.resize(static_cast<std::size_t>(dst));
    t.weights.assign(static_cast<std::size_t>(dst) * t.span, 0.0f);
    std::vector<double> w(static_cast<std::size_t>(t.span));
    for (int i = 0; i < dst; ++i) {
        // Positions are pixel centres, hence the halves. In the 1000 to 250 case, target 0 is
        // centred on 2 and uses sources 0 to 14, its other 10 weights staying 0; target 100 is
        // centred on 402 and uses 390 to 414.
        const double centre = (i + 0.5) * scale;
        // Taps outside the picture are left out and the others renormalised.
        int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(src - 1, static_cast<int>(std::ceil(centre + support)));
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
        // Dividing by the sum makes the weights add up to 1, so a flat area keeps its value, at
        // the borders too.
        for (int k = 0; k < t.span; ++k) t.weights[static_cast<std::size_t>(i) * t.span + k] = static_cast<float>(w[k] / sum);
    }
    return t;
}

RowScaler::RowScaler(int src_w, int src_h, int dst_w, int dst_h, Sink sink, int batch)
    : batch_(std::max(1, batch)), src_w_(src_w), src_h_(src_h), dst_w_(dst_w), dst_h_(dst_h), sink_(std::move(sink)) {
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        throw PlatformError(QStringLiteral("Taille d'image incorrecte : %1 x %2 vers %3 x %4")
                                .arg(src_w).arg(src_h).arg(dst_w).arg(dst_h));
    tx_ = taps(src_w, dst_w);
    ty_ = taps(src_h, dst_h);
    // A batch's rows go in after the rows still awaited by the next target row (fewer than
    // one span), so a span and a batch less one never overwrite a row that is still needed.
    ring_rows_ = static_cast<int>(std::min<std::int64_t>(src_h, std::int64_t{ty_.span} + batch_ - 1));
    ring_.resize(static_cast<std::size_t>(ring_rows_) * dst_w * 3);
    acc_.resize(static_cast<std::size_t>(dst_w) * 3);
    out_.resize(static_cast<std::size_t>(dst_w) * 3);
}

// Writes nothing but out and a buffer of the calling thread, so push_rows can run it on several
// threads at once. The results stay unclamped floats: rounding here would add an error to the
// second pass.
void RowScaler::filter_row(const std::uint8_t* rgb, float* out) const {
    // A pixel as four floats (the last unused), so that each tap is one vector step.
    typedef float Pixel __attribute__((vector_size(16)));
    thread_local std::vector<Pixel> pixels;
    // The buffer outlives the call and may come from a wider picture, so it only grows.
    if (pixels.size() < static_cast<std::size_t>(src_w_)) pixels.resize(static_cast<std::size_t>(src_w_));
    for (int x = 0; x < src_w_; ++x)
        pixels[static_cast<std::size_t>(x)] = Pixel{static_cast<float>(rgb[3 * x]), static_cast<float>(rgb[3 * x + 1]),
                                                    static_cast<float>(rgb[3 * x + 2]), 0.0f};
    const int span = tx_.span;
    for (int x = 0; x < dst_w_; ++x) {
        const float* w = &tx_.weights[static_cast<std::size_t>(x) * span];
        const Pixel* p = &pixels[static_cast<std::size_t>(tx_.first[x])];
        // A window can reach past the last pixel, where its weights are padding: 10 pixels scaled
        // to 5 have a span of 13 but only 10 sources to read.
        const int n = std::min(span, src_w_ - tx_.first[x]);
        Pixel sum = {0, 0, 0, 0};
        for (int k = 0; k < n; ++k) sum += w[k] * p[k];
        out[x * 3] = sum[0], out[x * 3 + 1] = sum[1], out[x * 3 + 2] = sum[2];
    }
}

// Needs the row's source rows still in the ring, which ready_rows and the ring's size ensure. acc
// and out belong to the caller, so that threads can work on different target rows.
void RowScaler::scale_column(int t, float* acc, std::uint8_t* out) const {
    typedef float Four __attribute__((vector_size(16)));
    const std::size_t row = static_cast<std::size_t>(dst_w_) * 3;
    const int span = ty_.span;
    const int first = ty_.first[t];
    const int n = std::min(span, src_h_ - first);
    const float* w = &ty_.weights[static_cast<std::size_t>(t) * span];
    thread_local std::vector<const float*> rows;
    thread_local std::vector<float> weights;
    rows.clear();
    weights.clear();
    for (int k = 0; k < n; ++k) {
        // Padding and exact zeros add nothing to the sum, so their rows are not read.
        if (w[k] == 0.0f) continue;
        rows.push_back(&ring_[static_cast<std::size_t>((first + k) % ring_rows_) * row]);
        weights.push_back(w[k]);
    }
    const int used = static_cast<int>(rows.size());
    // Four values at a time, each summed over the taps in their order.
    std::size_t i = 0;
    for (; i + 4 <= row; i += 4) {
        Four sum = {0, 0, 0, 0};
        for (int k = 0; k < used; ++k) {
            Four v;
            // Copied through memcpy because the float rows need not be aligned to 16 bytes.
            std::memcpy(&v, rows[k] + i, sizeof v);
            sum += weights[k] * v;
        }
        std::memcpy(acc + i, &sum, sizeof sum);
    }
    // A row has 3 * dst_w_ values, often no multiple of 4: 5 pixels make 15, three steps of four
    // and 3 values left for this loop.
    for (; i < row; ++i) {
        float sum = 0;
        for (int k = 0; k < used; ++k) sum += weights[k] * rows[k][i];
        acc[i] = sum;
    }
    for (i = 0; i < row; ++i) {
        // Adding a half before truncating rounds to nearest: 127.4 gives 127 and 127.6 gives 128.
        // The clamp catches the filter's overshoot.
        const float v = acc[i] + 0.5f;
        out[i] = static_cast<std::uint8_t>(v <= 0.0f ? 0 : v >= 255.0f ? 255 : static_cast<int>(v));
    }
}

// Counts on from next_out_ and stops at the first row that still lacks a source row. Near the
// bottom the window is cut at src_h_, so the last source row makes the remaining targets ready and
// no final flush is needed.
int RowScaler::ready_rows() const {
    int t = next_out_;
    while (t < dst_h_ && ty_.first[t] + std::min(ty_.span, src_h_ - ty_.first[t]) <= y_) ++t;
    return t;
}

void RowScaler::emit_rows() {
    for (const int end = ready_rows(); next_out_ < end; ++next_out_) {
        scale_column(next_out_, acc_.data(), out_.data());
        sink_(out_.data());
    }
}

void RowScaler::push(const std::uint8_t* rgb) {
    // Rows beyond the picture's height are ignored.
    if (y_ >= src_h_) return;
    filter_row(rgb, &ring_[static_cast<std::size_t>(y_ % ring_rows_) * dst_w_ * 3]);
    ++y_;
    emit_rows();
}

void RowScaler::push_rows(const std::uint8_t* rows, std::size_t stride, int n, WorkPool* pool) {
    n = std::min(n, src_h_ - y_);
    if (!pool) {
        for (int i = 0; i < n; ++i) push(rows + stride * static_cast<std::size_t>(i));
        return;
    }
    const std::size_t row = static_cast<std::size_t>(dst_w_) * 3;
    for (int done = 0; done < n;) {
        // Never more than batch_ rows at once: the ring has room for just that many beyond a span,
        // and a longer run would overwrite rows that the next target still needs.
        const int k = std::min(batch_, n - done);
        const std::uint8_t* part = rows + stride * static_cast<std::size_t>(done);
        const int y0 = y_;
        pool->for_slices(k, [&](int b, int e) {
            for (int i = b; i < e; ++i)
                filter_row(part + stride * static_cast<std::size_t>(i),
                           &ring_[static_cast<std::size_t>((y0 + i) % ring_rows_) * row]);
        });
        // Moved on only after the slices are filtered, since y_ tells ready_rows which rows can be
        // used.
        y_ += k;
        done += k;
        const int first = next_out_, end = ready_rows();
        // When shrinking strongly, a batch may complete no target row at all.
        if (end == first) continue;
        if (out_.size() < row * static_cast<std::size_t>(end - first)) out_.resize(row * static_cast<std::size_t>(end - first));
        pool->for_slices(end - first, [&](int b, int e) {
            // Each slice has its own accumulator, because acc_ is shared. In the loop below t
            // counts from first, so every target row has its own place in out_.
            std::vector<float> acc(row);
            for (int t = b; t < e; ++t) scale_column(first + t, acc.data(), out_.data() + row * static_cast<std::size_t>(t));
        });
        // The sink runs on the calling thread, in row order, so it needs no locking and an encoder
        // can be fed directly.
        for (int t = first; t < end; ++t) sink_(out_.data() + row * static_cast<std::size_t>(t - first));
        next_out_ = end;
    }
}

// 3001 at 50 % is 1500.5 and gives 1500, the even neighbour; 1 at 10 % rounds to 0 and is raised
// to 1. The product is taken in 64 bits, as it can exceed an int.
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
    // With a null message the result is a failure that tells the user nothing.
    if (message) r.message = QString::fromUtf8(message);
    return r;
}

// Largest libjpeg scale that leaves the Lanczos step at least a factor of two: libjpeg's
// scaled inverse DCT keeps more aliasing than the filter, so a decode that just covers the
// target loses detail against a full-resolution reference (0.1 to 0.2 dB at 8000 and
// 16000 pixels).
int decode_scale(int src_w, int src_h, int dst_w, int dst_h) {
    // Tried from the strongest reduction down. For 8000 x 6000 to 1000 x 750, 8 gives 1000 x 750,
    // too small, while 4 gives 2000 x 1500, exactly twice the target. Both sides must pass.
    for (int s : {8, 4, 2}) {
        const std::int64_t w = (src_w + s - 1) / s, h = (src_h + s - 1) / s;
        if (w >= 2 * std::int64_t{dst_w} && h >= 2 * std::int64_t{dst_h}) return s;
    }
    return 1;
}

// The picture is streamed from its file: neither it nor its decoded pixels are held whole.
QByteArray resample_jpeg(const QString& path, int percentage, int quality, int* out_w, int* out_h,
                         const std::function<void(int)>& gauge) {
    int src_w = 0, src_h = 0;
    {
        // The source size is needed before a decoding scale can be chosen, so a first reader
        // fetches it and is gone before the real one opens the file.
        JpegReader probe(path);
        src_w = probe.sourceWidth();
        src_h = probe.sourceHeight();
    }
    const int dst_w = resampled_size(src_w, percentage), dst_h = resampled_size(src_h, percentage);
    JpegReader reader(path, decode_scale(src_w, src_h, dst_w, dst_h));
    reader.useBands();
    if (gauge) gauge(4);
    // Declared before the writer, which keeps writing into it, so it also outlives the writer.
    QByteArray out;
    std::unique_ptr<JpegWriter> writer;
    try {
        writer = std::make_unique<JpegWriter>(&out, dst_w, dst_h, quality);
    } catch (const PlatformError&) {
        throw EncodeFailure{};
    }
    // Takes the reader's reduced size, not the source's. A failed write is rethrown as
    // EncodeFailure, so that the caller reports a save error and not a load error.
    RowScaler scaler(reader.width(), reader.height(), dst_w, dst_h, [&](const std::uint8_t* row) {
        try {
            writer->writeRow(row);
        } catch (const PlatformError&) {
            throw EncodeFailure{};
        }
    });
    // Decoding runs ahead on a thread of its own while the rows are scaled and encoded here.
    const std::size_t row_bytes = static_cast<std::size_t>(reader.width()) * 3;
    // Declared after reader, which its callback uses, so it is destroyed first, also when
    // EncodeFailure unwinds from the loop below.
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
        // The scaler emits dst_h rows in order, so counting calls is enough to find the line.
        std::copy(row, row + static_cast<std::size_t>(dst_w) * 3, dst.scanLine(y++));
    });
    for (int sy = 0; sy < src.height(); ++sy) scaler.push(src.constScanLine(sy));
    if (gauge) gauge(6);
    *out_w = dst_w;
    *out_h = dst_h;
    // Only encoding is wrapped: a PlatformError from decoding or from the allocation above reaches
    // the caller unchanged.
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
    // A JPEG that cannot be opened gets a message; a GIF fails silently.
    if (!file.open(QIODevice::ReadOnly)) return failure(asked == PictureKind::Jpeg ? kMessageErreurChargement : nullptr);
    // The content decides how the bytes are read: "temp.jpg" holds GIF data for a GIF picture.
    const PictureKind kind = picture_kind_of_bytes(file.peek(8)) == PictureKind::Gif ? PictureKind::Gif : PictureKind::Jpeg;
    ResampleResult result;
    QByteArray encoded;
    if (kind == PictureKind::Jpeg) {
        try {
            // Closed because resample_jpeg opens the path itself.
            file.close();
            encoded = resample_jpeg(source, percentage, quality, &result.width, &result.height, gauge);
        } catch (const PlatformError&) {
            return failure(kMessageErreurChargement);
        } catch (const EncodeFailure&) {
            return failure(kMessageErreurSauvegarde);
        }
    } else {
        // PlatformError is deliberately not caught here, so an unreadable GIF leaves the function
        // as an exception, unlike an unreadable JPEG.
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
        // The encoded picture is complete by now, so a failure before this point leaves an
        // existing destination as it was.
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
    // Percentages are whole, so the width is only near the view's: a 3000-pixel picture for a view
    // of 800 gets 27 % and comes out 810 wide. A format whose size Qt can read but whose suffix is
    // not handled gets this far, then returns with the unhandled-type message.
    v.result = redimensionne_image(chosen, destination, v.percentage, 85, gauge);
    return v;
}
