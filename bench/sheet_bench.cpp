// Driver of bench/sheet.sh: opens the full-resolution hotspot sheet on a panorama with
// hotspots (offscreen), waits for its first painted frame, then moves one marker.
//   sheet_bench IN.jpg HOTSPOTS VIEW_WIDTH [first]
// Prints "first_frame_s S" and "repaint_px P touched_px T" (the picture area repainted
// after the move, and the area of the marker's old and new places); with "first" it ends
// at the first frame, so that the whole process is what a user waits for.
#include "editor/form7.h"
#include "platform/core/jpeg_stream.h"
#include "platform/ui/many_shape.h"
#include "tour/core/tour_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QRegion>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Collects what the sheet's picture is asked to paint.
class PaintWatch : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

qint64 area(const QRegion& r) {
    qint64 a = 0;
    for (const QRect& x : r) a += qint64(x.width()) * x.height();
    return a;
}

// Waits, with a bound, until the picture has been painted at least once more.
bool wait_paint(PaintWatch& w, int before) {
    QElapsedTimer t;
    t.start();
    while (w.paints == before && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return w.paints > before;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && !std::strcmp(argv[4], "first"))) {
        std::fprintf(stderr, "usage: sheet_bench IN.jpg HOTSPOTS VIEW_WIDTH [first]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = std::atoi(argv[2]), view = std::atoi(argv[3]);
    const QString path = QString::fromLocal8Bit(argv[1]);
    int w = 0;
    {
        JpegReader r(path);
        w = r.width();
    }
    // The sheet shows the working copy's own file at full size: the view's scale.
    chemin_image = path;
    largeur_image = static_cast<std::uint16_t>(w);
    echelle_affichage = double(view) / w;
    dernier_hotspot = n - 1;
    for (int k = 0; k < n; ++k) {
        hotspot& h = table_hotspots[k];
        h.x1 = static_cast<std::uint16_t>(10 + (k % 20) * 60);
        h.y1 = static_cast<std::uint16_t>(10 + (k / 20) * 60);
        h.x2 = h.x1 + 30;
        h.y2 = h.y1 + 30;
        h.forme = k % 3 == 0;
        h.couleur = 0x0000FF;
    }

    TForm7 sheet;
    PaintWatch watch;
    sheet.Image1->installEventFilter(&watch);
    sheet.resize(1280, 800);

    QElapsedTimer t;
    t.start();
    sheet.FormShow(&sheet);
    sheet.show();
    if (!wait_paint(watch, 0)) return 1;
    const double first = t.nsecsElapsed() / 1e9;
    if (argc == 5) {
        std::printf("first_frame_s %.3f\n", first);
        return 0;
    }

    // One marker moved by 40 pixels: only its old and new places are painted again.
    ManyShape* m = sheet.marker(QStringLiteral("bouton0"));
    if (!m) return 1;
    const QRect before = m->geometry();
    watch.painted = QRegion();
    const int paints = watch.paints;
    m->move(m->pos() + QPoint(40, 25));
    if (!wait_paint(watch, paints)) return 1;
    const QRegion touched = QRegion(before) + QRegion(m->geometry());

    std::printf("first_frame_s %.3f\n", first);
    std::printf("repaint_px %lld touched_px %lld\n", area(watch.painted), area(touched));
    return 0;
}
