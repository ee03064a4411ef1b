#include "picture/core/jpeg_stream.h"

#include "picture/core/jpeg_bands.h"
#include "picture/core/work_pool.h"
#include "platform/core/errors.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back
// into the C++ frame that made the call and throw from there, so that no exception ever
// crosses libjpeg's C frames.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool write_failed;
    int write_errno;
};

void on_error_exit(j_common_ptr c) {
    auto* e = reinterpret_cast<ErrorManager*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings are not printed on stderr.
void on_output_message(j_common_ptr) {}

// libjpeg only warns when picture data is missing (a cut file, a marker in the middle of a
// scan) and paints the rest grey; such a picture is not whole, so both are errors here.
void on_emit_message(j_common_ptr c, int level) {
    if (level == -1 && (c->err->msg_code == JWRN_JPEG_EOF || c->err->msg_code == JWRN_HIT_MARKER)) {
        c->err->error_exit(c);
        return;
    }
    if (level == -1) ++c->err->num_warnings;
}

void install(ErrorManager& e, jpeg_common_struct* c) {
    c->err = jpeg_std_error(&e.pub);
    e.pub.error_exit = on_error_exit;
    e.pub.output_message = on_output_message;
    e.pub.emit_message = on_emit_message;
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
    if (setjmp(e.jump)) {
        on_error();  // throws
        return;
    }
    f();
}

FILE* open_file(const QString& path, const char* mode) {
    return std::fopen(QFile::encodeName(path).constData(), mode);
}

FILE* create_file(const QString& path, const QString& name) {
    FILE* f = open_file(path, "wb");
    if (!f) throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(name, system_reason(errno)));
    return f;
}

[[noreturn]] void throw_write_error(const QString& name, int err) {
    throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(name, system_reason(err ? err : EIO)));
}

// Flushes and closes a file being written (set to null first, so that it is closed once).
void close_written(FILE*& file, const QString& name) {
    if (!file) return;
    FILE* f = file;
    file = nullptr;
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int flush_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed || !closed) throw_write_error(name, !flushed && flush_errno ? flush_errno : errno);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Reading

namespace {

// The bytes of the picture, from a file read a block at a time or from memory. A read
// error and the end of the file before the end of the picture stop the decoding.
struct Source {
    jpeg_source_mgr pub;  // first: libjpeg sees only this
    FILE* file = nullptr;
    std::vector<JOCTET> buffer;
    bool started = false;
    bool ended_early = false;
    int read_errno = 0;

    static void init_source(j_decompress_ptr) {}
    static boolean fill_input_buffer(j_decompress_ptr c) {
        auto* s = reinterpret_cast<Source*>(c->src);
        std::size_t n = 0;
        if (s->file) {
            errno = 0;
            n = std::fread(s->buffer.data(), 1, s->buffer.size(), s->file);
            if (n == 0 && std::ferror(s->file)) {
                s->read_errno = errno ? errno : EIO;
                ERREXIT(c, JERR_FILE_READ);
            }
        }
        if (n == 0) {
            s->ended_early = true;
            ERREXIT(c, s->started ? JERR_INPUT_EOF : JERR_INPUT_EMPTY);
        }
        s->started = true;
        s->pub.next_input_byte = s->buffer.data();
        s->pub.bytes_in_buffer = n;
        return TRUE;
    }
    static void skip_input_data(j_decompress_ptr c, long count) {
        auto* s = reinterpret_cast<Source*>(c->src);
        if (count <= 0) return;
        auto left = static_cast<std::size_t>(count);
        while (left > s->pub.bytes_in_buffer) {
            left -= s->pub.bytes_in_buffer;
            s->pub.bytes_in_buffer = 0;
            fill_input_buffer(c);
        }
        s->pub.next_input_byte += left;
        s->pub.bytes_in_buffer -= left;
    }
    static void term_source(j_decompress_ptr) {}

