// Driver of bench/sheet.sh: opens the full-resolution hotspot sheet on a panorama with
// hotspots (offscreen), waits for its first painted frame, then moves one marker.
//   sheet_bench IN.jpg HOTSPOTS VIEW_WIDTH [first]
// Prints "first_frame_s S" and "repaint_px P touched_px T" (the picture area repainted
// after the move, and the area of the marker's old and new places); with "first" it ends
// at the first frame, so that the whole process is what a user waits for. Otherwise the
// sheet is then closed, and each sheet in turn, hotspots then zoom zones, is shown and
// closed again, with "sheet_memory NAME before_kb B peak_kb P closed_kb C": the process's
// resident memory before the show, its peak while the sheet was open, and after it closed.
#include "editor/form7.h"
#include "editor/zoom_fiche.h"
#include "picture/core/jpeg_stream.h"
#include "platform/ui/many_shape.h"
#include "tour/core/tour_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QRegion>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when it cannot be read.
long status_kb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return 0;
}

// Starts the peak anew at the present resident memory (Linux: "5" to clear_refs).
void reset_peak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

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

// Shows a sheet (prepare, then show) until its first frame, closes it, and prints the
// resident memory before, the peak while open, and after the close.
bool sheet_memory(const char* name, SheetWindow& window, const std::function<void()>& prepare) {
    QApplication::processEvents();
    const long rss_before = status_kb("VmRSS");
    reset_peak();
    PaintWatch painted;
    window.findChild<SheetPicture*>()->installEventFilter(&painted);
    prepare();
    window.show();
    const bool shown = wait_paint(painted, 0);
    window.close();
    QApplication::processEvents();
    std::printf("sheet_memory %s before_kb %ld peak_kb %ld closed_kb %ld\n", name, rss_before, status_kb("VmHWM"),
                status_kb("VmRSS"));
    return shown;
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
    sheet.close();
    sheet.supprime_shape();

    // What each sheet keeps once it is closed, as the editor opens and closes it.
    if (!sheet_memory("hotspot", sheet, [&] { sheet.FormShow(&sheet); })) return 1;
    sheet.supprime_shape();
    Tzoom_fiche zoom;
    zoom.resize(1280, 800);
    derniere_zone = -1;
    if (!sheet_memory("zoom", zoom, [&] { zoom.FormShow(&zoom); })) return 1;
    return 0;
}
