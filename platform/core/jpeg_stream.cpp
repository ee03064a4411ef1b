/*
 * Decodes and encodes JPEG pictures row by row through libjpeg, with packed 8-bit RGB on the
 * caller's side. Each constructor opens its file or memory buffer and carries libjpeg through its
 * setup, so rows can be read or written at once. libjpeg calls that may fail run through call()
 * and guarded_call(), which turn the library's fatal errors into exceptions thrown by fail(). A
 * writer's output is complete only after finish(), which flushes the last bytes and reports late
 * write errors.
 */
#include "platform/core/jpeg_stream.h"

#include "platform/core/errors.h"

#include <QFile>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back
// into the C++ frame that made the call and throw from there, so that no exception ever
// crosses libjpeg's C frames.
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, and on_error_exit casts that
    // pointer back to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set by the writer's sink() before it raises the libjpeg error, so that fail() can report the
    // system's reason instead of libjpeg's message.
    bool write_failed;
    int write_errno;
};

void on_error_exit(j_common_ptr c) {
    auto* e = reinterpret_cast<ErrorManager*>(c->err);
    (*c->err->format_message)(c, e->message);
    // Lands in the setjmp of the guarded_call in progress, so a libjpeg call that can fail must
    // not be made outside one.
    std::longjmp(e->jump, 1);
}

// Warnings (such as a truncated scan, filled with grey by libjpeg) are not printed on stderr.
void on_output_message(j_common_ptr) {}

// Has to run before jpeg_create_*, which can already fail; creation clears the rest of the libjpeg
// struct but keeps err.
void install(ErrorManager& e, jpeg_common_struct* c) {
    c->err = jpeg_std_error(&e.pub);
    e.pub.error_exit = on_error_exit;
    e.pub.output_message = on_output_message;
    e.message[0] = '\0';
    e.write_failed = false;
    e.write_errno = 0;
}

QString libjpeg_message(const ErrorManager& e) { return QString::fromLocal8Bit(e.message); }

QString system_reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Runs libjpeg calls under the error manager. The callable must hold no object with a
// destructor of its own: a longjmp skips it.
template <class F, class OnError>
void guarded_call(ErrorManager& e, F&& f, OnError&& on_error) {
    // setjmp gives 0 on the first pass and f() runs; after a longjmp it gives 1 and on_error
    // throws from this C++ frame.
    if (setjmp(e.jump)) {
        on_error();  // throws
        return;
    }
    f();
}

