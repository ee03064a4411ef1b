#pragma once
#include "picture/core/work_pool.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// Decodes a picture on the process's pool, a few bands of rows ahead of the caller, so
// that decoding overlaps with what the caller does with the rows (on one CPU the caller
// decodes each band itself when it asks for it). Memory: `bands` bands.
class BandReader {
public:
    // Reads up to max_rows rows into rgb and returns how many; 0 before `height` rows is
    // an error (the picture ends early).
    using Read = std::function<int(std::uint8_t* rgb, int max_rows)>;

    struct Band {
        std::uint8_t* rows;
        int count;  // 0: the picture has ended
    };

    static constexpr int kBandRows = 16;  // libjpeg works in bands of up to 16 rows anyway

    // `bands`: how many bands the decoding may run ahead of the caller.
    BandReader(Read read, std::size_t row_bytes, int height, int bands = 4);
    ~BandReader();
    BandReader(const BandReader&) = delete;
    BandReader& operator=(const BandReader&) = delete;

    // The next band, valid until the next call; rethrows what the reading threw.
    Band next();

private:
    void fill_one();  // the next band into a free one, in order

    Read read_;
    const int height_;
    const std::size_t row_bytes_;
    std::vector<std::uint8_t> storage_;
    std::mutex m_;
    std::deque<int> free_;
    std::deque<std::pair<int, int>> filled_;
    int read_rows_ = 0;
    int current_ = -1;
    std::int64_t taken_ = 0;  // bands handed out (or found missing at the end)
    WorkPool::Serial serial_;  // last: a running fill ends before the rest goes
};
