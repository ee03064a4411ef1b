#pragma once
#include <cstddef>
#include <cstdint>

// libjpeg's pixels at 1/8 scale from a block's lowest coefficients, byte for byte: its
// reduced inverse DCTs and its conversion of YCbCr to RGB. Coefficients and quantisation
// tables are of libjpeg's types (16 bits).
namespace eighth {

// A block's one pixel: its DC coefficient scaled by the table's first entry.
std::uint8_t one_pixel(std::int16_t dc, std::int16_t q0);

// The coefficients a 2 x 2 block uses: those of rows and columns 0, 1, 3, 5, 7, row by
// row; slot(n) is where the coefficient of natural place n goes, kUsed for one not used.
constexpr int kUsed = 25;
int slot(int natural);

// A block's 2 x 2 pixels, rows `stride` apart, from its used coefficients (bit i of
// `present` set for each that is not zero: the others are not read) and their tables'
// entries. False, writing nothing, for values beyond any a picture's coding gives, where
// libjpeg's vector code (which keeps some sums in 16 bits) and its plain code part.
bool four_pixels(const std::int16_t* coef, std::uint32_t present, const std::int16_t* quant, std::uint8_t* out,
                 std::ptrdiff_t stride);

// A row of Y, Cb and Cr samples to RGB.
void ycc_to_rgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* rgb, int width);

}  // namespace eighth
