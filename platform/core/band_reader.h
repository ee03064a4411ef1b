#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Decodes a picture on a thread of its own, a few bands of rows ahead of the caller, so
// that decoding overlaps with what the caller does with the rows. Memory: `bands` bands.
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
    void run();

    Read read_;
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
