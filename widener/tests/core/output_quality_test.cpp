// Every result of the widener is a baseline colour JPEG of quality 86, whatever it was made from.
#include "picture/core/jpeg_stream.h"
#include "picture/tests/core/jpeg_quality_tables.h"
#include "platform/testsupport/test_paths.h"
#include "widener/core/widening.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

void write_jpeg(const QString& path, int w, int h, int quality, bool greyscale) {
    // The greyscale source is fed the same three-byte rows as the colour one; only the flag given
    // to the writer differs.
    JpegWriter writer(path, w, h, quality, greyscale);
    std::vector<std::uint8_t> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        // Red climbs and blue falls by 4 per column: over 48 columns red runs from 0 to 188 and
        // blue from 255 down to 67. From column 64 on both would wrap round in their byte.
        row[std::size_t(x) * 3] = std::uint8_t(x * 4);
        row[std::size_t(x) * 3 + 1] = 90;
        row[std::size_t(x) * 3 + 2] = std::uint8_t(255 - x * 4);
    }
    for (int y = 0; y < h; ++y) writer.writeRow(row.data());
    writer.finish();
}

TEST(WidenerOutput, Quality86BaselineInColourFromEveryKindOfSource) {
    TempFolder folder;
    // Sources of other qualities and colour spaces: the result takes nothing of theirs.
    write_jpeg(folder.file("colour.jpg"), 48, 16, 95, false);
    write_jpeg(folder.file("grey.jpg"), 48, 16, 60, true);
    QImage bitmap(48, 16, QImage::Format_RGB888);
    bitmap.fill(Qt::darkGray);
    ASSERT_TRUE(bitmap.save(folder.file("part.bmp"), "BMP"));
    // The three extents also take different placements: 48 px become 96 over 180 degrees, 69 over
    // 250 (21 spare columns, so the picture is stretched to 49), and stay 48 over 360.
    const struct {
        const char* name;
        int extent;
    } sources[] = {{"colour.jpg", 180}, {"grey.jpg", 250}, {"part.bmp", 360}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        const QString result = widen_picture(folder.file(QString::fromLatin1(s.name)), s.extent);
        // The result keeps the source's extension, so 360_part.bmp is looked up under a bitmap's
        // name although JPEG tables are expected in it.
        EXPECT_TRUE(has_quality_tables(folder.read("360_" + QString::fromLatin1(s.name)), 86, 3));
        EXPECT_EQ(result, folder.file("360_" + QString::fromLatin1(s.name)));
    }
}

}  // namespace