    void attach(j_decompress_ptr c, const QByteArray* memory) {
        pub.init_source = init_source;
        pub.fill_input_buffer = fill_input_buffer;
        pub.skip_input_data = skip_input_data;
        pub.resync_to_restart = jpeg_resync_to_restart;
        pub.term_source = term_source;
        if (memory) {
            // The whole picture is one block; asking for more means it has ended.
            pub.next_input_byte = reinterpret_cast<const JOCTET*>(memory->constData());
            pub.bytes_in_buffer = static_cast<std::size_t>(memory->size());
            started = !memory->isEmpty();
        } else {
            buffer.resize(1 << 16);
            pub.next_input_byte = nullptr;
            pub.bytes_in_buffer = 0;
        }
        c->src = &pub;
    }
};

// What libjpeg may take for its own buffers: a progressive picture keeps all its
// coefficients; beyond this it fails instead of asking the system for more.
long libjpeg_memory_limit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    const long long physical = pages > 0 && page > 0 ? static_cast<long long>(pages) * page : 0;
    return static_cast<long>(std::max<long long>(256LL << 20, physical / 2));
}

// The fewest bytes of entropy-coded data that a Huffman-coded picture of this header
// needs: every 8 x 8 block of a component has a DC code of at least one bit.
long long least_coded_bytes(const jpeg_decompress_struct& c) {
    long long least = -1;
    for (int i = 0; i < c.num_components; ++i) {
        const jpeg_component_info& k = c.comp_info[i];
        const long long w = (static_cast<long long>(c.image_width) * k.h_samp_factor + c.max_h_samp_factor - 1) /
                            c.max_h_samp_factor;
        const long long h = (static_cast<long long>(c.image_height) * k.v_samp_factor + c.max_v_samp_factor - 1) /
                            c.max_v_samp_factor;
        const long long blocks = ((w + 7) / 8) * ((h + 7) / 8);
        least = least < 0 ? blocks : std::min(least, blocks);
    }
    return least < 0 ? 0 : least / 8;
}

}  // namespace

QString too_large_picture_message(const QString& name, long long width, long long height) {
    const QString size = QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
    const QString limit = QStringLiteral("au plus %1 millions de pixels").arg(kMaxPicturePixels / 1000000);
    return name.isEmpty() ? QStringLiteral("Image trop grande : %1 (%2)").arg(size, limit)
                          : QStringLiteral("Image trop grande \"%1\" : %2 (%3)").arg(name, size, limit);
}

void refuse_folder(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError(QStringLiteral("Impossible de lire l'image \"%1\" : c'est un dossier, pas un fichier").arg(path));
}

namespace {

std::atomic<std::int64_t> band_threshold{std::int64_t{4} << 20};

// A large picture's rows decoded band by band on every core, handed out in order. Each
// band is a JPEG of its own (see JpegBands) read by its own decoder, with the settings of
// the reader it stands for, so its rows are those of one decode.
class BandedRows {
public:
    // ahead: how many bands may be decoded before they are read.
    // shared: smooth colour reads a row across each band's top edge; then each band decodes a
    // row of MCUs more, and its first row after it, and the band below leaves its first row
    // (which needs the colour row above) to it.
    BandedRows(std::unique_ptr<JpegBands> bands, int width, int height, int scale, bool smooth, bool shared, int ahead)
        : bands_(std::move(bands)), width_(width), height_(height), scale_(scale), smooth_(smooth),
          shared_(shared), row_bytes_(static_cast<std::size_t>(width) * 3),
          rows_(static_cast<std::size_t>(bands_->band_count())), ahead_(ahead), jobs_(WorkPool::shared()) {}
    ~BandedRows() { stop_ = true; }  // the jobs end before the bands they fill go

    int rows_given() const { return row_; }

