#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The largest picture the programs take (width x height): its decoded rows must fit in
// memory (3 GB of RGB); a larger claim in a header is refused before any allocation.
constexpr long long kMaxPicturePixels = 1000000000LL;

// "Image trop grande ..." naming the size (and the file, when named).
QString too_large_picture_message(const QString& name, long long width, long long height);

// A folder where a picture is expected (a folder named "x.jpg") raises FileError saying so.
void refuse_folder(const QString& path);

// Streaming JPEG through libjpeg with our own error manager (libjpeg's default calls exit()):
// every libjpeg error becomes a PlatformError with libjpeg's message; nothing leaks.
// Files that cannot be opened, read or written raise FileError. A reader refuses a header
// whose size is beyond kMaxPicturePixels or beyond what the file's length can code, and a
// picture whose data ends early or is cut by a marker: nothing of it is taken.
class JpegReader {
public:
    // scale 1, 2, 4 or 8 (libjpeg scaled decoding). smooth_chroma false repeats each
    // subsampled colour sample instead of interpolating: faster, and the exact input of an
    // encoder that subsamples the same way again.
    explicit JpegReader(const QString& path, int scale_denom = 1, bool smooth_chroma = true);
    explicit JpegReader(const QByteArray& data, int scale_denom = 1, bool smooth_chroma = true);
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    int width() const;      // output size after scaling
    int height() const;
    int sourceWidth() const;
    int sourceHeight() const;
    bool readRow(std::uint8_t* rgb);   // next scan line as RGB, 3 * width() bytes; false after the last
    int readRows(std::uint8_t* rgb, int max_rows);  // several scan lines at once; returns how many
    // Every row left, row y at base + y * stride; how many. Faster than readRows for a
    // whole picture: every band goes straight into place at once.
    int readAll(std::uint8_t* base, std::size_t stride);
    // Decode in bands on every core from the first read on, when the picture is large enough
    // (see set_band_decoding_threshold) and of a kind the bands handle. Worth it where the
    // decoding is the longest of the work; each band being decoded holds its own buffers.
    // A band that fails hands the picture to the one decoder, which then reads it all.
    void useBands();
    bool decodesInBands() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

class JpegWriter {
public:
    // Baseline tables at the given quality (jpeg_set_quality(q, TRUE)); greyscale writes one component.
    // Messages name `name_for_messages` when given (the file that `path` will become).
    JpegWriter(const QString& path, int width, int height, int quality, bool greyscale = false,
               const QString& name_for_messages = QString());
    // restart_mcu_rows: a restart interval every that many rows of blocks (0: none).
    JpegWriter(QByteArray* out, int width, int height, int quality, bool greyscale = false, int restart_mcu_rows = 0);
    ~JpegWriter();          // an unfinished writer cleans up; a file writer removes nothing itself
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    void writeRow(const std::uint8_t* rgb);  // 3 * width bytes of RGB
    void writeRows(const std::uint8_t* rgb, int rows);
    void finish();          // flushes; throws FileError when the file cannot be written completely

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// A JPEG file coded in bands of rows on every core, for pictures whose coding is the
// longest of the work. Each band is coded alone as one restart interval and the bands are
// joined in order, restart markers between them: the file decodes to the pixels of one
// written by JpegWriter at the same settings. Rows are taken in order as by JpegWriter;
// the bands waiting to be coded hold a few dozen MiB at most, whatever the picture's size.
class JpegBandWriter {
public:
    JpegBandWriter(const QString& path, int width, int height, int quality, bool greyscale = false,
                   const QString& name_for_messages = QString());
    ~JpegBandWriter();  // an unfinished writer cleans up; it removes nothing itself
    JpegBandWriter(const JpegBandWriter&) = delete;
    JpegBandWriter& operator=(const JpegBandWriter&) = delete;

    void writeRows(const std::uint8_t* rgb, int rows);  // rows beyond the picture's height are ignored
    void finish();  // throws when rows are missing or the file cannot be written completely

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// A picture file at least this large is decoded in bands on every core (4 MiB unless
// changed; tests lower it to reach the bands with small pictures).
void set_band_decoding_threshold(std::int64_t bytes);
