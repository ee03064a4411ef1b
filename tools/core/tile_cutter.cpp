#include "tools/core/tile_cutter.h"

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/paths.h"
#include "platform/core/picture_codec.h"
#include "platform/core/picture_resample.h"
#include "platform/core/text_lines.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A fixed set of worker threads running jobs in groups; the first failure of any job is
// rethrown to the waiting caller.
class WorkPool {
public:
    explicit WorkPool(unsigned threads) {
        for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { run(); });
    }
    ~WorkPool() {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
            queue_.clear();
        }
        work_cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void submit(int group, std::function<void()> job) {
        {
            std::lock_guard<std::mutex> l(m_);
            if (pending_.size() <= static_cast<std::size_t>(group)) pending_.resize(static_cast<std::size_t>(group) + 1, 0);
            ++pending_[static_cast<std::size_t>(group)];
            queue_.push_back({group, std::move(job)});
        }
        work_cv_.notify_one();
    }
    void wait(int group) {
        std::unique_lock<std::mutex> l(m_);
        done_cv_.wait(l, [&] {
            return error_ || static_cast<std::size_t>(group) >= pending_.size() || pending_[static_cast<std::size_t>(group)] == 0;
        });
        if (error_) std::rethrow_exception(error_);
    }

private:
    struct Job {
        int group;
        std::function<void()> run;
    };
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> l(m_);
                work_cv_.wait(l, [&] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            std::exception_ptr failure;
            try {
                bool failed_before;
                {
                    std::lock_guard<std::mutex> l(m_);
                    failed_before = static_cast<bool>(error_);
                }
                if (!failed_before) job.run();
            } catch (...) {
                failure = std::current_exception();
            }
            job.run = nullptr;  // frees what the job held (its band) before it counts as done
            {
                std::lock_guard<std::mutex> l(m_);
                if (failure && !error_) error_ = failure;
                --pending_[static_cast<std::size_t>(job.group)];
            }
            done_cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable work_cv_, done_cv_;
    std::deque<Job> queue_;
    std::vector<int> pending_;
    std::exception_ptr error_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// Rows of the source picture in order, as RGB.
class RowSource {
public:
    explicit RowSource(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path, f.errorString()));
        const bool jpeg = picture_kind_of_bytes(f.peek(4)) == PictureKind::Jpeg;
        f.close();
        if (jpeg) {
            jpeg_ = std::make_unique<JpegReader>(path);
            width_ = jpeg_->width();
            height_ = jpeg_->height();
        } else {
            image_ = load_picture(path).image;
            width_ = image_.width();
            height_ = image_.height();
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void read(std::uint8_t* rgb, int rows) {
        const std::size_t stride = static_cast<std::size_t>(width_) * 3;
        if (jpeg_) {
            int done = 0;
            while (done < rows) {
                const int got = jpeg_->readRows(rgb + done * stride, rows - done);
                if (got == 0) throw PlatformError(QStringLiteral("Image JPEG incomplète"));
                done += got;
            }
            return;
        }
        for (int i = 0; i < rows; ++i, ++next_) std::copy_n(image_.constScanLine(next_), stride, rgb + i * stride);
    }

private:
    std::unique_ptr<JpegReader> jpeg_;
    QImage image_;
    int width_ = 0, height_ = 0, next_ = 0;
};

}  // namespace

