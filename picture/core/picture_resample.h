#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class WorkPool;

// Scales a picture row by row with a separable Lanczos-3 filter (widened by the factor
// when shrinking, so that it also smooths away what the smaller picture cannot hold):
// source rows are pushed in order and the scaled rows come out in order, so that neither
// picture needs to be held whole; only as many filtered rows as the filter spans are kept.
class RowScaler {
public:
    using Sink = std::function<void(const std::uint8_t* rgb)>;  // one row, 3 * dst_w bytes
    // batch: the most rows push_rows takes at once (the filtered rows kept grow by as many).
    RowScaler(int src_w, int src_h, int dst_w, int dst_h, Sink sink, int batch = 1);
    void push(const std::uint8_t* rgb);  // one source row, 3 * src_w bytes
    // n source rows (row i at rows + i * stride), filtered on the pool's threads; the rows
    // that come out are the same as from pushing them one by one.
    void push_rows(const std::uint8_t* rows, std::size_t stride, int n, WorkPool* pool);

    // The source positions and weights of each target pixel along one axis.
    struct Taps {
        int span = 0;                // taps per target pixel (the widest, others padded with 0)
        std::vector<int> first;      // first source index of each target pixel
        std::vector<float> weights;  // span weights per target pixel, summing to 1
    };
    static Taps taps(int src, int dst);

private:
    void filter_row(const std::uint8_t* rgb, float* out) const;
    void scale_column(int t, float* acc, std::uint8_t* out) const;  // target row t
    int ready_rows() const;  // target rows whose source rows have all come
    void emit_rows();

    int batch_ = 1;

    int src_w_, src_h_, dst_w_, dst_h_;
    Sink sink_;
    Taps tx_, ty_;
    int y_ = 0;         // next source row
    int next_out_ = 0;  // next target row
    int ring_rows_ = 0;
    std::vector<float> ring_;  // the last ring_rows_ source rows, filtered along x
    std::vector<float> acc_;
    std::vector<std::uint8_t> out_;  // target rows made at once, in order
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
// scales that is still twice the target size. An unreadable GIF raises PlatformError (the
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
