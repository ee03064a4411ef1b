/*
 * Checks the widening at two levels. In memory, widen_rows reads from a source whose pixels encode
 * their own position and writes into a canvas that keeps everything, so each result pixel can be
 * traced back to its picture column and row. On disk, widen_picture runs in a temporary folder,
 * and the tests decode the result, list the folder and read the error's text. Failures must leave
 * the folder as it was, with an earlier result intact and no temporary behind.
 */
#include "picture/core/jpeg_stream.h"
#include "picture/tests/core/hostile_jpeg.h"
#include "platform/core/errors.h"
#include "platform/testsupport/file_size_limit.h"
#include "platform/testsupport/test_paths.h"
#include "widener/core/widening.h"
#include "widener/tests/fixture_pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Rgb = std::vector<std::uint8_t>;

// Every pixel of this picture tells its column and row; none of them is white.
std::uint8_t red_of(int x) { return std::uint8_t(x % 251); }
// Red and green together number the column: column 999 gives red 246 and green 3, since 999 = 3 *
// 251 + 246. Red stays at or below 250 and blue at or below 199, which is why no pixel can pass
// for the white margin. Rows repeat their blue every 200.
std::uint8_t green_of(int x) { return std::uint8_t(x / 251); }
std::uint8_t blue_of(int y) { return std::uint8_t(y % 200); }

// An in-memory picture that is read once from top to bottom: next_ moves on with every row given,
// so each widening needs a new object.
class TellingRows : public RowSource {
public:
    // With a non-negative rows_before_end the source stops after that many rows while height()
    // still claims h, like a truncated file. The default of -1 gives all rows.
    TellingRows(int w, int h, int rows_before_end = -1) : w_(w), h_(h), stop_(rows_before_end < 0 ? h : rows_before_end) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Gives up to max_rows rows and returns how many it wrote: fewer when the picture ends inside
    // the request, 0 from then on.
    int readRows(std::uint8_t* rgb, int max_rows) override {
        int n = 0;
        for (; n < max_rows && next_ < stop_; ++n, ++next_)
            for (int x = 0; x < w_; ++x) {
                // n counts rows within this call's buffer, next_ rows within the whole picture;
                // only the latter goes into the colour, so a band put in the wrong place shows.
                std::uint8_t* p = rgb + (std::size_t(n) * w_ + x) * 3;
                p[0] = red_of(x);
                p[1] = green_of(x);
                p[2] = blue_of(next_);
            }
        return n;
    }

private:
    int w_, h_, stop_, next_ = 0;
};

// Collects the widened rows in the order they arrive. The width must be the geometry's full_width,
// because writeRows is told only the number of rows and the byte count is worked out from w_.
class Canvas : public RowSink {
public:
    explicit Canvas(int w) : w_(w) {}
    void writeRows(const std::uint8_t* rgb, int count) override {
        pixels.insert(pixels.end(), rgb, rgb + std::size_t(count) * w_ * 3);
        rows += count;
    }
    // The index is not checked: x must be below w_ and y below the rows received so far.
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (std::size_t(y) * w_ + x) * 3; }
    Rgb pixels;
    int rows = 0;

private:
    int w_;
};

