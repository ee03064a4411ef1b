// Driver of bench/open.sh: the editor (offscreen) choosing a panorama on the picture page,
// preparing a tour on it, and opening that tour again to the validated editor.
//   open_bench PROGRAM_DIR choose PANO.jpg WORK_DIR    prints "seconds S" and "peak_kb K"
//   open_bench PROGRAM_DIR prepare PANO.jpg WORK_DIR   writes WORK_DIR/bench.pano
//   open_bench PROGRAM_DIR open WORK_DIR/bench.pano    prints "seconds S" and "peak_kb K"
//   open_bench PROGRAM_DIR cycle WORK_DIR/bench.pano   opens the tour, opens and closes both
//       sheets, starts a new tour; prints "rss_kb R" (resident memory after that), "heap_kb H"
//       (what the heap still has allocated then) and "peak_kb K"
// The peak is the process's high-water mark when the work is done: the program's own
// teardown belongs to neither.
#include "editor/form1.h"
#include "editor/form7.h"
#include "editor/zoom_fiche.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "publish/http_srv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <deque>
#include <unistd.h>

namespace {

// A line of /proc/self/status in KiB: "VmHWM" (the high-water mark) or "VmRSS" (now).
long status_kb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}
long peak_kb() { return status_kb("VmHWM"); }

// Answers the file dialogs from a queue; every box goes to stderr.
class BenchDialogs : public Dialogs {
public:
    std::deque<QString> files;
    void message(const QString& t) override { say(t); }
    void information(const QString& t) override { say(t); }
    bool confirm(const QString& t) override { return say(t), true; }
    void error(const QString& t) override { say(t); }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return next(); }
    std::optional<QStringList> openFiles(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return next(); }
    std::optional<QString> folder(const QString&, const QString&) override { return next(); }
    std::optional<QColor> colour(const QColor&) override { return {}; }

private:
    static void say(const QString& t) { std::fprintf(stderr, "box: %s\n", t.toLocal8Bit().constData()); }
    std::optional<QString> next() {
        if (files.empty()) return std::nullopt;
        QString f = files.front();
        files.pop_front();
        return f;
    }
};

// Shows a modal window until it has painted, then closes it, as a user would.
class ShowAndClose : public Desktop {
public:
    void open(const QUrl&) override {}
    void show_modal(QWidget* window) override {
        window->show();
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
};

// The picture page's choice of a 360° panorama, up to the validated editor.
void choose_and_validate(TForm1& f, BenchDialogs& d, const QString& picture) {
    d.files.push_back(picture);
    f.ChoixClick(&f);
    f.RadioGroup1->setItemIndex(0);
    f.valid_tempClick(&f);
    f.validerClick(&f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: open_bench PROGRAM_DIR choose|prepare PANO.jpg WORK_DIR | open|cycle FILE.pano WORK_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + KAL_OFFSCREEN_CONFIG);
    // The editor holds two browsers; their sandbox refuses to run as root.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    set_program_folder_for_tests(QString::fromLocal8Bit(argv[1]));
    auto owned = std::make_unique<BenchDialogs>();
    BenchDialogs& d = *owned;
    set_dialogs(std::move(owned));
    Thttp_srv server;
    http_srv = &server;
    TForm1 f;
    // Shown as the program shows it, so that its pages and views have their real widths.
    f.showMaximized();
    QApplication::processEvents();
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString arg = QString::fromLocal8Bit(argv[3]);
    const QString work = QString::fromLocal8Bit(argv[4]);

    QElapsedTimer t;
    if (mode == "choose" || mode == "prepare") {
        make_working_subfolders(work);
        dossier_travail = work;
        sous_dossier_images = kPanoramaFolder;
        f.Edit4->setText(work);
        f.Edit6->setText(QStringLiteral("bench"));
        f.choix_applet->setItemIndex(2);  // a jar without a tiled file
        t.start();
        choose_and_validate(f, d, arg);
        const double seconds = t.nsecsElapsed() / 1e9;
        if (verrou_dossier != 2) return 1;
        if (mode == "choose") {
            std::printf("seconds %.3f\npeak_kb %ld\n", seconds, peak_kb());
            return 0;
        }
        for (int k = 0; k < 100; ++k) {
            hotspot& h = table_hotspots[k];
            h.x1 = static_cast<std::uint16_t>(10 + (k % 20) * 60), h.y1 = static_cast<std::uint16_t>(10 + (k / 20) * 60);
            h.x2 = h.x1 + 30, h.y2 = h.y1 + 30;
            h.nom = QStringLiteral("hotspot %1").arg(k);
            h.couleur = 0x0000FF;
            zoomzo& z = zones_zoom[k];
            z.gauche = 10 + (k % 20) * 60, z.haut = 10 + (k / 20) * 60, z.largeur = 40, z.hauteur = 30;
            z.fichier = QStringLiteral("zoom_zone%1.jpg").arg(k);
            z.tilt = "0.00", z.pan = "0.00", z.fov = "10.00";
        }
        dernier_hotspot = derniere_zone = 99;
        f.Enregistrer1Click(nullptr);
        return QFileInfo::exists(join_path(work, QStringLiteral("bench.pano"))) ? 0 : 1;
    }
    if (mode == "cycle") {
        sans_dialogue = true;
        TForm7 hotspot_sheet;
        Form7 = &hotspot_sheet;
        Tzoom_fiche zone_sheet;
        zoom_fiche = &zone_sheet;
        set_desktop(std::make_unique<ShowAndClose>());
        if (!f.ouvre_tour(arg) || verrou_dossier != 2) return 1;
        f.Button17Click(&f);  // the hotspot sheet, as its button opens it
        f.btn4Click(&f);      // the zone sheet
        f.nouvelexercice2Click(&f);
        QApplication::processEvents();
        const struct mallinfo2 heap = mallinfo2();
        std::printf("rss_kb %ld\npeak_kb %ld\nheap_kb %zu\n", status_kb("VmRSS"), peak_kb(), (heap.uordblks + heap.hblkhd) / 1024);
        Form7 = nullptr;
        zoom_fiche = nullptr;
        return 0;
    }
    if (mode == "open") {
        sans_dialogue = true;
        t.start();
        const bool opened = f.ouvre_tour(arg);
        const double seconds = t.nsecsElapsed() / 1e9;
        if (!opened || verrou_dossier != 2 || dernier_hotspot != 99 || derniere_zone != 99) return 1;
        std::printf("seconds %.3f\npeak_kb %ld\n", seconds, peak_kb());
        return 0;
    }
    return 2;
}
