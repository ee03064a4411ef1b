#pragma once
// Checks that a JPEG was written with libjpeg's own tables for a quality.
#include "picture/tests/core/jpeg_markers.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

// The quantization tables that libjpeg makes for `quality` with baseline limits
// (jpeg_set_quality(q, TRUE)): luminance, then chrominance, in the file's zigzag order.
inline std::vector<std::vector<int>> libjpeg_quality_tables(int quality) {
    // Zigzag position -> natural (row-major) position in the 8 x 8 block.
    static const int natural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    c.in_color_space = JCS_RGB;
    c.input_components = 3;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    std::vector<std::vector<int>> tables;
    for (int t = 0; t < 2; ++t) {
        std::vector<int> v(64);
        for (int k = 0; k < 64; ++k) v[k] = c.quant_tbl_ptrs[t]->quantval[natural[k]];
        tables.push_back(v);
    }
    jpeg_destroy_compress(&c);
    return tables;
}

// A baseline JPEG of `components` components (1 grey, 3 colour) whose tables are
// libjpeg's for `quality`.
inline testing::AssertionResult has_quality_tables(const QByteArray& jpeg, int quality, int components) {
    const JpegMarkers m = parse_jpeg_markers(jpeg);
    if (m.frame_marker != 0xC0) return testing::AssertionFailure() << "frame marker " << std::hex << m.frame_marker;
    if (m.components != components) return testing::AssertionFailure() << m.components << " components";
    const auto want = libjpeg_quality_tables(quality);
    if (m.quant_tables.size() != (components == 1 ? 1u : 2u))
        return testing::AssertionFailure() << m.quant_tables.size() << " quantization tables";
    for (const auto& t : m.quant_tables) {
        if (t.precision != 0 || t.id > 1) return testing::AssertionFailure() << "table " << t.id << " not baseline";
        if (t.values != want[std::size_t(t.id)])
            return testing::AssertionFailure() << "table " << t.id << " is not libjpeg's of quality " << quality
                                               << " (first entry " << t.values[0] << ", expected "
                                               << want[std::size_t(t.id)][0] << ")";
    }
    return testing::AssertionSuccess();
}