// An exact comparison is possible because widen_rows hands over raw pixels; the tests that go
// through a JPEG allow a few levels of loss instead.
bool is_white(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool shows(const std::uint8_t* p, int column, int row) {
    return p[0] == red_of(column) && p[1] == green_of(column) && p[2] == blue_of(row);
}

// Compares every canvas pixel with what the geometry predicts. The geometry's own numbers are not
// in question here; geometry_test.cpp checks them against fixed values.
TEST(WidenRows, PictureFramedInWhiteColumnForColumn) {
    struct Case {
        int width, height, extent;
    };
    // Straight, stretched by one column, cut above 360, exactly 360, and taller than
    // several bands so that rows keep their order across bands.
    const Case cases[] = {{1000, 3, 250}, {1000, 3, 253}, {1000, 3, 400}, {1000, 3, 361}, {300, 2, 360}, {40, 37, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px over " << c.extent << " degrees");
        const WidenGeometry g = widen_geometry(c.width, c.height, c.extent);
        TellingRows source(c.width, c.height);
        Canvas canvas(g.full_width);
        widen_rows(source, g, canvas);
        // This has to stop the test on a mismatch, as the loops below index the canvas by the
        // expected height.
        ASSERT_EQ(canvas.rows, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < g.full_width; ++x) {
                // Both bounds are clipped to the canvas. At 400 degrees the 900 columns all lie
                // inside the picture, so no white is expected; at 250 degrees columns 0 to 219 and
                // 1220 to 1439 must be white.
                const bool in_picture = x >= g.first_column() && x < g.end_column();
                if (in_picture)
                    ASSERT_TRUE(shows(canvas.at(x, y), g.source_column(x), y)) << "column " << x << " row " << y;
                else
                    ASSERT_TRUE(is_white(canvas.at(x, y))) << "column " << x << " row " << y;
            }
    }
}

// Repeats three placements with column numbers written out, so that an error shared by the
// geometry and widen_rows cannot cancel itself out as it could in the test above.
TEST(WidenRows, EdgesOfTheExamplePlacements) {
    // 1000 px over 250 degrees: white 0..219, picture 220..1219, white 1220..1439.
    {
        const WidenGeometry g = widen_geometry(1000, 2, 250);
        TellingRows source(1000, 2);
        Canvas canvas(g.full_width);
        widen_rows(source, g, canvas);
        EXPECT_TRUE(is_white(canvas.at(0, 1)));
        EXPECT_TRUE(is_white(canvas.at(219, 1)));
        EXPECT_TRUE(shows(canvas.at(220, 1), 0, 1));
        EXPECT_TRUE(shows(canvas.at(1219, 1), 999, 1));
        EXPECT_TRUE(is_white(canvas.at(1220, 1)));
        EXPECT_TRUE(is_white(canvas.at(1439, 1)));
    }
    // Over 253 degrees the picture spans 211..1211, 1001 columns.
    {
        // 360 / 253 * 1000 rounds to 1423, which leaves 423 spare columns. An odd number cannot be
        // halved, so the picture takes one more column and 211 white ones remain on each side.
        const WidenGeometry g = widen_geometry(1000, 1, 253);
        TellingRows source(1000, 1);
        Canvas canvas(g.full_width);
        widen_rows(source, g, canvas);
        EXPECT_TRUE(is_white(canvas.at(210, 0)));
        EXPECT_TRUE(shows(canvas.at(211, 0), 0, 0));
        EXPECT_TRUE(shows(canvas.at(1211, 0), 999, 0));
        EXPECT_TRUE(is_white(canvas.at(1212, 0)));
    }
    // Over 400 degrees the canvas holds the picture's middle: columns 50..949.
    {
        // The canvas is 900 columns wide and the offset is -50, so canvas column x shows picture
        // column x + 50.
        const WidenGeometry g = widen_geometry(1000, 1, 400);
        TellingRows source(1000, 1);
        Canvas canvas(g.full_width);
        widen_rows(source, g, canvas);
        EXPECT_TRUE(shows(canvas.at(0, 0), 50, 0));
        EXPECT_TRUE(shows(canvas.at(899, 0), 949, 0));
    }
}

// The source announces 40 rows and delivers 20. The geometry is built from the announced height,
// so the shortage can only show while rows are being read.
TEST(WidenRows, PictureEndingEarlyIsAnError) {
    const WidenGeometry g = widen_geometry(50, 40, 180);
    TellingRows source(50, 40, 20);
    Canvas canvas(g.full_width);
    EXPECT_THROW(widen_rows(source, g, canvas), PlatformError);
}

// Temporaries start with a dot, so without QDir::Hidden the listing would miss them and the checks
// for leftovers would pass for nothing. Sorting by name gives the comparisons a fixed order.
QStringList files_in(const TempFolder& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(WidenPicture, WritesTheWidenedJpegBesideThePicture) {
    TempFolder folder;
    const QString picture = folder.file("vue sud.jpg");
    write_fixture_jpeg(picture, 32, 16);
    std::vector<int> steps;
    // 32 px over 120 degrees make a canvas of 96 columns with the picture at 32 to 63. The
    // callback must see that geometry at every step.
    const QString result = widen_picture(picture, 120, [&](int step, const WidenGeometry& g) {
        steps.push_back(step);
        EXPECT_EQ(g.full_width, 96);
    });
    EXPECT_EQ(result, folder.file("360_vue sud.jpg"));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(files_in(folder), (QStringList{"360_vue sud.jpg", "vue sud.jpg"}));  // no temporary left

    const DecodedPicture d = decode_jpeg(result);
    ASSERT_EQ(d.width, 96);
    ASSERT_EQ(d.height, 16);
    // The first and last rows are both probed. White, black and grey meet at columns 32, 48 and
    // 64, all multiples of 16, so no JPEG block mixes two of them and a tolerance of 3 levels is
    // enough.
    for (int y : {0, 15}) {
        EXPECT_GE(d.grey(0, y), 252);
        EXPECT_GE(d.grey(31, y), 252);   // last white column
        EXPECT_LE(d.grey(32, y), 3);     // the picture's first column
        EXPECT_NEAR(d.grey(47, y), 0, 3);
        EXPECT_NEAR(d.grey(48, y), 128, 3);
        EXPECT_NEAR(d.grey(63, y), 128, 3);  // its last column
        EXPECT_GE(d.grey(64, y), 252);
        EXPECT_GE(d.grey(95, y), 252);
    }
}

TEST(WidenPicture, ReplacesAnEarlierResult) {
    TempFolder folder;
    const QString picture = folder.file("p.jpg");
    write_fixture_jpeg(picture, 32, 16);
    // The older content is not a JPEG, so decoding a width of 64 below proves that the file was
    // replaced.
    folder.write("360_p.jpg", "an older result");
    widen_picture(picture, 180);
    EXPECT_EQ(decode_jpeg(folder.file("360_p.jpg")).width, 64);
}

TEST(WidenPicture, BitmapGivesJpegDataUnderItsOwnName) {
    TempFolder folder;
    QImage image(32, 16, QImage::Format_RGB888);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(folder.file("part.bmp"), "BMP"));
    const QString result = widen_picture(folder.file("part.bmp"), 180);
    EXPECT_EQ(result, folder.file("360_part.bmp"));
    // FF D8 opens every JPEG; a real bitmap would start with "BM".
    EXPECT_TRUE(folder.read("360_part.bmp").startsWith("\xFF\xD8"));
    const DecodedPicture d = decode_jpeg(result);
    EXPECT_EQ(d.width, 64);
    // The 32 columns sit in the middle of 64, from 16 to 47: column 16 is the picture's first
    // black one and column 8 lies in the left margin.
    EXPECT_LE(d.grey(16, 8), 3);
    EXPECT_GE(d.grey(8, 8), 252);
}

// Every failure of a widening and what the user is told: the window shows the message as it is.
TEST(WidenPicture, RefusalsWriteNothing) {
    // One refusal: how to make the picture, and a fragment that the message must contain. width
    // matters only when content is empty.
    struct Refused {
        const char* name;
        QByteArray content;  // empty: a JPEG of `width` x 16; "-": no file
        int width;
        int extent;
        const char* in_message;
    };
    const Refused cases[] = {
        {"p.jpg", {}, 32, 0, "supérieur à 0"},         // no extent
        {"wide.jpg", {}, 200, 1, "65500"},             // 72000 px: beyond JPEG's limit
        {"anim.gif", "GIF89a", 0, 180, "(.gif)"},      // GIF is not read
        {"broken.jpg", "not a jpeg", 0, 180, "broken.jpg"},
        {"missing.jpg", "-", 0, 180, "missing.jpg"},
        {"cut.jpg", cut_jpeg(textured_jpeg(64, 48), 60), 0, 180, "cut.jpg"},
        {"header.jpg", header_only(textured_jpeg(64, 48)), 0, 180, "header.jpg"},
        {"claims.jpg", claiming_size(textured_jpeg(64, 48), 65288, 61440), 0, 180, "65288"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString picture = folder.file(QString::fromUtf8(c.name));
        if (c.content.isEmpty())
            write_fixture_jpeg(picture, c.width, 16);
        else if (c.content != "-")
            folder.write(QString::fromUtf8(c.name), c.content);
        // An earlier result stands at the target path in every case. The listing is taken after it
        // is written, so `before` includes it.
        folder.write("360_" + QString::fromUtf8(c.name), "kept");
        const QStringList before = files_in(folder);
        try {
            widen_picture(picture, c.extent);
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.in_message))) << e.message().toStdString();
        }
        // The hidden files are part of this comparison, so a temporary left by a late failure,
        // such as the cut JPEG, would show.
        EXPECT_EQ(files_in(folder), before);
        EXPECT_EQ(folder.read("360_" + QString::fromUtf8(c.name)), QByteArray("kept"));
    }
}