    int read(std::uint8_t* rgb, int max_rows) {
        int done = 0;
        while (done < max_rows && row_ < height_) {
            if (left_ == 0) {
                if (current_ >= 0) give_back(std::move(rows_[static_cast<std::size_t>(current_)]));
                ++current_;
                while (submitted_ < std::min(bands_->band_count(), current_ + ahead_)) submit(submitted_++);
                jobs_.wait(current_);
                left_ = static_cast<int>(rows_[static_cast<std::size_t>(current_)].size() / row_bytes_);
                used_ = 0;
                if (left_ == 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
            }
            const int n = std::min(max_rows - done, left_);
            std::memcpy(rgb + row_bytes_ * static_cast<std::size_t>(done),
                        rows_[static_cast<std::size_t>(current_)].data() + row_bytes_ * static_cast<std::size_t>(used_),
                        row_bytes_ * static_cast<std::size_t>(n));
            done += n, used_ += n, left_ -= n, row_ += n;
        }
        return done;
    }

    // Every row left, straight into place (row y at base + y * stride), every band at once.
    int read_into(std::uint8_t* base, std::size_t stride) {
        if (current_ >= 0 || row_ > 0) throw PlatformError(QStringLiteral("Lecture JPEG déjà commencée"));
        for (int band = 0; band < bands_->band_count(); ++band) submit(band, base, stride);
        jobs_.wait_all();
        row_ = height_;
        current_ = bands_->band_count();
        return height_;
    }

private:
    // Decodes a band into its own rows, or into place when base is given.
    void submit(int band, std::uint8_t* base = nullptr, std::size_t stride = 0) {
        jobs_.submit(band, [this, band, base, stride] {
            if (stop_) return;
            const int per_row = bands_->mcu_height() / scale_;
            const int above = shared_ && band > 0 ? 1 : 0;  // the row the band above gives
            const int first = bands_->first_row(band) * per_row + above;
            const int end = band + 1 < bands_->band_count() ? bands_->first_row(band + 1) * per_row + (shared_ ? 1 : 0) : height_;
            const int keep = std::min(height_, end) - first;
            if (keep < 0) throw PlatformError(QStringLiteral("Image JPEG illisible"));
            if (keep == 0) return;  // a last band of one row, which the band above gave
            if (bands_->reads_eighth()) {
                if (base) return bands_->eighth_band(band, base + stride * static_cast<std::size_t>(first), stride);
                std::vector<std::uint8_t> rows = take();
                rows.resize(row_bytes_ * static_cast<std::size_t>(keep));
                bands_->eighth_band(band, rows.data(), row_bytes_);
                rows_[static_cast<std::size_t>(band)] = std::move(rows);
                return;
            }
            int lead = 0;
            const QByteArray jpeg = bands_->band_jpeg(band, shared_, &lead);
            JpegReader r(jpeg, scale_, smooth_);
            if (r.width() != width_) throw PlatformError(QStringLiteral("Image JPEG illisible"));
            // Rows into place need only room for those skipped; others hold the band's own.
            std::vector<std::uint8_t> rows = base ? std::vector<std::uint8_t>() : take();
            rows.resize(row_bytes_ * static_cast<std::size_t>(base ? 16 : std::max(keep, 16)));
            for (int skip = lead * per_row + above; skip > 0;) {
                const int n = r.readRows(rows.data(), std::min(skip, 16));
                if (n <= 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
                skip -= n;
            }
            if (base) {
                for (int y = first; y < first + keep; ++y)
                    if (r.readRows(base + stride * static_cast<std::size_t>(y), 1) != 1)
                        throw PlatformError(QStringLiteral("Image JPEG incomplète"));
                return;
            }
            rows.resize(row_bytes_ * static_cast<std::size_t>(keep));
            for (int got = 0; got < keep && !stop_;) {
                const int n = r.readRows(rows.data() + row_bytes_ * static_cast<std::size_t>(got), keep - got);
                if (n <= 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
                got += n;
            }
            rows_[static_cast<std::size_t>(band)] = std::move(rows);
        });
    }

    // Band buffers are used again: freeing and allocating them anew would leave the
    // allocator's per-thread heaps holding ever more of them.
    std::vector<std::uint8_t> take() {
        std::lock_guard<std::mutex> lock(spare_m_);
        if (spare_.empty()) return {};
        std::vector<std::uint8_t> v = std::move(spare_.back());
        spare_.pop_back();
        return v;
    }
    void give_back(std::vector<std::uint8_t>&& v) {
        std::lock_guard<std::mutex> lock(spare_m_);
        spare_.push_back(std::move(v));
    }

    std::unique_ptr<JpegBands> bands_;
    const int width_, height_, scale_;
    const bool smooth_;
    const bool shared_;
    const std::size_t row_bytes_;
    std::vector<std::vector<std::uint8_t>> rows_;  // each band's rows, once decoded
    const int ahead_;
    int submitted_ = 0, current_ = -1, used_ = 0, left_ = 0, row_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex spare_m_;
    std::vector<std::vector<std::uint8_t>> spare_;
    WorkPool::Batch jobs_;  // last: its running jobs end first
};

}  // namespace

struct JpegReader::Impl {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    Source src;
    bool created = false;
    FILE* file = nullptr;
    QByteArray data;
    long long input_bytes = 0;
    QString source_name;
    bool cmyk = false;
    bool inverted_cmyk = false;
    std::vector<std::uint8_t> cmyk_rows;
    std::unique_ptr<BandedRows> banded;  // a large picture from a file, decoded on every core
    bool bands_possible = false;  // a kind the bands handle, large enough
    bool bands_wanted = false;    // asked for by the caller (useBands)
    bool bands_decided = false;   // planned or given up, at the first read
    int scale = 1;
    bool smooth = true;

    Impl() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~Impl() {
        banded.reset();
        if (created) jpeg_destroy_decompress(&cinfo);
        if (file) std::fclose(file);
    }

    QString named(const QString& what) const {
        return source_name.isEmpty() ? what + QStringLiteral(" : ") : QStringLiteral("%1 \"%2\" : ").arg(what, source_name);
    }

    [[noreturn]] void fail() const {
        if (src.read_errno)
            throw FileError(QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source_name, system_reason(src.read_errno)));
        if (src.ended_early || err.pub.msg_code == JWRN_JPEG_EOF || err.pub.msg_code == JWRN_HIT_MARKER)
            throw PlatformError(named(QStringLiteral("Image JPEG incomplète")) +
                                (src.started ? QStringLiteral("les données s'arrêtent avant la fin de l'image")
                                             : QStringLiteral("le fichier est vide")));
        throw PlatformError(named(QStringLiteral("Image JPEG illisible")) + libjpeg_message(err));
    }

    template <class F>
    void call(F&& f) {
        guarded_call(err, f, [this] { fail(); });
    }

    // Refuses, before libjpeg or the caller allocates for it, a size beyond what the program
    // can hold and one that the file is far too short to hold.
    void check_claimed_size() const {
        const long long w = cinfo.image_width, h = cinfo.image_height;
        if (w * h > kMaxPicturePixels) throw PlatformError(too_large_picture_message(source_name, w, h));
        if (!cinfo.arith_code && input_bytes < least_coded_bytes(cinfo))
            throw PlatformError(named(QStringLiteral("Image JPEG incomplète")) +
                                QStringLiteral("%1 octets ne peuvent pas contenir une image de %2 x %3 pixels")
                                    .arg(input_bytes).arg(w).arg(h));
    }

    void open(int scale_denom, bool smooth_chroma) {
        if (scale_denom != 1 && scale_denom != 2 && scale_denom != 4 && scale_denom != 8)
            throw PlatformError(QStringLiteral("Échelle de décodage JPEG non prise en charge : 1/%1").arg(scale_denom));
        install(err, reinterpret_cast<jpeg_common_struct*>(&cinfo));
        created = true;  // jpeg_destroy copes with a half-made object
        call([&] { jpeg_create_decompress(&cinfo); });
        cinfo.mem->max_memory_to_use = libjpeg_memory_limit();
        src.file = file;
        src.attach(&cinfo, file ? nullptr : &data);
        call([&] { jpeg_read_header(&cinfo, TRUE); });
        check_claimed_size();
        cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        inverted_cmyk = cmyk && cinfo.saw_Adobe_marker;
        cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned int>(scale_denom);
        cinfo.do_fancy_upsampling = smooth_chroma ? TRUE : FALSE;
        call([&] { jpeg_start_decompress(&cinfo); });
        scale = scale_denom;
        smooth = smooth_chroma;
        // Bands are planned at the first read: a reader opened for the picture's size reads none.
        bands_possible = !cmyk && !cinfo.progressive_mode && !cinfo.arith_code &&
                         input_bytes >= band_threshold.load();
    }

    // Bands for a picture large enough to gain from them; nothing when it is not a kind
    // they handle, and the one decoder reads it.
    // direct: the rows go straight into the caller's picture, so no band waits to be read.
    void plan_bands(bool direct) {
        // A component whose rows are doubled after the inverse DCT: its smooth colour reads
        // across rows. At a reduced scale libjpeg scales subsampled colour up in the inverse
        // DCT itself, and nothing is doubled.
        bool below = false;
        for (int c = 0; c < cinfo.num_components; ++c)
            below = below || cinfo.comp_info[c].v_samp_factor * cinfo.comp_info[c].DCT_scaled_size <
                                 cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size;
        const int mcu_h = cinfo.num_components == 1 ? 8 : 8 * cinfo.max_v_samp_factor;
        const int mcu_rows = static_cast<int>((cinfo.image_height + static_cast<unsigned>(mcu_h) - 1) / static_cast<unsigned>(mcu_h));
        WorkPool& pool = WorkPool::shared();
        if (pool.size() == 0) return;  // one CPU: one pass
        // Bands of a few MiB of rows and of data, at least two for every thread; as many held
        // at once as 32 MiB allow. Bands decoded into place hold no rows: they are as large as
        // one for every thread and 4 MiB of data allow, since each edge between them costs a
        // row of MCUs decoded twice.
        const std::size_t mcu_row_bytes = static_cast<std::size_t>(cinfo.output_width) * 3 * static_cast<std::size_t>(mcu_h / scale);
        const std::size_t mcu_row_data = static_cast<std::size_t>(input_bytes) / static_cast<std::size_t>(std::max(mcu_rows, 1));
        const int by_rows = static_cast<int>((std::size_t{2} << 20) / std::max<std::size_t>(mcu_row_bytes, 1));
        const int by_data = static_cast<int>((std::size_t{1} << 20) / std::max<std::size_t>(mcu_row_data, 1));
        const int by_threads = mcu_rows / (2 * static_cast<int>(pool.size() + 1));
        const int rows = std::clamp(direct ? std::min(4 * by_data, 2 * by_threads) : std::min({by_rows, by_data, by_threads}), 4, 256);
        std::unique_ptr<JpegBands> bands = file ? JpegBands::plan(source_name, rows, pool) : JpegBands::plan(data, rows, pool);
        if (!bands || bands->mcu_height() != mcu_h || bands->mcu_rows() != mcu_rows) return;
        if (scale == 8 && !(smooth && below)) bands->read_eighth(eighth_scale());
        const std::size_t band_bytes = (mcu_row_bytes + mcu_row_data) * static_cast<std::size_t>(rows);
        const int ahead = static_cast<int>(std::clamp<std::size_t>((std::size_t{32} << 20) / std::max<std::size_t>(band_bytes, 1), 2, pool.size() + 1));
        banded = std::make_unique<BandedRows>(std::move(bands), static_cast<int>(cinfo.output_width),
                                              static_cast<int>(cinfo.output_height), scale, smooth,
                                              smooth && below, ahead);
    }

    // What the bands need to read a picture at 1/8 scale themselves: libjpeg's choices for it.
    JpegBands::Eighth eighth_scale() const {
        JpegBands::Eighth e;
        using Colour = JpegBands::Eighth::Colour;
        const bool known = cinfo.out_color_space == JCS_RGB && cinfo.num_components <= 4 &&
                           (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB ||
                            cinfo.jpeg_color_space == JCS_GRAYSCALE);
        if (!known) return {};  // scaled[] stays 0: no kind the bands read
        e.colour = cinfo.jpeg_color_space == JCS_YCbCr ? Colour::YCbCr
                   : cinfo.jpeg_color_space == JCS_RGB ? Colour::Rgb : Colour::Grey;
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info& comp = cinfo.comp_info[c];
            if (!comp.quant_table) return {};
            e.scaled[c] = comp.DCT_scaled_size;
            for (int k = 0; k < 64; ++k) e.quant[c][k] = static_cast<std::int16_t>(comp.quant_table->quantval[k]);
        }
        return e;
    }

