/*
 * Cycles a fixed set of bands between the decoding and the caller: an index goes from free_ to
 * filled_, then to current_, and back to free_ on the following call to next(). The lock m_ guards
 * these moves, while the serial queue keeps the fills in picture order.
 */
#include "picture/core/band_reader.h"

#include "platform/core/errors.h"

#include <algorithm>

// At least two bands, so that one can be filled while the caller holds the other.
BandReader::BandReader(Read read, std::size_t row_bytes, int height, int bands)
    : read_(std::move(read)), height_(height), row_bytes_(row_bytes),
      storage_(row_bytes_ * kBandRows * static_cast<std::size_t>(std::max(bands, 2))), serial_(WorkPool::shared()) {
    for (int i = 0; i < std::max(bands, 2); ++i) free_.push_back(i);
    // One fill for every band: the n-th fill makes the n-th band.
    for (int i = 0; i < std::max(bands, 2); ++i) serial_.post([this] { fill_one(); });
}

BandReader::~BandReader() = default;

void BandReader::fill_one() {
    int index;
    {
        std::lock_guard<std::mutex> lock(m_);
        if (read_rows_ >= height_) return;
        index = free_.front();
        free_.pop_front();
    }
    const int want = std::min(kBandRows, height_ - read_rows_);
    // Read without the lock, so that next() can hand back a band meanwhile. A height of 40 gives
    // bands of 16, 16 and 8 rows.
    const int got = read_(storage_.data() + row_bytes_ * kBandRows * index, want);
    if (got <= 0)
        throw PlatformError(QStringLiteral("L'image s'arrête à la ligne %1 sur %2.").arg(read_rows_).arg(height_));
    std::lock_guard<std::mutex> lock(m_);
    read_rows_ += got;
    filled_.push_back({index, got});
}

BandReader::Band BandReader::next() {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (current_ >= 0) {
            free_.push_back(current_);
            current_ = -1;
            serial_.post([this] { fill_one(); });
        }
    }
    serial_.wait(++taken_);
    std::lock_guard<std::mutex> lock(m_);
    // A fill that finds all rows read adds nothing, which leaves this empty at the end.
    if (filled_.empty()) return {nullptr, 0};
    const auto [index, count] = filled_.front();
    filled_.pop_front();
    current_ = index;
    return {storage_.data() + row_bytes_ * kBandRows * index, count};
}
