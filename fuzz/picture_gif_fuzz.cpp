// GIF bytes through our codec (read by Qt), and the picture written again by giflib.
// Oracles: a decoded picture keeps its bytes and is RGB; a small one encodes to a GIF
// that decodes to the same size; a failure is our error, nothing else.
#include "fuzz/fuzz_support.h"
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const Picture p = decode_picture(bytes);
        FUZZ_CHECK(p.kind == picture_kind_of_bytes(bytes));
        FUZZ_CHECK(p.encoded == bytes);
        FUZZ_CHECK(!p.isNull() && p.image.format() == QImage::Format_RGB888);
        if (std::int64_t(p.width()) * p.height() <= 64 * 64) {
            const QImage back = decode_gif(encode_gif(p.image));
            FUZZ_CHECK(back.size() == p.image.size());
        }
    } catch (const PlatformError&) {
    }
    return 0;
}