FILE* open_file(const QString& path, const char* mode) {
    return std::fopen(QFile::encodeName(path).constData(), mode);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Reading

struct JpegReader::Impl {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool created = false;
    FILE* file = nullptr;
    // jpeg_mem_src does not copy its input, so the bytes are held here for as long as the decoder
    // may read them.
    QByteArray data;
    QString source_name;
    bool cmyk = false;
    bool inverted_cmyk = false;
    // Scratch space for one batch of four-byte pixels; it stays empty for pictures that libjpeg
    // converts to RGB itself.
    std::vector<std::uint8_t> cmyk_rows;

    Impl() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~Impl() {
        if (created) jpeg_destroy_decompress(&cinfo);
        if (file) std::fclose(file);
    }

    [[noreturn]] void fail() const {
        throw PlatformError(source_name.isEmpty()
                                ? QStringLiteral("Image JPEG illisible : %1").arg(libjpeg_message(err))
                                : QStringLiteral("Image JPEG illisible \"%1\" : %2").arg(source_name, libjpeg_message(err)));
    }

    template <class F>
    void call(F&& f) {
        guarded_call(err, f, [this] { fail(); });
    }

    void open(int scale_denom) {
        if (scale_denom != 1 && scale_denom != 2 && scale_denom != 4 && scale_denom != 8)
            throw PlatformError(QStringLiteral("Échelle de décodage JPEG non prise en charge : 1/%1").arg(scale_denom));
        install(err, reinterpret_cast<jpeg_common_struct*>(&cinfo));
        created = true;  // jpeg_destroy copes with a half-made object
        call([&] { jpeg_create_decompress(&cinfo); });
        call([&] {
            if (file)
                jpeg_stdio_src(&cinfo, file);
            else
                jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long>(data.size()));
            // TRUE makes a stream that holds only tables, without a picture, an error.
            jpeg_read_header(&cinfo, TRUE);
        });
        cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        inverted_cmyk = cmyk && cinfo.saw_Adobe_marker;
        // libjpeg turns YCCK into CMYK but not CMYK into RGB, so cmyk_to_rgb does the last step.
        // The output format and scale must be set after the header is read and before
        // decompression starts.
        cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        cinfo.scale_num = 1;
        // Output sizes round up: a picture 1001 pixels wide read at 1/8 gives rows of 126 pixels.
        // Callers must size their buffers from width(), not sourceWidth().
        cinfo.scale_denom = static_cast<unsigned int>(scale_denom);
        call([&] { jpeg_start_decompress(&cinfo); });
    }

    // Returns fewer than max_rows only when the picture ends or libjpeg delivers nothing. The
    // buffer must hold max_rows rows of width() * 3 bytes.
    int read(std::uint8_t* rgb, int max_rows) {
        const int w = static_cast<int>(cinfo.output_width);
        const std::size_t row_bytes = static_cast<std::size_t>(w) * (cmyk ? 4 : 3);
        int done = 0;
        while (done < max_rows && cinfo.output_scanline < cinfo.output_height) {
            constexpr int kBatch = 16;
            JSAMPROW rows[kBatch];
            // libjpeg may deliver fewer rows than asked, so the loop advances by what it got. A
            // request for 40 rows starts by asking for 16.
            const int want = std::min(kBatch, max_rows - done);
            // Allocated on the first batch only: at 640 pixels, 640 * 4 * 16 = 40960 bytes.
            if (cmyk && cmyk_rows.size() < row_bytes * kBatch) cmyk_rows.resize(row_bytes * kBatch);
            for (int i = 0; i < want; ++i)
                rows[i] = cmyk ? cmyk_rows.data() + row_bytes * i
                               : rgb + static_cast<std::size_t>(done + i) * row_bytes;
            JDIMENSION got = 0;
            call([&] { got = jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(want)); });
            if (cmyk) {
                for (JDIMENSION i = 0; i < got; ++i)
                    cmyk_to_rgb(cmyk_rows.data() + row_bytes * i, rgb + static_cast<std::size_t>(done + static_cast<int>(i)) * w * 3, w);
            }
            if (got == 0) break;
            done += static_cast<int>(got);
        }
        return done;
    }

    void cmyk_to_rgb(const std::uint8_t* in, std::uint8_t* out, int w) const {
        for (int x = 0; x < w; ++x, in += 4, out += 3) {
            // Adobe writes CMYK inverted: the stored values are already 255 - ink.
            const int c = inverted_cmyk ? in[0] : 255 - in[0];
            const int m = inverted_cmyk ? in[1] : 255 - in[1];
            const int y = inverted_cmyk ? in[2] : 255 - in[2];
            const int k = inverted_cmyk ? in[3] : 255 - in[3];
            // c, m, y and k are amounts of light here (255 means no ink), so each channel is a
            // product scaled back to 0..255, with 127 added for rounding. For c = 200 and k = 128:
            // (25600 + 127) / 255 = 100.
            out[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
            out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            out[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
        }
    }
};

JpegReader::JpegReader(const QString& path, int scale_denom) : d_(std::make_unique<Impl>()) {
    d_->source_name = path;
    d_->file = open_file(path, "rb");
    if (!d_->file)
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, system_reason(errno)));
    // If this throws, d_ is already built, so its destructor closes the file and frees the
    // decoder.
    d_->open(scale_denom);
}

JpegReader::JpegReader(const QByteArray& data, int scale_denom) : d_(std::make_unique<Impl>()) {
    // source_name stays empty for a picture in memory, which selects the error text without a file
    // name.
    d_->data = data;
    d_->open(scale_denom);
}

