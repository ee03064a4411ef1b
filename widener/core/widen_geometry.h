#pragma once
#include <cstdint>

// JPEG stores each dimension in 16 bits; libjpeg refuses anything above this.
constexpr int kJpegMaxDimension = 65500;

// Where a picture of `picture_width` columns, covering `extent` degrees, lands on a
// canvas of the full 360-degree width.
struct WidenGeometry {
    int picture_width = 0;
    int height = 0;
    int full_width = 0;    // 360 / extent * picture_width, rounded half to even
    int offset = 0;        // (full_width - picture_width) / 2 toward zero; negative above 360
    int placed_width = 0;  // full_width - 2 * offset: picture_width, or one column more or less

    // First and one-past-last canvas column that the picture covers.
    int first_column() const { return offset < 0 ? 0 : offset; }
    int end_column() const { return offset + placed_width > full_width ? full_width : offset + placed_width; }
    // Picture column shown in canvas column x (first_column() <= x < end_column()).
    // Nearest neighbour from the column centres: exact copy when placed_width equals the
    // picture width, otherwise one column doubled (or dropped) in the middle.
    int source_column(int x) const {
        const std::int64_t d = x - offset;
        return static_cast<int>(((2 * d + 1) * picture_width) / (2 * std::int64_t(placed_width)));
    }
};

// Exact integer arithmetic, no checks.
WidenGeometry compute_widen_geometry(int picture_width, int height, int extent);

// The same, refusing with a PlatformError what cannot be written: an extent below 1,
// an empty picture, a full width below 1 or a side beyond kJpegMaxDimension.
WidenGeometry widen_geometry(int picture_width, int height, int extent);