    void decide_bands(bool direct) {
        if (bands_decided) return;
        bands_decided = true;
        if (bands_wanted && bands_possible) plan_bands(direct);
    }

    // A band that fails hands the picture to the one decoder, which passes over the rows the
    // bands gave. The bands follow the standard's coded data; libjpeg reads more (fill bytes
    // before a stuffed zero, for one), and what it reads is the picture.
    void give_up_bands(int rows_given) {
        banded.reset();  // its jobs end first
        std::vector<std::uint8_t> passed(static_cast<std::size_t>(cinfo.output_width) * 3 * 16);
        for (int left = rows_given; left > 0;) {
            const int n = read(passed.data(), std::min(left, 16));
            if (n <= 0) break;
            left -= n;
        }
    }

    int read_into(std::uint8_t* base, std::size_t stride) {
        decide_bands(true);
        if (banded) {
            try {
                return banded->read_into(base, stride);
            } catch (const PlatformError&) {
                give_up_bands(banded->rows_given());
            }
        }
        int done = 0;
        while (read(base + stride * static_cast<std::size_t>(done), 1) == 1) ++done;
        return done;
    }

    int read(std::uint8_t* rgb, int max_rows) {
        decide_bands(false);
        if (banded) {
            const int before = banded->rows_given();
            try {
                return banded->read(rgb, max_rows);
            } catch (const PlatformError&) {
                const int given = banded->rows_given(), done = given - before;
                give_up_bands(given);
                return done + read(rgb + static_cast<std::size_t>(cinfo.output_width) * 3 * static_cast<std::size_t>(done),
                                   max_rows - done);
            }
        }
        const int w = static_cast<int>(cinfo.output_width);
        const std::size_t row_bytes = static_cast<std::size_t>(w) * (cmyk ? 4 : 3);
        int done = 0;
        while (done < max_rows && cinfo.output_scanline < cinfo.output_height) {
            constexpr int kBatch = 16;
            JSAMPROW rows[kBatch];
            const int want = std::min(kBatch, max_rows - done);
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
            out[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
            out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            out[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
        }
    }
};

JpegReader::JpegReader(const QString& path, int scale_denom, bool smooth_chroma) : d_(std::make_unique<Impl>()) {
    d_->source_name = path;
    refuse_folder(path);
    d_->file = open_file(path, "rb");
    if (!d_->file)
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, system_reason(errno)));
    struct stat st {};
    if (::fstat(::fileno(d_->file), &st) != 0)
        throw FileError(QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(path, system_reason(errno)));
    // Pipes and devices have no size to check against.
    d_->input_bytes = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : kMaxPicturePixels * 3LL;
    d_->open(scale_denom, smooth_chroma);
}

JpegReader::JpegReader(const QByteArray& data, int scale_denom, bool smooth_chroma) : d_(std::make_unique<Impl>()) {
    d_->data = data;
    d_->input_bytes = data.size();
    d_->open(scale_denom, smooth_chroma);
}

void set_band_decoding_threshold(std::int64_t bytes) { band_threshold = bytes; }

JpegReader::~JpegReader() = default;

int JpegReader::width() const { return static_cast<int>(d_->cinfo.output_width); }
int JpegReader::height() const { return static_cast<int>(d_->cinfo.output_height); }
int JpegReader::sourceWidth() const { return static_cast<int>(d_->cinfo.image_width); }
int JpegReader::sourceHeight() const { return static_cast<int>(d_->cinfo.image_height); }

bool JpegReader::readRow(std::uint8_t* rgb) { return d_->read(rgb, 1) == 1; }

int JpegReader::readAll(std::uint8_t* base, std::size_t stride) { return d_->read_into(base, stride); }

void JpegReader::useBands() { d_->bands_wanted = true; }

bool JpegReader::decodesInBands() const {
    d_->decide_bands(false);
    return d_->banded != nullptr;
}

int JpegReader::readRows(std::uint8_t* rgb, int max_rows) { return max_rows > 0 ? d_->read(rgb, max_rows) : 0; }

// ---------------------------------------------------------------------------------------
// Writing

namespace {
struct Destination {
    jpeg_destination_mgr pub;  // first: libjpeg sees only this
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
    QByteArray* out = nullptr;
    QString target_name;
    int width = 0;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(1 << 16);

