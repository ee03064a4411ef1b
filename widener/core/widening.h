#pragma once
#include "widener/core/picture_rows.h"
#include "widener/core/widen_geometry.h"

#include <QString>
#include <cstdint>
#include <functional>

// Every result of the widener is a colour JPEG of this quality.
constexpr int kWidenedQuality = 86;

// Receives the rows of the widened picture, top to bottom.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void writeRows(const std::uint8_t* rgb, int rows) = 0;
};

// Frames each row of `source` in white to the full width of `g` and hands it on. Memory
// stays in proportion to one row of the result. A source that ends early is an error.
void widen_rows(RowSource& source, const WidenGeometry& g, RowSink& sink);

// The result's path: the picture's folder, then "360_" and the picture's file name.
QString widened_path(const QString& picture);

// Removes the temporaries of earlier widenings (".360_*.tmp") from `folder`: one copy of
// the widener runs at a time (SingleInstanceLock), so any there are left by a killed run.
void remove_stale_temporaries(const QString& folder);

// Steps of one widening, for a progress bar: 1 when the geometry is known and writing
// begins, 2 when the result is in place, 3 at the end.
using WidenProgress = std::function<void(int step, const WidenGeometry& g)>;

// Widens the picture at `picture`, covering `extent` degrees, into widened_path(picture).
// The result is written under a temporary name beside it (after the folder's stale
// temporaries are removed) and renamed into place only when complete; on any failure (PlatformError) nothing is left behind and an earlier
// result stays as it was. Returns the result's path.
QString widen_picture(const QString& picture, int extent, const WidenProgress& progress = {});