EncodedTiles encode_tiles(const QString& source, const TileSettings& s, bool with_preview, const TileProgress& progress) {
    RowSource src(source);
    EncodedTiles e;
    e.width = src.width();
    e.height = src.height();
    check_tiling(e.width, e.height, s, with_preview);

    const int rows = s.lignes, cols = s.colonnes, n = rows * cols;
    const std::vector<dir_entry> grid = tile_grid(e.width, e.height, rows, cols, QString());
    e.tiles.resize(static_cast<std::size_t>(n));

    // The preview is scaled and encoded as the rows come.
    std::unique_ptr<JpegWriter> preview_writer;
    std::unique_ptr<RowScaler> scaler;
    if (with_preview) {
        e.preview_size = preview_size(e.width, e.height, s.taille);
        preview_writer = std::make_unique<JpegWriter>(&e.preview, e.preview_size.width(), e.preview_size.height(),
                                                      s.compression2, s.gris);
        scaler = std::make_unique<RowScaler>(e.width, e.height, e.preview_size.width(), e.preview_size.height(),
                                             [w = preview_writer.get()](const std::uint8_t* row) { w->writeRow(row); });
    }

    // The picture is decoded once, in chunks of rows. Each column of tiles has a thread of its
    // own that feeds the chunks, in order, to the encoder of its current tile; so encoding runs
    // beside decoding on the machine's cores and only a few chunks are ever held.
    const std::size_t stride = static_cast<std::size_t>(e.width) * 3;
    std::vector<std::unique_ptr<JpegWriter>> writers(static_cast<std::size_t>(cols));
    std::vector<std::unique_ptr<WorkPool>> columns;
    for (int j = 0; j < cols; ++j) columns.push_back(std::make_unique<WorkPool>(1));
    std::unique_ptr<WorkPool> preview_pool = scaler ? std::make_unique<WorkPool>(1) : nullptr;
    const auto wait_all = [&](int chunk) {
        for (auto& c : columns) c->wait(chunk);
        if (preview_pool) preview_pool->wait(chunk);
    };

    constexpr int kChunkRows = 64;
    constexpr int kChunksAhead = 6;
    int chunk = 0;
    for (int i = 0; i < rows; ++i) {
        const int band_h = static_cast<int>(grid[static_cast<std::size_t>(i) * cols].hauteur);
        for (int r0 = 0; r0 < band_h; r0 += kChunkRows, ++chunk) {
            const int rn = std::min(kChunkRows, band_h - r0);
            auto buf = std::make_shared<std::vector<std::uint8_t>>(stride * rn);
            src.read(buf->data(), rn);
            const bool first = r0 == 0, last = r0 + rn == band_h;
            for (int j = 0; j < cols; ++j) {
                const std::size_t k = static_cast<std::size_t>(i) * cols + j;
                const dir_entry t = grid[k];
                columns[j]->submit(chunk, [&writers, &e, buf, t, k, j, rn, first, last, stride, q = s.compression] {
                    auto& w = writers[static_cast<std::size_t>(j)];
                    if (first) w = std::make_unique<JpegWriter>(&e.tiles[k], int(t.largeur), int(t.hauteur), q);
                    for (int r = 0; r < rn; ++r) w->writeRow(buf->data() + r * stride + t.x * 3);
                    if (last) {
                        w->finish();
                        w.reset();
                    }
                });
            }
            if (preview_pool)
                preview_pool->submit(chunk, [buf, rn, stride, sc = scaler.get()] {
                    for (int r = 0; r < rn; ++r) sc->push(buf->data() + r * stride);
                });
            if (chunk >= kChunksAhead) wait_all(chunk - kChunksAhead);
        }
        if (progress) progress(i * cols, n);
    }
    wait_all(chunk - 1);
    if (preview_writer) preview_writer->finish();
    if (progress) progress(n, n);
    return e;
}

QString tile_product_path(const QString& dossier_travail, const QString& base, const QString& suffix) {
    return join_path(panorama_folder(dossier_travail), base + suffix);
}

void write_ptvref(const QString& source, const QString& folder, const QString& base, const TileSettings& s,
                  const TileProgress& progress) {
    const EncodedTiles e = encode_tiles(source, s, false, progress);
    const std::vector<dir_entry> grid = tile_grid(e.width, e.height, s.lignes, s.colonnes, base);
    for (std::size_t k = 0; k < grid.size(); ++k) write_file_atomic(join_path(folder, grid[k].nom + ".jpg"), e.tiles[k]);
    write_lines(join_path(folder, base + ".ptvref"), ptvref_lines(e.width, e.height, grid));
}

void write_ptv(const QString& source, const QString& ptv_path, const QString& base, const TileSettings& s,
               const TileProgress& progress) {
    const EncodedTiles e = encode_tiles(source, s, s.apercu, progress);
    std::vector<dir_entry> grid = tile_grid(e.width, e.height, s.lignes, s.colonnes, base);
    dir_entry preview;
    preview.nom = base + QStringLiteral("prev");
    preview.largeur = static_cast<std::uint32_t>(e.preview_size.width());
    preview.hauteur = static_cast<std::uint32_t>(e.preview_size.height());
    std::vector<std::int64_t> sizes;
    for (const QByteArray& t : e.tiles) sizes.push_back(t.size());
    ptv_lay_out(s.apercu ? &preview : nullptr, grid, e.preview.size(), sizes);

    QSaveFile f(ptv_path);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(ptv_path, f.errorString()));
    write_saved(f, ptv_head(e.width, e.height, s.lignes, s.colonnes, s.apercu ? &preview : nullptr, grid), ptv_path);
    if (s.apercu) write_saved(f, e.preview, ptv_path);
    for (const QByteArray& t : e.tiles) write_saved(f, t, ptv_path);
    if (!f.commit())
        throw FileError(QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(ptv_path, f.errorString()));
}