    Impl() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~Impl() {
        if (created) jpeg_destroy_compress(&cinfo);
        if (file) std::fclose(file);
    }

    [[noreturn]] void fail() const {
        if (err.write_failed) throw_write_error(target_name, err.write_errno);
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
        init_destination(c);
        return TRUE;
    }
    static void term_destination(j_compress_ptr c) {
        auto* d = reinterpret_cast<Destination*>(c->dest);
        const std::size_t n = d->owner->buffer.size() - d->pub.free_in_buffer;
        if (n && !d->owner->sink(d->owner->buffer.data(), n)) ERREXIT(c, JERR_FILE_WRITE);
    }

    void open(int w, int h, int quality, bool greyscale, int restart_mcu_rows = 0) {
        width = w;
        install(err, reinterpret_cast<jpeg_common_struct*>(&cinfo));
        created = true;
        call([&] { jpeg_create_compress(&cinfo); });
        dest.owner = this;
        dest.pub.init_destination = init_destination;
        dest.pub.empty_output_buffer = empty_output_buffer;
        dest.pub.term_destination = term_destination;
        cinfo.dest = &dest.pub;
        cinfo.image_width = static_cast<JDIMENSION>(w < 0 ? 0 : w);
        cinfo.image_height = static_cast<JDIMENSION>(h < 0 ? 0 : h);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        call([&] {
            jpeg_set_defaults(&cinfo);
            if (greyscale) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
            jpeg_set_quality(&cinfo, quality, TRUE);
            cinfo.restart_in_rows = restart_mcu_rows;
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
            for (int i = 0; i < n; ++i)
                ptrs[i] = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(done + i) * row_bytes);
            JDIMENSION taken = 0;
            call([&] { taken = jpeg_write_scanlines(&cinfo, ptrs, static_cast<JDIMENSION>(n)); });
            if (taken == 0) break;  // more rows than the picture holds
            done += static_cast<int>(taken);
        }
    }
};

JpegWriter::JpegWriter(const QString& path, int width, int height, int quality, bool greyscale,
                       const QString& name_for_messages)
    : d_(std::make_unique<Impl>()) {
    d_->target_name = name_for_messages.isEmpty() ? path : name_for_messages;
    d_->file = create_file(path, d_->target_name);
    d_->open(width, height, quality, greyscale);
}

JpegWriter::JpegWriter(QByteArray* out, int width, int height, int quality, bool greyscale, int restart_mcu_rows)
    : d_(std::make_unique<Impl>()) {
    d_->out = out;
    out->clear();
    d_->open(width, height, quality, greyscale, restart_mcu_rows);
}

JpegWriter::~JpegWriter() = default;

void JpegWriter::writeRow(const std::uint8_t* rgb) { d_->write(rgb, 1); }

void JpegWriter::writeRows(const std::uint8_t* rgb, int rows) {
    if (rows > 0) d_->write(rgb, rows);
}

void JpegWriter::finish() {
    if (d_->finished) return;
    d_->call([&] { jpeg_finish_compress(&d_->cinfo); });
    d_->finished = true;
    close_written(d_->file, d_->target_name);
}

// ---------------------------------------------------------------------------------------
// Writing in bands

namespace {

// Where the coded data of a JPEG written by libjpeg begins, just after its scan header, and
// where its frame header holds the picture's height.
struct JpegLayout {
    qsizetype height_at = -1;
    qsizetype data_start = -1;
};

JpegLayout jpeg_layout(const QByteArray& j) {
    const auto byte = [&j](qsizetype i) { return static_cast<unsigned char>(j[i]); };
    JpegLayout l;
    qsizetype p = 2;
    while (p + 4 <= j.size() && byte(p) == 0xFF) {
        const unsigned marker = byte(p + 1);
        const qsizetype length = (qsizetype{byte(p + 2)} << 8) | byte(p + 3);
        if (marker >= 0xC0 && marker <= 0xC2) l.height_at = p + 5;
        if (marker == 0xDA) {
            l.data_start = p + 2 + length;
            if (l.height_at >= 0 && l.data_start <= j.size() - 2) return l;
            break;
        }
        p += 2 + length;
    }
    throw PlatformError(QStringLiteral("Impossible de coder l'image JPEG : en-tête inattendu"));
}

}  // namespace

struct JpegBandWriter::Impl {
    struct Band {
        std::vector<std::uint8_t> rows;
        int count = 0;
        QByteArray jpeg;
    };

