/*
 * Gives pictures of different formats one row-by-row reading interface, chosen by extension in
 * open_picture_rows(). JPEG rows come from a JpegReader as they are asked for, while bitmaps and
 * icons are decoded whole by read_whole() and then handed out from memory. Failures to open or
 * decode in this code are thrown as PlatformError.
 */
#include "widener/core/picture_rows.h"

#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QImage>
#include <QImageReader>
#include <cstring>

namespace {

class JpegRows : public RowSource {
public:
    explicit JpegRows(const QString& path) : reader_(path) {}
    int width() const override { return reader_.width(); }
    int height() const override { return reader_.height(); }
    int readRows(std::uint8_t* rgb, int max_rows) override { return reader_.readRows(rgb, max_rows); }

private:
    JpegReader reader_;
};

class ImageRows : public RowSource {
public:
    explicit ImageRows(QImage image) : image_(std::move(image)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    int readRows(std::uint8_t* rgb, int max_rows) override {
        // Rows are packed in the caller's buffer, but QImage aligns its scan lines to 4 bytes: 5
        // pixels take 15 bytes here and 16 there. Hence one copy per row.
        const std::size_t row_bytes = std::size_t(image_.width()) * 3;
        int n = 0;
        for (; n < max_rows && next_ < image_.height(); ++n, ++next_)
            std::memcpy(rgb + row_bytes * n, image_.constScanLine(next_), row_bytes);
        return n;
    }

private:
    QImage image_;
    // Next row to hand out; it stays at the height after the last row, so further calls return 0.
    int next_ = 0;
};

QImage read_whole(const QString& path, const QByteArray& format) {
    raise_allocation_limit();
    QImageReader reader(path, format);
    QImage image = reader.read();
    if (image.isNull())
        throw PlatformError(QStringLiteral("Impossible de lire l'image \"%1\" : %2").arg(path, reader.errorString()));
    // ImageRows copies 3 bytes per pixel and relies on this format.
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

std::unique_ptr<RowSource> open_picture_rows(const QString& path) {
    const QString ext = suffix_lower(path);
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return std::make_unique<JpegRows>(path);
    if (ext == QLatin1String("bmp") || ext == QLatin1String("ico"))
        return std::make_unique<ImageRows>(read_whole(path, ext.toLatin1()));
    throw PlatformError(QStringLiteral("Extension de fichier image inconnue (.%1) : \"%2\"").arg(ext, path));
}