JpegReader::~JpegReader() = default;

int JpegReader::width() const { return static_cast<int>(d_->cinfo.output_width); }
int JpegReader::height() const { return static_cast<int>(d_->cinfo.output_height); }
int JpegReader::sourceWidth() const { return static_cast<int>(d_->cinfo.image_width); }
int JpegReader::sourceHeight() const { return static_cast<int>(d_->cinfo.image_height); }

bool JpegReader::readRow(std::uint8_t* rgb) { return d_->read(rgb, 1) == 1; }

int JpegReader::readRows(std::uint8_t* rgb, int max_rows) { return max_rows > 0 ? d_->read(rgb, max_rows) : 0; }

// ---------------------------------------------------------------------------------------
// Writing

namespace {
struct Destination {
    jpeg_destination_mgr pub;  // first: libjpeg sees only this
    // Leads the static callbacks, which receive only the libjpeg struct, back to the writer's
    // buffer and sink().
    JpegWriter::Impl* owner;
};
}  // namespace

struct JpegWriter::Impl {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    Destination dest;
    bool created = false;
    bool finished = false;
    FILE* file = nullptr;
    // Not owned: the caller's array must live until finish() has returned. Null when the output is
    // a file.
    QByteArray* out = nullptr;
    QString target_name;
    int width = 0;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(1 << 16);

    Impl() { std::memset(&cinfo, 0, sizeof cinfo); }
    // Without finish(), the file is closed with whatever reached it, and no error is reported.
    ~Impl() {
        if (created) jpeg_destroy_compress(&cinfo);
        if (file) std::fclose(file);
    }

    [[noreturn]] void fail() const {
        if (err.write_failed)
            throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(target_name, system_reason(err.write_errno)));
        throw PlatformError(target_name.isEmpty()
                                ? QStringLiteral("Impossible de coder l'image JPEG : %1").arg(libjpeg_message(err))
                                : QStringLiteral("Impossible de coder l'image JPEG \"%1\" : %2").arg(target_name, libjpeg_message(err)));
    }

    template <class F>
    void call(F&& f) {
        guarded_call(err, f, [this] { fail(); });
    }

    bool sink(const JOCTET* bytes, std::size_t n) {
        if (out) {
            out->append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
            return true;
        }
        // Cleared so that an older errno is not taken for the reason; a short write that sets none
        // is reported as EIO. The failure goes back as false, and the callbacks raise it through
        // ERREXIT, so no exception for it is thrown beneath libjpeg's frames.
        errno = 0;
        if (std::fwrite(bytes, 1, n, file) == n) return true;
        err.write_failed = true;
        err.write_errno = errno ? errno : EIO;
        return false;
    }

    static void init_destination(j_compress_ptr c) {
        auto* d = reinterpret_cast<Destination*>(c->dest);
        d->pub.next_output_byte = d->owner->buffer.data();
        d->pub.free_in_buffer = d->owner->buffer.size();
    }
    static boolean empty_output_buffer(j_compress_ptr c) {
        auto* d = reinterpret_cast<Destination*>(c->dest);
        // libjpeg asks for the whole buffer to be flushed, whatever free_in_buffer says.
        if (!d->owner->sink(d->owner->buffer.data(), d->owner->buffer.size())) ERREXIT(c, JERR_FILE_WRITE);
        // Makes the whole buffer free again; libjpeg goes on writing from its start.
        init_destination(c);
        return TRUE;
    }
    static void term_destination(j_compress_ptr c) {
        auto* d = reinterpret_cast<Destination*>(c->dest);
        // Only the used part is written at the end: with 60000 of the 65536 bytes free, 5536
        // remain to go out.
        const std::size_t n = d->owner->buffer.size() - d->pub.free_in_buffer;
        if (n && !d->owner->sink(d->owner->buffer.data(), n)) ERREXIT(c, JERR_FILE_WRITE);
    }

    void open(int w, int h, int quality, bool greyscale) {
        width = w;
        install(err, reinterpret_cast<jpeg_common_struct*>(&cinfo));
        created = true;
        call([&] { jpeg_create_compress(&cinfo); });
        // Set after jpeg_create_compress, which would clear cinfo.dest, and before
        // jpeg_start_compress, which already calls init_destination.
        dest.owner = this;
        dest.pub.init_destination = init_destination;
        dest.pub.empty_output_buffer = empty_output_buffer;
        dest.pub.term_destination = term_destination;
        cinfo.dest = &dest.pub;
        // A negative size becomes 0 instead of a huge unsigned number, and jpeg_start_compress
        // refuses an empty picture with an error.
        cinfo.image_width = static_cast<JDIMENSION>(w < 0 ? 0 : w);
        cinfo.image_height = static_cast<JDIMENSION>(h < 0 ? 0 : h);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        call([&] {
            jpeg_set_defaults(&cinfo);
            // Must follow jpeg_set_defaults, which picks the file's colour space from the RGB
            // input. Callers still pass three bytes per pixel for a grey picture; libjpeg converts
            // them.
            if (greyscale) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
            // TRUE keeps the quantization values within the 1..255 that baseline JPEG allows, even
            // at low quality.
            jpeg_set_quality(&cinfo, quality, TRUE);
            jpeg_start_compress(&cinfo, TRUE);
        });
    }

    void write(const std::uint8_t* rgb, int rows) {
        const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
        int done = 0;
        while (done < rows) {
            constexpr int kBatch = 16;
            JSAMPROW ptrs[kBatch];
            const int n = std::min(kBatch, rows - done);
            // libjpeg's row type is not const, but the compressor only reads the samples.
            for (int i = 0; i < n; ++i)
                ptrs[i] = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(done + i) * row_bytes);
            JDIMENSION taken = 0;
            call([&] { taken = jpeg_write_scanlines(&cinfo, ptrs, static_cast<JDIMENSION>(n)); });
            if (taken == 0) break;  // more rows than the picture holds
            done += static_cast<int>(taken);
        }
    }
};