// Only names of the form .360_*.tmp are removed, whichever picture they belong to: the first two
// files go and .notes.tmp stays.
TEST(WidenPicture, TemporariesOfKilledRunsAreRemovedAndNoneAccumulate) {
    TempFolder folder;
    const QString picture = folder.file("p.jpg");
    write_fixture_jpeg(picture, 32, 16);
    folder.write(".360_p.jpg.tmp", "killed run");
    folder.write(".360_autre.jpg.k3x9.tmp", "killed run of another picture");
    folder.write(".notes.tmp", "not the widener's");
    widen_picture(picture, 180);
    EXPECT_EQ(files_in(folder), (QStringList{".notes.tmp", "360_p.jpg", "p.jpg"}));
}

TEST(WidenPicture, MessagesNameWhatTheUserKnows) {
    TempFolder folder;
    // The name ends in .jpg, so the extension alone cannot give the folder away.
    QDir().mkpath(folder.file("x.jpg"));
    try {
        widen_picture(folder.file("x.jpg"), 180);
        ADD_FAILURE() << "a folder was widened";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().contains("c'est un dossier")) << e.message().toStdString();
    }

    // A folder the user may not write into: the message names the result, not a temporary.
    const QString out = folder.file("lecture seule");
    QDir().mkpath(out);
    write_fixture_jpeg(out + "/p.jpg", 32, 16);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(out + "/p.jpg").constData(), 0644);
    ::chmod(QFile::encodeName(out).constData(), 0555);
    // The modes above let any user reach and read the picture, while 0555 forbids creating files
    // in `out`.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0);  // root writes anywhere; nobody does not
    }
    // Kept outside the try block so that the user id and the folder's mode are restored before the
    // text is checked. It stays empty if nothing is thrown, and the check then fails.
    QString message;
    try {
        widen_picture(out + "/p.jpg", 180);
    } catch (const PlatformError& e) {
        message = e.message();
    }
    if (root) {
        // Only the effective id was changed, so the process may take root back. The rest of the
        // test needs those rights.
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(QFile::encodeName(out).constData(), 0755);
    // The reason after the colon is not compared, only the path in front of it.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible d'écrire le fichier \"%1/360_p.jpg\" : ").arg(out)))
        << message.toStdString();

    // A disk that fills while the result is written (no file may pass 4 KB): the same.
    folder.write("bruit.jpg", textured_jpeg(256, 64));
    message.clear();
    {
        // The limit lasts until the end of this block; the picture itself was written before it
        // applies. If it could not be set, the widening could succeed and the case would prove
        // nothing, hence the assertion.
        const FileSizeLimit full_disk(4096);
        ASSERT_TRUE(full_disk.ok());
        try {
            widen_picture(folder.file("bruit.jpg"), 180);
        } catch (const PlatformError& e) {
            message = e.message();
        }
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible d'écrire le fichier \"%1\" : ").arg(folder.file("360_bruit.jpg"))))
        << message.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file("360_bruit.jpg")));
    EXPECT_FALSE(QFile::exists(folder.file(".360_bruit.jpg.tmp")));
}

// Works on the text of the path alone, as none of these files exist. A picture in the root folder
// must not get a double slash, and a bare name must not gain a folder.
TEST(WidenedPath, FolderThenPrefixedName) {
    EXPECT_EQ(widened_path("/home/u/pano/part.jpg"), "/home/u/pano/360_part.jpg");
    EXPECT_EQ(widened_path("/part.bmp"), "/360_part.bmp");
    EXPECT_EQ(widened_path("part.jpg"), "360_part.jpg");
}

}  // namespace