    QString target_name;
    FILE* file = nullptr;
    int width = 0, height = 0, quality = 0;
    bool greyscale = false;
    std::size_t row_bytes = 0;
    int band_mcu_rows = 1, band_rows = 8;
    std::size_t ahead = 2;
    int taken = 0;    // rows received
    int written = 0;  // bands in the file
    bool finished = false;
    std::unique_ptr<Band> filling;
    std::deque<std::unique_ptr<Band>> coding;  // oldest first
    std::vector<std::vector<std::uint8_t>> spare;
    std::unique_ptr<WorkPool::Batch> jobs;  // last: its running jobs end before the bands they code go

    ~Impl() {
        jobs.reset();
        if (file) std::fclose(file);
    }

    void put(const char* bytes, std::size_t n) {
        errno = 0;
        if (std::fwrite(bytes, 1, n, file) != n) throw_write_error(target_name, errno);
    }

    void hand_out() {
        Band* band = filling.get();
        const int index = written + static_cast<int>(coding.size());
        coding.push_back(std::move(filling));
        jobs->submit(index, [this, band] {
            JpegWriter w(&band->jpeg, width, band->count, quality, greyscale, band_mcu_rows);
            w.writeRows(band->rows.data(), band->count);
            w.finish();
        });
        while (coding.size() >= ahead) write_oldest();
    }