JpegWriter::JpegWriter(const QString& path, int width, int height, int quality, bool greyscale)
    : d_(std::make_unique<Impl>()) {
    d_->target_name = path;
    // Opening with "wb" empties an existing file at once, before any row is encoded.
    d_->file = open_file(path, "wb");
    if (!d_->file)
        throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(path, system_reason(errno)));
    d_->open(width, height, quality, greyscale);
}

JpegWriter::JpegWriter(QByteArray* out, int width, int height, int quality, bool greyscale)
    : d_(std::make_unique<Impl>()) {
    d_->out = out;
    out->clear();
    d_->open(width, height, quality, greyscale);
}

JpegWriter::~JpegWriter() = default;

void JpegWriter::writeRow(const std::uint8_t* rgb) { d_->write(rgb, 1); }

void JpegWriter::writeRows(const std::uint8_t* rgb, int rows) {
    if (rows > 0) d_->write(rgb, rows);
}

void JpegWriter::finish() {
    if (d_->finished) return;
    // Fails if fewer rows were written than the height given to the constructor. On success it has
    // sent the rest of the buffer through term_destination.
    d_->call([&] { jpeg_finish_compress(&d_->cinfo); });
    d_->finished = true;
    if (d_->file) {
        FILE* f = d_->file;
        // Cleared first, so that the destructor does not close the file a second time if the code
        // below throws.
        d_->file = nullptr;
        errno = 0;
        const bool flushed = std::fflush(f) == 0;
        // Saved before fclose, which may change errno. fclose runs even after a failed flush, so
        // the handle is released either way, and the flush's reason comes first in the message.
        const int flush_errno = errno;
        const bool closed = std::fclose(f) == 0;
        if (!flushed || !closed)
            throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2")
                                .arg(d_->target_name, system_reason(!flushed && flush_errno ? flush_errno : (errno ? errno : EIO))));
    }
}
