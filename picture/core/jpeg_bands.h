#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class WorkPool;

// A baseline JPEG's scan cut into bands of MCU rows, so that the bands can be decoded on
// several threads at once: libjpeg's Huffman decoding is one long chain through the whole
// scan, the slowest part of reading a large picture.
//
// Finding where a band starts needs the scan decoded up to there. The scan is split into
// pieces at arbitrary bytes, two for each thread, which reads both at once, each from a
// guessed state; Huffman codes fall back into step with the true stream within a few
// blocks, which the piece before confirms by decoding on into the next one until both
// reach the start of an MCU at the same bit. Each band then becomes a JPEG of its own: the file's head, a
// leading row of flat blocks that carries the colour predictions the band starts with (and
// brings its data to the same bit within a byte), then the band's data copied as it is.
// libjpeg decodes that JPEG as usual, so a band's rows are the same bytes as in one decode.
class JpegBands {
public:
    // Nothing (null) for a file this does not handle: not baseline Huffman, not 1 or 3
    // components, a scan that is not whole, tables it cannot use, restart markers out of
    // turn or intervals that start a row too rarely. With restart markers the bands are
    // cut where an interval starts a row, and need no flat row.
    // rows_per_band: MCU rows in a band (the last may hold fewer).
    static std::unique_ptr<JpegBands> plan(const QString& path, int rows_per_band, WorkPool& pool);
    static std::unique_ptr<JpegBands> plan(const QByteArray& data, int rows_per_band, WorkPool& pool);
    ~JpegBands();

    int band_count() const { return static_cast<int>(first_rows_.size()) - 1; }
    int mcu_rows() const { return mcu_rows_; }
    int mcu_height() const { return mcu_height_; }  // in pixels at full size
    int first_row(int band) const { return first_rows_[static_cast<std::size_t>(band)]; }

    // Band `band` as a JPEG, with `below` a row of MCUs more after it where the picture has
    // one (with restart markers, the rows to where the next interval starts a row): smooth
    // colour upsampling reads a row across a band's edge. lead_rows is told how many MCU
    // rows of the JPEG come before the band's own: the flat row.
    QByteArray band_jpeg(int band, bool below, int* lead_rows) const;

    // At 1/8 scale a block gives one pixel, from its DC coefficient alone (colour subsampled
    // 2 x 2: four, from a 2 x 2 inverse DCT of its lowest coefficients). Bands of grey
    // pictures and of colour ones with full or 2 x 2 subsampled colour are then read
    // straight from the scan, to libjpeg's bytes but without it: a second pass over the
    // codes that no longer computes the coefficients nobody looks at.
    struct Eighth {
        enum class Colour { Grey, YCbCr, Rgb } colour = Colour::Grey;
        int scaled[4] = {};              // each frame component's block size at 1/8, as libjpeg decodes it
        std::int16_t quant[4][64] = {};  // each frame component's table in natural order, as libjpeg holds it
    };
    // False, changing nothing, for a picture of another kind.
    bool read_eighth(const Eighth& e);
    bool reads_eighth() const;
    // Band `band`'s RGB rows at 1/8 scale, the first at out, one every `stride` bytes. Throws
    // PlatformError where libjpeg would not read the data as it stands (a code missing from
    // its table, data that ends early) or where the values lie beyond any that a picture's
    // coding gives: the one decoder then reads the picture.
    void eighth_band(int band, std::uint8_t* out, std::size_t stride) const;

    struct Impl;

private:
    JpegBands() = default;
    bool make(int rows_per_band, WorkPool& pool);
    QByteArray restart_band(int band, bool below, int* lead_rows) const;
    std::unique_ptr<Impl> d_;
    std::vector<int> first_rows_;
    int mcu_rows_ = 0, mcu_height_ = 0;
};
