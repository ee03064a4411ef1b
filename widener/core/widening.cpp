/*
 * Widens a partial panorama to a full 360-degree canvas with white margins, keeping only a band of
 * rows of the canvas in memory. widen_picture() opens the source, computes the geometry, and lets
 * widen_rows() pass bands to a JPEG writer working on a temporary file. The result gets its final
 * name only at the commit, after the writer has finished.
 */
#include "widener/core/widening.h"

#include "picture/core/band_reader.h"
#include "picture/core/jpeg_stream.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBand = BandReader::kBandRows;

// Holds a reference only, so the writer must outlive it.
class JpegSink : public RowSink {
public:
    explicit JpegSink(JpegBandWriter& w) : w_(w) {}
    void writeRows(const std::uint8_t* rgb, int rows) override { w_.writeRows(rgb, rows); }

private:
    JpegBandWriter& w_;
};

}  // namespace

void widen_rows(RowSource& source, const WidenGeometry& g, RowSink& sink) {
    const int w = source.width();
    const std::size_t in_row = std::size_t(w) * 3;
    const std::size_t out_row = std::size_t(g.full_width) * 3;
    const int first = g.first_column();
    const int end = g.end_column();
    // The common case: the picture fits whole, column for column.
    const bool straight = g.placed_width == w && g.offset >= 0;

    // White everywhere; only the picture's columns are written over, so the margins stay white.
    std::vector<std::uint8_t> out(out_row * kBand, 255);
    // Source column for each canvas column, worked out once for all rows. A 1001-column picture of
    // 180 degrees gets 1002 places on a canvas of 2002, so column 500 appears twice. With 1000
    // columns of 720 degrees the canvas has 500, and columns 250 to 749 are kept.
    std::vector<int> columns;
    if (!straight)
        for (int x = first; x < end; ++x) columns.push_back(g.source_column(x));

    BandReader reader([&source](std::uint8_t* rgb, int rows) { return source.readRows(rgb, rows); }, in_row, g.height);
    for (BandReader::Band band = reader.next(); band.count > 0; band = reader.next()) {
        for (int r = 0; r < band.count; ++r) {
            const std::uint8_t* src = band.rows + in_row * r;
            std::uint8_t* dst = out.data() + out_row * r + std::size_t(first) * 3;
            if (straight) {
                std::memcpy(dst, src, in_row);
            } else {
                for (int c : columns) {
                    const std::uint8_t* p = src + std::size_t(c) * 3;
                    dst[0] = p[0];
                    dst[1] = p[1];
                    dst[2] = p[2];
                    dst += 3;
                }
            }
        }
        // The buffer is reused for the next band, so a sink must be done with the rows when it
        // returns.
        sink.writeRows(out.data(), band.count);
    }
}

void remove_stale_temporaries(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The names start with a dot, so QDir::Hidden is needed to list them. All matches go,
    // whichever picture they belong to; no other widening may be at work in the folder.
    const QStringList names = dir.entryList({QStringLiteral(".360_*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QString& name : names) ::unlink(QFile::encodeName(dir.filePath(name)).constData());
}

// "/p/lac.jpg" gives "/p/360_lac.jpg". call_widener() looks for the result under this same path.
QString widened_path(const QString& picture) {
    return folder_part(picture) + QStringLiteral("360_") + file_name_part(picture);
}

QString widen_picture(const QString& picture, int extent, const WidenProgress& progress) {
    auto source = open_picture_rows(picture);
    // Everything that can be refused is refused before a byte is written.
    const WidenGeometry g = widen_geometry(source->width(), source->height(), extent);
    const QString target = widened_path(picture);
    if (progress) progress(1, g);

    remove_stale_temporaries(folder_part(target));
    // Every message names the result, which is what the user asked for, not the temporary.
    StagedFile staged(target);
    // The writer opens the temporary by its path, so this handle is not needed.
    staged.close();
    {
        // The inner block ends the writer's life before the commit. If anything throws in it, the
        // commit is not reached.
        JpegBandWriter writer(staged.temporaryPath(), g.full_width, g.height, kWidenedQuality, false, target);
        JpegSink sink(writer);
        widen_rows(*source, g, sink);
        writer.finish();
    }
    staged.commit();
    if (progress) {
        progress(2, g);
        progress(3, g);
    }
    return target;
}
