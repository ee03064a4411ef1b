#pragma once
// Small pictures for the widener's tests.
#include "picture/core/jpeg_stream.h"

#include <QString>
#include <cstdint>
#include <vector>

// Black on the left half, neutral grey on the right, in whole 16-pixel blocks so that
// JPEG keeps the edges sharp and no colour bleeds into the white margins.
inline void write_fixture_jpeg(const QString& path, int w, int h) {
    JpegWriter writer(path, w, h, 95);
    std::vector<std::uint8_t> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) row[std::size_t(x) * 3 + c] = x < w / 2 ? 0 : 128;
    for (int y = 0; y < h; ++y) writer.writeRow(row.data());
    writer.finish();
}

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    int grey(int x, int y) const { return pixels[(std::size_t(y) * width + x) * 3 + 1]; }
};

inline DecodedPicture decode_jpeg(const QString& path) {
    JpegReader reader(path);
    DecodedPicture d{reader.width(), reader.height(), {}};
    d.pixels.resize(std::size_t(d.width) * d.height * 3);
    reader.readRows(d.pixels.data(), d.height);
    return d;
}
