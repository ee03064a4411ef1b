// Driver of bench/picture.sh: makes the test panorama and runs our picture work on it.
//   picture_bench gen OUT.jpg WIDTH HEIGHT
//   picture_bench choose IN.jpg OUT.jpg VIEW_WIDTH
//   picture_bench ptv IN.jpg OUT.ptv ROWS COLS [preview]
//   picture_bench psnr PICTURE REFERENCE       (prints the PSNR in dB over R, G and B)
//   picture_bench decode IN.jpg                (the whole picture, as the sheet decodes it)
#include "picture/core/jpeg_stream.h"
#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"
#include "platform/core/errors.h"
#include "tools/core/tile_cutter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Smooth colour fields with fine texture, so that the JPEG has the weight of a photograph.
void generate(const char* path, int w, int h) {
    JpegWriter writer(QString::fromLocal8Bit(path), w, h, 90);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28) - 8;
            const double sx = std::sin(x * 0.0021 + y * 0.0005), sy = std::cos(y * 0.0037 - x * 0.0003);
            row[x * 3 + 0] = static_cast<std::uint8_t>(std::clamp(128 + 90 * sx + noise, 0.0, 255.0));
            row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(128 + 80 * sy + noise, 0.0, 255.0));
            row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(128 + 60 * sx * sy + ((x / 40 + y / 40) % 2) * 30 + noise, 0.0, 255.0));
        }
        writer.writeRow(row.data());
    }
    writer.finish();
}

// Peak signal-to-noise ratio of `a` against `b`, same size, in dB.
double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) throw PlatformError(QStringLiteral("Tailles différentes pour le PSNR"));
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int i = 0; i < a.width() * 3; ++i) {
            const double d = double(p[i]) - double(q[i]);
            sum += d * d;
        }
    }
    const double mse = sum / (double(a.width()) * a.height() * 3);
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && !std::strcmp(argv[1], "gen")) {
            generate(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        } else if (argc == 5 && !std::strcmp(argv[1], "choose")) {
            const ViewResample v = resample_to_view(QString::fromLocal8Bit(argv[2]), std::atoi(argv[4]),
                                                    QString::fromLocal8Bit(argv[3]));
            if (!v.result.ok) {
                std::fprintf(stderr, "%s\n", v.result.message.toLocal8Bit().constData());
                return 1;
            }
        } else if ((argc == 6 || argc == 7) && !std::strcmp(argv[1], "ptv")) {
            TileSettings s;
            s.lignes = std::atoi(argv[4]);
            s.colonnes = std::atoi(argv[5]);
            s.apercu = argc == 7;
            write_ptv(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), "bench", s);
        } else if (argc == 3 && !std::strcmp(argv[1], "decode")) {
            const QImage image = decode_jpeg_file(QString::fromLocal8Bit(argv[2]));
            std::printf("%d x %d\n", image.width(), image.height());
        } else if (argc == 4 && !std::strcmp(argv[1], "psnr")) {
            const QImage a = load_picture(QString::fromLocal8Bit(argv[2])).image;
            const QImage b = load_picture(QString::fromLocal8Bit(argv[3])).image;
            std::printf("%.3f\n", psnr(a, b));
        } else {
            std::fprintf(stderr, "usage: picture_bench gen|choose|ptv|psnr|decode ...\n");
            return 2;
        }
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
