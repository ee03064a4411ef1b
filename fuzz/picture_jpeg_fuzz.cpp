// JPEG bytes through our codec (libjpeg): whole decoding, and scaled decoding row by row.
// Oracles: a decoded picture has the size its header gives, and a small one encodes and
// decodes back to the same size; decoding in bands (cut where the pieces meet, or at
// restart markers), whole or at 1/8, gives what one decoder gives, or the same failure; a
// failure is our error, nothing else.
#include "fuzz/fuzz_support.h"
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A header the codec accepts for a large picture (arithmetic coding can claim one in a
    // few bytes) takes seconds to decode under the sanitizers and reaches no new code: only
    // its header is read.
    try {
        const JpegReader header(bytes);
        if (std::int64_t(header.sourceWidth()) * header.sourceHeight() > 4096 * 4096) return 0;
    } catch (const PlatformError&) {
        return 0;
    }
    // Bands, planned however small the picture, against the one decoder.
    set_band_decoding_threshold(0);
    QImage banded;
    try {
        // The whole picture as the sheet reads it, in bands.
        JpegReader r(bytes);
        r.useBands();
        banded = decode_rows(r);
    } catch (const PlatformError&) {
    }
    set_band_decoding_threshold(std::int64_t{1} << 62);
    try {
        const QImage image = decode_jpeg(bytes);
        FUZZ_CHECK(banded == image);
        FUZZ_CHECK(!image.isNull() && image.format() == QImage::Format_RGB888);
        const JpegReader header(bytes);
        FUZZ_CHECK(header.sourceWidth() == image.width() && header.sourceHeight() == image.height());
        if (std::int64_t(image.width()) * image.height() <= 64 * 64) {
            const Picture again = make_picture(image, PictureKind::Jpeg, 75);
            FUZZ_CHECK(decode_picture(again.encoded).image.size() == image.size());
        }
    } catch (const PlatformError&) {
        FUZZ_CHECK(banded.isNull());
    }
    // Scaled decoding, as the picture choice and the widener read: by the one decoder, then
    // in bands (which read a picture at 1/8 themselves), the same rows or the same failure.
    const auto scaled = [&](bool bands, bool* failed) {
        set_band_decoding_threshold(bands ? 0 : std::int64_t{1} << 62);
        std::vector<std::uint8_t> all;
        *failed = false;
        try {
            JpegReader r(bytes, 8);
            if (bands) r.useBands();
            FUZZ_CHECK(r.width() == (r.sourceWidth() + 7) / 8 && r.height() == (r.sourceHeight() + 7) / 8);
            const std::size_t row = static_cast<std::size_t>(r.width()) * 3;
            std::vector<std::uint8_t> rows(row * 4);
            int total = 0;
            for (int n; (n = r.readRows(rows.data(), 4)) > 0;) {
                total += n;
                all.insert(all.end(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(row) * n);
            }
            FUZZ_CHECK(total <= r.height());
        } catch (const PlatformError&) {
            *failed = true;
        }
        return all;
    };
    bool one_failed = false, bands_failed = false;
    const std::vector<std::uint8_t> one = scaled(false, &one_failed);
    const std::vector<std::uint8_t> parts = scaled(true, &bands_failed);
    FUZZ_CHECK(bands_failed == one_failed);
    if (!one_failed) FUZZ_CHECK(parts == one);
    return 0;
}
