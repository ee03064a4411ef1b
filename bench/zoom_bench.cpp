// Driver of bench/zoom.sh: the editor's zoom page rebuilt with zones whose detail pictures
// lie in a folder (offscreen), timed until the last zone picture has been painted.
//   zoom_bench FOLDER ZONES
// The folder holds z0.jpg ... z<ZONES-1>.jpg. Prints "ready_s S".
#include "editor/core/zoom_edit.h"
#include "editor/form1.h"
#include "platform/ui/scaled_picture.h"
#include "platform/web/web_engine.h"
#include "tour/core/tour_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class PaintWatch : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zoom_bench FOLDER ZONES\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepare_web_engine();
    QApplication app(argc, argv);
    const int n = std::min(std::atoi(argv[2]), kTableSize);

    TForm1 form;
    dossier_travail = QString::fromLocal8Bit(argv[1]);
    QImage pano(1274, 637, QImage::Format_RGB888);
    pano.fill(Qt::gray);
    form.JvImage5->setPicture(pano);
    for (int k = 0; k < n; ++k) {
        zoomzo& z = zones_zoom[k];
        z.gauche = 10 + (k % 20) * 60;
        z.haut = 10 + (k / 20) * 60;
        z.largeur = z.hauteur = kNewZoneSide;
        z.fichier = QStringLiteral("z%1.jpg").arg(k);
    }
    derniere_zone = n - 1;
    form.resize(1280, 800);
    form.show();
    form.PageControl1->setActivePage(form.zoom_zone);
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    form.recree_zoom_zone();
    PaintWatch watch;
    if (n > 0) form.findChild<ScaledPicture*>(zone_name(n - 1))->installEventFilter(&watch);
    QElapsedTimer bound;
    bound.start();
    while (n > 0 && watch.paints == 0 && bound.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (n > 0 && watch.paints == 0) return 1;
    std::printf("ready_s %.3f\n", t.nsecsElapsed() / 1e9);
    return 0;
}
