// Driver of bench/picture_edit.sh: the picture editor's work on one file, as the window does
// it: open (decode, bytes kept), transform, save.
//   picture_edit_bench IN.jpg OUT.jpg ZOOM CONTRAST BRIGHTNESS QUALITY [smooth]
#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"
#include "tools/core/picture_edit.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: picture_edit_bench IN OUT ZOOM CONTRAST BRIGHTNESS QUALITY [smooth]\n");
        return 2;
    }
    try {
        QElapsedTimer clock;
        clock.start();
        const Picture opened = load_picture(QString::fromLocal8Bit(argv[1]));
        const qint64 open_ms = clock.restart();
        EditSettings s;
        s.zoom = std::atoi(argv[3]);
        s.contrast_amount = std::atoi(argv[4]);
        s.contrast = s.contrast_amount != 0;
        s.lightness_amount = std::atoi(argv[5]);
        s.lightness = s.lightness_amount != 0;
        s.quality = std::atoi(argv[6]);
        s.anti_alias = argc == 8 && !std::strcmp(argv[7], "smooth");
        const Picture result = transform_picture(opened.image, EditKind::Jpeg, s, opened.encoded);
        const qint64 transform_ms = clock.restart();
        write_picture(result, QString::fromLocal8Bit(argv[2]));
        // Phases, for reading the figures; the script measures the whole run.
        std::fprintf(stderr, "open %lld ms, transform with preview %lld ms, save %lld ms\n",
                     static_cast<long long>(open_ms), static_cast<long long>(transform_ms),
                     static_cast<long long>(clock.elapsed()));
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
