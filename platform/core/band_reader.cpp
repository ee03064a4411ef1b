/*
 * Fills fixed-size bands of rows on a worker thread and hands them to the caller in order. Band
 * indices circulate from free_ to the worker, through filled_ to next(), and back to free_ at the
 * following call; m_ guards both queues and the flags, and cv_ wakes either side.
 */
#include "platform/core/band_reader.h"

#include "platform/core/errors.h"

#include <algorithm>

BandReader::BandReader(Read read, std::size_t row_bytes, int height, int bands)
    : read_(std::move(read)), height_(height), row_bytes_(row_bytes),
      storage_(row_bytes_ * kBandRows * static_cast<std::size_t>(std::max(bands, 2))) {
    // At least two bands, so that one can be filled while the caller holds another.
    for (int i = 0; i < std::max(bands, 2); ++i) free_.push_back(i);
    thread_ = std::thread([this] { run(); });
}

BandReader::~BandReader() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

BandReader::Band BandReader::next() {
    std::unique_lock<std::mutex> lock(m_);
    if (current_ >= 0) free_.push_back(current_);
    current_ = -1;
    cv_.notify_all();
    cv_.wait(lock, [this] { return !filled_.empty() || error_ || ended_; });
    // Bands read before a failure are still delivered; the exception comes after them.
    if (!filled_.empty()) {
        const auto [index, count] = filled_.front();
        filled_.pop_front();
        current_ = index;
        return {storage_.data() + row_bytes_ * kBandRows * index, count};
    }
    if (error_) std::rethrow_exception(error_);
    return {nullptr, 0};
}

void BandReader::run() {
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
            // The read runs without the lock, so the caller can take filled bands meanwhile; the
            // destructor therefore waits for a read in progress.
            const int want = std::min(kBandRows, height_ - done);
            const int got = read_(storage_.data() + row_bytes_ * kBandRows * index, want);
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
