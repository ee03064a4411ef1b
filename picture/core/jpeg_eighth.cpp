#include "picture/core/jpeg_eighth.h"

#include <algorithm>

namespace eighth {
namespace {

// libjpeg's limit after an inverse DCT: the value taken modulo 1024 as a signed number,
// moved to the middle of the range and clamped.
std::uint8_t after_idct(std::int64_t v) {
    const int low = static_cast<int>(v & 1023);
    return static_cast<std::uint8_t>(std::clamp(((low ^ 512) - 512) + 128, 0, 255));
}


struct ColourTables {
    int cr_r[256], cb_b[256], cr_g[256], cb_g[256];
    ColourTables() {
        constexpr int kHalf = 1 << 15;
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            cr_r[i] = (91881 * x + kHalf) >> 16;   // 1.40200
            cb_b[i] = (116130 * x + kHalf) >> 16;  // 1.77200
            cr_g[i] = -46802 * x;                  // 0.71414, not yet shifted
            cb_g[i] = -22554 * x + kHalf;          // 0.34414, with the rounding
        }
    }
};

std::uint8_t clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

std::uint8_t one_pixel(std::int16_t dc, std::int16_t q0) {
    const int v = int{dc} * int{q0};
    return after_idct((std::int64_t{v} + 4) >> 3);
}

int slot(int natural) {
    static constexpr int kIndex[8] = {0, 1, -1, 2, -1, 3, -1, 4};
    const int r = kIndex[natural / 8], c = kIndex[natural % 8];
    return r < 0 || c < 0 ? kUsed : r * 5 + c;
}

bool four_pixels(const std::int16_t* coef, std::uint32_t present, const std::int16_t* quant, std::uint8_t* out,
                 std::ptrdiff_t stride) {
    // Each column's even and odd sums of the first pass, from the coefficients present. An
    // even part that is a multiple of the rounding's divisor is added after the division.
    static constexpr int kRow[kUsed] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    static constexpr std::int64_t kWeight[5] = {4, 29692, -10426, 6967, -5906};
    std::int64_t sums[2][5] = {};  // even (already times 4, as it is added), odd
    std::uint32_t beyond = 0;      // non-zero once a value leaves the range where both codes agree
    for (std::uint32_t m = present & ((1u << kUsed) - 1); m; m &= m - 1) {
        const int i = __builtin_ctz(m), r = kRow[i];
        const std::int32_t p = std::int32_t{coef[i]} * quant[i];
        beyond |= static_cast<std::uint32_t>(p + 32768);  // the vector code keeps products in 16 bits
        sums[r > 0][i - 5 * r] += p * kWeight[r];
    }
    if (beyond >> 16) return false;
    // The first pass's two rows, at columns 0, 1, 3, 5, 7.
    std::int64_t w[2][5];
    for (int j = 0; j < 5; ++j) {
        w[0][j] = sums[0][j] + ((sums[1][j] + (1 << 12)) >> 13);
        w[1][j] = sums[0][j] + (((1 << 12) - sums[1][j]) >> 13);
    }
    std::uint8_t px[2][2];
    for (int r = 0; r < 2; ++r) {
        const std::int64_t* v = w[r];
        // The vector code packs the odd values into 16 bits and shifts the even one in 32.
        std::uint64_t wide = static_cast<std::uint64_t>(v[0] + 65536) >> 17;
        for (int j = 1; j < 5; ++j) wide |= static_cast<std::uint64_t>(v[j] + 32768) >> 16;
        if (wide) return false;
        const std::int64_t odd = v[1] * kWeight[1] + v[2] * kWeight[2] + v[3] * kWeight[3] + v[4] * kWeight[4];
        const std::int64_t even = v[0] * (1 << 15);
        const std::int64_t a = (even + odd + (1 << 19)) >> 20, b = (even - odd + (1 << 19)) >> 20;
        // Beyond these the vector code saturates where the plain code wraps.
        if ((static_cast<std::uint64_t>(a + 512) | static_cast<std::uint64_t>(b + 512)) >> 10) return false;
        px[r][0] = after_idct(a);
        px[r][1] = after_idct(b);
    }
    for (int r = 0; r < 2; ++r) std::copy_n(px[r], 2, out + r * stride);
    return true;
}

void ycc_to_rgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* rgb, int width) {
    static const ColourTables t;
    for (int x = 0; x < width; ++x, rgb += 3) {
        const int l = y[x], b = cb[x], r = cr[x];
        rgb[0] = clamp255(l + t.cr_r[r]);
        rgb[1] = clamp255(l + ((t.cb_g[b] + t.cr_g[r]) >> 16));
        rgb[2] = clamp255(l + t.cb_b[b]);
    }
}

}  // namespace eighth
