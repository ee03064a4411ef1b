#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

class JpegReader;

// Every picture of the system goes through here: JPEG through libjpeg (jpeg_stream.h),
// GIF read by Qt and written by giflib. Failures raise FileError (the file) or
// PlatformError (its content).

enum class PictureKind { Unknown, Jpeg, Gif };

// The kind that a file name asks for, from its suffix in any letter case:
// ".jpg"/".jpeg" JPEG, ".gif" GIF, anything else Unknown.
PictureKind picture_kind(const QString& path);

// The kind of encoded bytes, from their signature.
PictureKind picture_kind_of_bytes(const QByteArray& bytes);

// A loaded picture keeps the bytes it was read from, so that writing it again
// writes them unchanged.
struct Picture {
    QImage image;        // RGB888
    QByteArray encoded;
    PictureKind kind = PictureKind::Unknown;  // kind of `encoded`, by its content
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool isNull() const { return image.isNull(); }
};

// Reads a picture whatever its name says: JPEG, GIF, or another format Qt reads.
Picture load_picture(const QString& path);
Picture decode_picture(const QByteArray& bytes, const QString& name_for_messages = QString());

// How many pictures decode_picture has decoded in this process, so that a test sees a
// large picture decoded once.
std::uint64_t pictures_decoded();

// The picture's size in pixels, read from its header.
QSize picture_size(const QString& path);

// Whole pictures; a large JPEG is decoded in bands on every core.
QImage decode_jpeg(const QByteArray& bytes, int scale_denom = 1);
QImage decode_jpeg_file(const QString& path, int scale_denom = 1);  // streamed: the file is not held whole
// Every row a reader has left, into one picture.
QImage decode_rows(JpegReader& reader);
QImage decode_gif(const QByteArray& bytes, const QString& name_for_messages = QString());
QByteArray encode_jpeg(const QImage& image, int quality, bool greyscale = false);
QByteArray encode_gif(const QImage& image);

// Qt refuses pictures above 256 MB by default; panoramas are larger. Raised to the
// programs' own limit (kMaxPicturePixels) wherever Qt decodes.
void raise_allocation_limit();

// A picture made in code, encoded in the given kind (JPEG at the quality).
Picture make_picture(const QImage& image, PictureKind kind, int quality);

// Writes the picture's encoded bytes unchanged, atomically.
void write_picture(const Picture& picture, const QString& path);
