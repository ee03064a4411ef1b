/*
 * Turns encoded picture bytes into RGB888 images, and images back into JPEG or GIF bytes. Decoding
 * picks its path from the signature, not the file name: JPEG rows come from a JpegReader, a GIF
 * goes to Qt once its claimed area has been checked, and other bytes go to Qt with no format
 * named. A loaded picture carries its original bytes beside the pixels, and those bytes are what
 * gets written later. Encoders build their result in memory before a file is touched. An atomic
 * count of decodings and Qt's process-wide allocation limit outlive the calls.
 */
#include "picture/core/picture_codec.h"

#include "picture/core/jpeg_stream.h"
#include "picture/core/page_filler.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/file_read.h"
#include "platform/core/paths.h"

#include <QBuffer>
#include <QHash>
#include <QFile>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

PictureKind picture_kind(const QString& path) {
    const QString suffix = suffix_lower(path);
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return PictureKind::Jpeg;
    if (suffix == QLatin1String("gif")) return PictureKind::Gif;
    return PictureKind::Unknown;
}

// The longest signature is six bytes, so the 8 that callers peek at are enough. Shorter or empty
// input matches nothing and gives Unknown.
PictureKind picture_kind_of_bytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8")) return PictureKind::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return PictureKind::Gif;
    return PictureKind::Unknown;
}

