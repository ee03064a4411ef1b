#include "widener/core/widening.h"

#include "platform/core/errors.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Rows handled at once: libjpeg works in bands of up to 16 rows anyway.
constexpr int kBand = 16;

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The temporary result beside `target`: "." + its name + ".tmp". One name per result, so
// that a killed run leaves at most one file, which the next run removes.
QString temporary_path(const QString& target) {
    return folder_part(target) + u'.' + file_name_part(target) + QStringLiteral(".tmp");
}

// Made new (never through a link left there); a failure names the result, which is what
// the user asked for.
QString reserve_temporary(const QString& target) {
    const QString path = temporary_path(target);
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(target, reason(errno)));
    ::close(fd);
    return path;
}

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    QString path;
    bool kept = false;
    ~TemporaryFile() {
        if (!kept) ::unlink(QFile::encodeName(path).constData());
    }
};

class JpegSink : public RowSink {
public:
    explicit JpegSink(JpegWriter& w) : w_(w) {}
    void writeRows(const std::uint8_t* rgb, int rows) override { w_.writeRows(rgb, rows); }

private:
    JpegWriter& w_;
};

}  // namespace

namespace {

// Decodes the picture on a thread of its own, a few bands ahead of the encoder, so that
// decoding and encoding overlap. Memory: kBands bands of the picture's rows.
class BandReader {
public:
    struct Band {
        std::uint8_t* rows;
        int count;  // 0: the picture has ended
    };

    BandReader(RowSource& source, int height)
        : source_(source), height_(height), row_bytes_(std::size_t(source.width()) * 3),
          storage_(row_bytes_ * kBand * kBands) {
        for (int i = 0; i < kBands; ++i) free_.push_back(i);
        thread_ = std::thread([this] { run(); });
    }
    ~BandReader() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    // The next band; rethrows what the decoder threw.
    Band next() {
        std::unique_lock<std::mutex> lock(m_);
        if (current_ >= 0) free_.push_back(current_);
        current_ = -1;
        cv_.notify_all();
        cv_.wait(lock, [this] { return !filled_.empty() || error_ || ended_; });
        if (!filled_.empty()) {
            const auto [index, count] = filled_.front();
            filled_.pop_front();
            current_ = index;
            return {storage_.data() + row_bytes_ * kBand * index, count};
        }
        if (error_) std::rethrow_exception(error_);
        return {nullptr, 0};
    }

private:
    static constexpr int kBands = 4;

    void run() {
        try {
            for (int done = 0; done < height_;) {
                int index;
                {
                    std::unique_lock<std::mutex> lock(m_);
                    cv_.wait(lock, [this] { return !free_.empty() || stop_; });
                    if (stop_) return;
                    index = free_.front();
                    free_.pop_front();
                }
                const int want = std::min(kBand, height_ - done);
                const int got = source_.readRows(storage_.data() + row_bytes_ * kBand * index, want);
                if (got <= 0)
                    throw PlatformError(QStringLiteral("L'image s'arrête à la ligne %1 sur %2.").arg(done).arg(height_));
                done += got;
                std::lock_guard<std::mutex> lock(m_);
                filled_.push_back({index, got});
                cv_.notify_all();
            }
            std::lock_guard<std::mutex> lock(m_);
            ended_ = true;
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_);
            error_ = std::current_exception();
        }
        cv_.notify_all();
    }

    RowSource& source_;
    const int height_;
    const std::size_t row_bytes_;
    std::vector<std::uint8_t> storage_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<int> free_;
    std::deque<std::pair<int, int>> filled_;
    int current_ = -1;
    bool stop_ = false;
    bool ended_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace

void widen_rows(RowSource& source, const WidenGeometry& g, RowSink& sink) {
    const int w = source.width();
    const std::size_t in_row = std::size_t(w) * 3;
    const std::size_t out_row = std::size_t(g.full_width) * 3;
    const int first = g.first_column();
    const int end = g.end_column();
    // The common case: the picture fits whole, column for column.
    const bool straight = g.placed_width == w && g.offset >= 0;

    // White everywhere; only the picture's columns are written over, so the margins stay white.
    std::vector<std::uint8_t> out(out_row * kBand, 255);
    std::vector<int> columns;
    if (!straight)
        for (int x = first; x < end; ++x) columns.push_back(g.source_column(x));

    BandReader reader(source, g.height);
    for (BandReader::Band band = reader.next(); band.count > 0; band = reader.next()) {
        for (int r = 0; r < band.count; ++r) {
            const std::uint8_t* src = band.rows + in_row * r;
            std::uint8_t* dst = out.data() + out_row * r + std::size_t(first) * 3;
            if (straight) {
                std::memcpy(dst, src, in_row);
            } else {
                for (int c : columns) {
                    const std::uint8_t* p = src + std::size_t(c) * 3;
                    dst[0] = p[0];
                    dst[1] = p[1];
                    dst[2] = p[2];
                    dst += 3;
                }
            }
        }
        sink.writeRows(out.data(), band.count);
    }
}

void remove_stale_temporaries(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList names = dir.entryList({QStringLiteral(".360_*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QString& name : names) ::unlink(QFile::encodeName(dir.filePath(name)).constData());
}

QString widened_path(const QString& picture) {
    return folder_part(picture) + QStringLiteral("360_") + file_name_part(picture);
}

QString widen_picture(const QString& picture, int extent, const WidenProgress& progress) {
    auto source = open_picture_rows(picture);
    // Everything that can be refused is refused before a byte is written.
    const WidenGeometry g = widen_geometry(source->width(), source->height(), extent);
    const QString target = widened_path(picture);
    if (progress) progress(1, g);

    remove_stale_temporaries(folder_part(target));
    TemporaryFile tmp{reserve_temporary(target)};
    {
        JpegWriter writer(tmp.path, g.full_width, g.height, kWidenedQuality);
        JpegSink sink(writer);
        widen_rows(*source, g, sink);
        writer.finish();
    }
    if (std::rename(QFile::encodeName(tmp.path).constData(), QFile::encodeName(target).constData()) != 0)
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(target, reason(errno)));
    tmp.kept = true;
    if (progress) {
        progress(2, g);
        progress(3, g);
    }
    return target;
}
