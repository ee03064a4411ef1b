// tavimor: widens a partial panorama to 360 degrees, from its command line or by hand.
#include "platform/ui/qt_translations.h"
#include "widener/core/single_instance.h"
#include "widener/partiel.h"

#include <QApplication>
#include <QFile>

namespace {
// Another copy is running: nothing was done.
constexpr int kExitAnotherCopy = 2;
}  // namespace

int main(int argc, char** argv) {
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
