#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Scales a picture row by row: source rows are pushed in order and the scaled rows come
// out in order, so that neither picture needs to be held whole. Shrinking averages the
// source pixels that fall into each target pixel; enlarging repeats the nearest one.
class RowScaler {
public:
    using Sink = std::function<void(const std::uint8_t* rgb)>;  // one row, 3 * dst_w bytes
    RowScaler(int src_w, int src_h, int dst_w, int dst_h, Sink sink);
    void push(const std::uint8_t* rgb);  // one source row, 3 * src_w bytes

private:
    void scale_row(const std::uint8_t* rgb);
    void emit_average();

    int src_w_, src_h_, dst_w_, dst_h_;
    Sink sink_;
    int y_ = 0;            // next source row
    int next_out_ = 0;     // next target row
    std::vector<int> map_x_;            // shrink: target column of each source column; enlarge: source column of each target column
    std::vector<std::uint32_t> count_x_;  // source columns in each target column
    std::vector<std::uint32_t> row_sum_;  // the current source row, summed per target column
    std::vector<std::uint64_t> acc_;      // rows summed for the current target row (shrinking)
    std::uint32_t rows_in_acc_ = 0;
    std::vector<std::uint8_t> out_;
};

// The percentage applied to a size: Round(size / 100 * percentage), half to even, and
// never below one pixel.
int resampled_size(int size, int percentage);

// The percentage that brings a picture to the view's width: Round(view / picture * 100),
// half to even; one that rounds to 0 becomes 1.
int view_percentage(int view_width, int picture_width);

// Messages of the resampler.
extern const char* const kMessageTypeNonGere;      // unhandled picture type
extern const char* const kMessageErreurChargement;  // unreadable JPEG
extern const char* const kMessageErreurSauvegarde;  // failed write

struct ResampleResult {
    bool ok = false;
    QString message;  // what the user is told (information box, OK); empty: nothing
    int width = 0;    // size written
    int height = 0;
};

// Reads a JPEG or GIF picture (its kind from the source's suffix in any case), scales it to
// `percentage` of its size, re-encodes it in its own kind (JPEG at `quality`, in colour) and
// writes it to `destination`, atomically. A JPEG is decoded at the smallest of libjpeg's
// scales that still covers the target size. An unreadable GIF raises PlatformError (the
// platform's error box). `gauge`, when given, receives the progress positions 3 to 8.
ResampleResult redimensionne_image(const QString& source, const QString& destination, int percentage, int quality,
                                   const std::function<void(int)>& gauge = {});

// Choosing the picture: the chosen file resampled to the view's width, quality 85, into
// `destination` (the program folder's "temp.jpg"). Reads the picture's width first; a file
// that cannot be read as a picture at all raises PlatformError.
struct ViewResample {
    int source_width = 0;
    int percentage = 0;
    ResampleResult result;
};
ViewResample resample_to_view(const QString& chosen, int view_width, const QString& destination,
                              const std::function<void(int)>& gauge = {});