namespace {

QByteArray read_whole(const QString& path) {
    refuse_folder(path);
    return read_file_bytes(path);
}


QImage read_with_qt(const QByteArray& bytes, const QByteArray& format, const QString& name) {
    raise_allocation_limit();
    QBuffer buffer;
    // The data has to be set before the buffer is opened: QBuffer refuses setData while open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull())
        throw PlatformError(QStringLiteral("Image illisible \"%1\" : %2").arg(name, reader.errorString()));
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

void raise_allocation_limit() {
    // Qt counts in MB of its own 32-bit pixels.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1 << 20)));
}

QImage decode_rows(JpegReader& reader) {
    QImage image(reader.width(), reader.height(), QImage::Format_RGB888);
    if (image.isNull())
        throw PlatformError(QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels")
                                .arg(reader.width())
                                .arg(reader.height()));
    // Declared after the image, so it is destroyed first, on return and on a throw alike: its job
    // is stopped before the pixel buffer can go away.
    const PageFiller filler(image.bits(), static_cast<std::size_t>(image.sizeInBytes()));
    // The stride is passed because QImage pads rows to 4 bytes: 5 pixels take 15 bytes but 16 are
    // stepped over. The new image's pixels start uninitialised, so a short row count throws rather
    // than return the unfilled part.
    if (reader.readAll(image.bits(), static_cast<std::size_t>(image.bytesPerLine())) != image.height())
        throw PlatformError(QStringLiteral("Image JPEG incomplète"));
    return image;
}

QImage decode_jpeg(const QByteArray& bytes, int scale_denom) {
    JpegReader reader(bytes, scale_denom);
    reader.useBands();
    return decode_rows(reader);
}

QImage decode_jpeg_file(const QString& path, int scale_denom) {
    JpegReader reader(path, scale_denom);
    reader.useBands();
    return decode_rows(reader);
}

// A GIF's canvas and frames are allocated whole before any pixel is read, so a few bytes
// can claim gigabytes. LZW gives at most 4096 pixels a code of at least 3 bits, about 11000
// pixels a byte: a claimed area far beyond what the file can fill is refused (small areas
// never are).
long long gif_claimed_pixels(const QByteArray& b) {
    // Reading past the end gives 0, so a truncated file needs no other bounds check: a 0 ends a
    // run of sub-blocks and is no known block kind.
    const auto byte = [&](qsizetype i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
    // Little-endian: bytes 0x40 0x01 give 320.
    const auto u16 = [&](qsizetype i) { return static_cast<long long>(byte(i) | (byte(i + 1) << 8)); };
    // Qt's canvas is as wide as the screen or the widest frame's right edge, and as tall as
    // the screen or the lowest frame's bottom edge, whichever of each is larger.
    long long wide = u16(6), tall = u16(8);
    // The signature takes 6 bytes and the screen descriptor 7. A global colour table may follow,
    // of 3 * 2^(n+1) bytes for the low three bits n: n = 7 gives 768 bytes, so the first block is
    // at 781.
    qsizetype i = 13;
    if (byte(10) & 0x80) i += 3 * (2 << (byte(10) & 7));
    const auto skip_sub_blocks = [&] {
        while (i < b.size() && byte(i) != 0) i += byte(i) + 1;
        // Steps over the zero byte that ends the sub-blocks.
        ++i;
    };
    while (i < b.size()) {
        const unsigned kind = byte(i);
        if (kind == 0x21) {  // extension: label, then sub-blocks
            i += 2;
            skip_sub_blocks();
        } else if (kind == 0x2C) {  // a frame: its place and size, then its pixels
            // The offsets count from the 0x2C byte: left at 1, top at 3, width at 5, height at 7,
            // flags at 9. A frame 300 wide placed at 100 on a 320-wide screen makes the canvas 400
            // wide.
            wide = std::max(wide, u16(i + 1) + u16(i + 5));
            tall = std::max(tall, u16(i + 3) + u16(i + 7));
            const unsigned packed = byte(i + 9);
            i += 10;
            if (packed & 0x80) i += 3 * (2 << (packed & 7));
            ++i;  // LZW code size
            skip_sub_blocks();
        } else {
            break;  // the trailer, or something Qt will refuse anyway
        }
    }
    // Each side can reach 65535 + 65535 = 131070, so the product needs 64 bits.
    return wide * tall;
}

QImage decode_gif(const QByteArray& bytes, const QString& name) {
    const long long claimed = gif_claimed_pixels(bytes);
    // 16384 pixels a byte leaves a margin over LZW's best of about 11000. A 100-byte file gets the
    // floor of 16 million pixels, a 10000-byte file 163840000. The check must come before Qt is
    // called, since Qt allocates from the claimed size.
    const long long fillable = std::max(16LL * 1000 * 1000, static_cast<long long>(bytes.size()) * 16384);
    if (claimed > std::min(fillable, kMaxPicturePixels))
        throw PlatformError(QStringLiteral("Image trop grande \"%1\" : %2 millions de pixels pour un fichier de %3 octets")
                                .arg(name)
                                .arg(claimed / 1000000)
                                .arg(bytes.size()));
    return read_with_qt(bytes, "gif", name);
}

namespace {
std::atomic<std::uint64_t> decoded{0};
}  // namespace

std::uint64_t pictures_decoded() { return decoded.load(); }

Picture decode_picture(const QByteArray& bytes, const QString& name) {
    // Counted before the work, so an attempt that throws counts too. Direct calls to decode_jpeg,
    // decode_jpeg_file or decode_gif do not.
    ++decoded;
    Picture p;
    p.kind = picture_kind_of_bytes(bytes);
    switch (p.kind) {
    case PictureKind::Jpeg:
        p.image = decode_jpeg(bytes);
        break;
    case PictureKind::Gif:
        p.image = decode_gif(bytes, name);
        break;
    case PictureKind::Unknown:
        p.image = read_with_qt(bytes, QByteArray(), name);
        break;
    }
    p.encoded = bytes;
    return p;
}

Picture load_picture(const QString& path) {
    const QByteArray bytes = read_whole(path);
    try {
        return decode_picture(bytes, path);
    } catch (const FileError&) {
        // Handled first, so that a file error leaves as it is and is not rewrapped below as a
        // plain PlatformError.
        throw;
    } catch (const PlatformError& e) {
        // Messages from decode_gif and read_with_qt already quote the path, passed to them as the
        // name. Those of decode_rows do not, and become, for instance, Image JPEG incomplète
        // ("a.jpg").
        if (e.message().contains(path)) throw;
        throw PlatformError(QStringLiteral("%1 (\"%2\")").arg(e.message(), path));
    }
}

QSize picture_size(const QString& path) {
    refuse_folder(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, f.errorString()));
    // peek leaves the read position at the start, so the QImageReader below still sees the whole
    // header. For a JPEG the handle is closed, as JpegReader opens the path itself.
    if (picture_kind_of_bytes(f.peek(8)) == PictureKind::Jpeg) {
        f.close();
        JpegReader reader(path);
        return QSize(reader.sourceWidth(), reader.sourceHeight());
    }
    raise_allocation_limit();
    QImageReader reader(&f);
    const QSize size = reader.size();
    if (!size.isValid())
        throw PlatformError(QStringLiteral("Image illisible \"%1\" : %2").arg(path, reader.errorString()));
    return size;
}

QByteArray encode_jpeg(const QImage& image, int quality, bool greyscale) {
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    JpegWriter writer(&out, rgb.width(), rgb.height(), quality, greyscale);
    for (int y = 0; y < rgb.height(); ++y) writer.writeRow(rgb.constScanLine(y));
    writer.finish();
    return out;
}

namespace {

// giflib's write callback: UserData is the QByteArray given to EGifOpen. Returning the full length
// reports success; giflib takes any other count as a failed write.
int gif_append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void gif_fail(int code) {
    throw PlatformError(QStringLiteral("Impossible de coder l'image GIF : %1").arg(QString::fromLatin1(GifErrorString(code))));
}

// Closes the handle when an error unwinds encode_gif. The close's own error is dropped because
// another exception is already on its way.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// A picture of at most 256 colours keeps them exactly.
bool exact_palette(const QImage& rgb, std::vector<GifByteType>& indices, GifColorType* colours) {
    QHash<quint32, int> index_of;
    std::size_t i = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* p = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) {
            // Packs a colour into one integer: (18, 52, 86) becomes 0x123456.
            const quint32 key = (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
            auto it = index_of.constFind(key);
            if (it == index_of.constEnd()) {
                // The 257th distinct colour ends the attempt with both outputs partly filled; the
                // caller's quantiser then overwrites them. Up to that point indices follow first
                // appearance, so the top left pixel has index 0 and each index fits a byte.
                if (index_of.size() == 256) return false;
                const int k = static_cast<int>(index_of.size());
                colours[k] = GifColorType{p[0], p[1], p[2]};
                it = index_of.insert(key, k);
            }
            indices[i++] = static_cast<GifByteType>(*it);
        }
    }
    return true;
}

}  // namespace

QByteArray encode_gif(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // GIF stores its sizes in 16 bits.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535)
        throw PlatformError(QStringLiteral("Impossible de coder en GIF une image de %1 x %2 pixels").arg(w).arg(h));
    // Widened before multiplying: 65535 * 65535 does not fit an int.
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<GifByteType> indices(n);
    int map_size = 256;
    GifColorType colours[256] = {};
    if (!exact_palette(rgb, indices, colours)) {
        // More than 256 colours: giflib's median cut.
        std::vector<GifByteType> r(n), g(n), b(n);
        for (int y = 0; y < h; ++y) {
            const uchar* p = rgb.constScanLine(y);
            for (int x = 0; x < w; ++x, p += 3) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                // The quantiser takes one plane per channel, without the padding of QImage rows.
                r[i] = p[0], g[i] = p[1], b[i] = p[2];
            }
        }
        if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &map_size, r.data(), g.data(),
                              b.data(), indices.data(), colours) == GIF_ERROR)
            gif_fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    }
    // The table always has 256 entries, since giflib accepts only powers of two; entries beyond
    // the colours in use stay black.
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(256, colours));
    if (!map) gif_fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    QByteArray out;
    int code = 0;
    GifFileType* raw = EGifOpen(&out, gif_append, &code);
    if (!raw) gif_fail(code);
    // From here on, a gif_fail frees the handle through GifCloser.
    std::unique_ptr<GifFileType, GifCloser> gif(raw);
    if (EGifPutScreenDesc(raw, w, h, 8, 0, map.get()) == GIF_ERROR) gif_fail(raw->Error);
    // No local colour map, so the frame uses the screen's; not interlaced, so rows go top to
    // bottom.
    if (EGifPutImageDesc(raw, 0, 0, w, h, false, nullptr) == GIF_ERROR) gif_fail(raw->Error);
    for (int y = 0; y < h; ++y)
        if (EGifPutLine(raw, indices.data() + static_cast<std::size_t>(y) * w, w) == GIF_ERROR) gif_fail(raw->Error);
    // EGifCloseFile frees the handle, so ownership is given up first or the deleter would close it
    // again. The close also writes the trailer, so it has to precede the return, and its error
    // comes through code because raw is gone.
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &code) == GIF_ERROR) gif_fail(code);
    return out;
}

Picture make_picture(const QImage& image, PictureKind kind, int quality) {
    Picture p;
    // Unknown is encoded as JPEG.
    p.kind = kind == PictureKind::Gif ? PictureKind::Gif : PictureKind::Jpeg;
    p.encoded = p.kind == PictureKind::Gif ? encode_gif(image) : encode_jpeg(image, quality);
    // These are the given pixels, not the encoded ones decoded again: JPEG loss or a reduced
    // palette does not show in them.
    p.image = image.convertToFormat(QImage::Format_RGB888);
    return p;
}

void write_picture(const Picture& picture, const QString& path) {
    if (picture.encoded.isEmpty())
        throw PlatformError(QStringLiteral("Aucune image à enregistrer dans \"%1\"").arg(path));
    write_file_atomic(path, picture.encoded);
}