    // The oldest band into the file: the first with its headers (the height made the
    // picture's), the others after the restart marker that closes the band before.
    void write_oldest() {
        jobs->wait(written);
        std::unique_ptr<Band> band = std::move(coding.front());
        coding.pop_front();
        QByteArray& j = band->jpeg;
        const JpegLayout at = jpeg_layout(j);
        const qsizetype start = at.data_start;
        if (written == 0) {
            j[at.height_at] = static_cast<char>(height >> 8);
            j[at.height_at + 1] = static_cast<char>(height & 0xFF);
            put(j.constData(), static_cast<std::size_t>(start));
        } else {
            const char marker[2] = {static_cast<char>(0xFF), static_cast<char>(0xD0 + ((written - 1) & 7))};
            put(marker, 2);
        }
        // Without the band's end-of-image marker.
        put(j.constData() + start, static_cast<std::size_t>(j.size() - start - 2));
        ++written;
        spare.push_back(std::move(band->rows));
    }
};

JpegBandWriter::JpegBandWriter(const QString& path, int width, int height, int quality, bool greyscale,
                               const QString& name_for_messages)
    : d_(std::make_unique<Impl>()) {
    Impl& d = *d_;
    d.target_name = name_for_messages.isEmpty() ? path : name_for_messages;
    if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        throw PlatformError(QStringLiteral("Impossible de coder l'image JPEG \"%1\" : taille %2 x %3 hors des limites du format")
                                .arg(d.target_name).arg(width).arg(height));
    d.width = width, d.height = height, d.quality = quality, d.greyscale = greyscale;
    d.row_bytes = static_cast<std::size_t>(width) * 3;
    // Blocks of 8 x 8 in grey, of 16 x 16 in colour (its chroma halved both ways).
    const int mcu = greyscale ? 8 : 16;
    const int mcus_per_row = (width + mcu - 1) / mcu;
    // Bands of about 1 MiB of rows; a restart interval counts at most 65535 blocks.
    const std::size_t mcu_row_bytes = d.row_bytes * static_cast<std::size_t>(mcu);
    d.band_mcu_rows = static_cast<int>(std::clamp<std::size_t>((std::size_t{1} << 20) / mcu_row_bytes, 1,
                                                              static_cast<std::size_t>(65535 / mcus_per_row)));
    d.band_rows = d.band_mcu_rows * mcu;
    const std::size_t band_bytes = mcu_row_bytes * static_cast<std::size_t>(d.band_mcu_rows);
    // Bands coded at once: as many as about 24 MiB hold, counting with each band's rows
    // libjpeg's own buffers for them (about twice as much), and one thread for each: every
    // thread keeps the memory of the last band it coded for the next one.
    const std::size_t coders = std::clamp<std::size_t>((std::size_t{24} << 20) / (3 * band_bytes), 1, std::max(1u, WorkPool::shared().size()));
    d.jobs = std::make_unique<WorkPool::Batch>(WorkPool::shared());
    d.ahead = coders + 1;  // one more waits to be written
    d.file = create_file(path, d.target_name);
}

JpegBandWriter::~JpegBandWriter() = default;

void JpegBandWriter::writeRows(const std::uint8_t* rgb, int rows) {
    Impl& d = *d_;
    rows = std::min(rows, d.height - d.taken);
    while (rows > 0) {
        if (!d.filling) {
            d.filling = std::make_unique<Impl::Band>();
            if (!d.spare.empty()) {
                d.filling->rows = std::move(d.spare.back());
                d.spare.pop_back();
            }
            d.filling->rows.resize(d.row_bytes * static_cast<std::size_t>(std::min(d.band_rows, d.height - d.taken)));
        }
        Impl::Band& band = *d.filling;
        const int room = static_cast<int>(band.rows.size() / d.row_bytes) - band.count;
        const int n = std::min(rows, room);
        std::memcpy(band.rows.data() + d.row_bytes * static_cast<std::size_t>(band.count), rgb,
                    d.row_bytes * static_cast<std::size_t>(n));
        band.count += n, d.taken += n, rows -= n;
        rgb += d.row_bytes * static_cast<std::size_t>(n);
        if (band.count == static_cast<int>(band.rows.size() / d.row_bytes)) d.hand_out();
    }
}

void JpegBandWriter::finish() {
    Impl& d = *d_;
    if (d.finished) return;
    if (d.taken < d.height)
        throw PlatformError(QStringLiteral("Impossible de coder l'image JPEG \"%1\" : %2 lignes reçues sur %3")
                                .arg(d.target_name).arg(d.taken).arg(d.height));
    while (!d.coding.empty()) d.write_oldest();
    const char end[2] = {static_cast<char>(0xFF), static_cast<char>(0xD9)};
    d.put(end, 2);
    d.finished = true;
    close_written(d.file, d.target_name);
}
