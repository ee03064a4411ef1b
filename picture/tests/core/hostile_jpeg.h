#pragma once
// Hostile JPEG files made from a small good one: headers that claim far more than the
// file holds, and files cut short.
#include "picture/core/jpeg_stream.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// A small colour JPEG with texture, so that its scan data is not trivially short.
inline QByteArray textured_jpeg(int w, int h, int quality = 90) {
    QByteArray out;
    JpegWriter writer(&out, w, h, quality);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y) {
        for (auto& v : row) {
            seed = seed * 1664525u + 1013904223u;
            v = static_cast<std::uint8_t>(seed >> 24);
        }
        writer.writeRow(row.data());
    }
    writer.finish();
    return out;
}

// Offset of a marker's 0xFF (0xC0 frame, 0xDA scan) in a JPEG, -1 when absent.
inline int jpeg_marker_at(const QByteArray& jpeg, unsigned char marker) {
    int i = 2;
    while (i + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[i]) == 0xFF) {
        if (static_cast<unsigned char>(jpeg[i + 1]) == marker) return i;
        i += 2 + ((static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]));
    }
    return -1;
}

// The same file with its frame header claiming width x height.
inline QByteArray claiming_size(QByteArray jpeg, int width, int height) {
    const int sof = jpeg_marker_at(jpeg, 0xC0);
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// Everything up to the start of the scan's data: a header without a picture.
inline QByteArray header_only(const QByteArray& jpeg) {
    const int sos = jpeg_marker_at(jpeg, 0xDA);
    const int length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
    return jpeg.left(sos + 2 + length);
}

// The first `percent` of the file.
inline QByteArray cut_jpeg(const QByteArray& jpeg, int percent) { return jpeg.left(jpeg.size() * percent / 100); }
