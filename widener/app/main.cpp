// tavimor: widens a partial panorama to 360 degrees, from its command line or by hand.
#include "platform/ui/qt_translations.h"
#include "widener/core/single_instance.h"
#include "widener/partiel.h"

#include <QApplication>
#include <QFile>
#include <malloc.h>

namespace {
// Another copy is running: nothing was done.
constexpr int kExitAnotherCopy = 2;
}  // namespace

int main(int argc, char** argv) {
    // The widening codes bands of rows of up to a few MiB on every core, one after another.
    // By default the C library maps each such block afresh and gives it back when it is
    // freed (or trims it off the heap), so that every band paid a page fault per page, a
    // third of the run's time for 60000-pixel rows; kept, a freed band serves the next.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // Taken before Qt sees the command line, so that every argument counts.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);

    // Checked before any window exists; a second copy ends at once, silently.
    SingleInstanceLock lock(QStringLiteral("tavimor"));
    if (!lock.acquired()) return kExitAnotherCopy;

    QApplication app(argc, argv);
    // Its error boxes and file dialog in French, as its own texts.
    install_qt_translations(app);
    return run_tavimor(arguments);
}
