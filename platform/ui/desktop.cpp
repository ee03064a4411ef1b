/*
 * Opens addresses with the system's default program and shows windows modally by running a local
 * event loop until the window is hidden. Callers reach it through desktop(), which returns
 * whatever object in_place() owns at that moment. set_desktop() swaps that object, so a reference
 * taken earlier lasts only as long as the replaced one is kept.
 */
#include "platform/ui/desktop.h"

#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QUrl>
#include <QWidget>

namespace {

// Ends a modal loop once its window is hidden (closing hides it too).
class EndOfModal : public QObject {
public:
    explicit EndOfModal(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        // The window still gets the event; this filter only watches.
        return false;
    }

private:
    QEventLoop& loop_;
};

class RealDesktop : public Desktop {
public:
    void open(const QUrl& address) override { QDesktopServices::openUrl(address); }
    void show_modal(QWidget* window) override {
        if (!window) return;
        const Qt::WindowModality before = window->windowModality();
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        EndOfModal end(loop);
        window->installEventFilter(&end);
        window->show();
        window->raise();
        window->activateWindow();
        // A quit() before exec() has no effect, so a window already hidden again by its show
        // handling must not start the loop, which would wait for a Hide that has passed.
        if (window->isVisible()) loop.exec();
        window->removeEventFilter(&end);
        window->setWindowModality(before);
    }
};

std::unique_ptr<Desktop>& in_place() {
    static std::unique_ptr<Desktop> d = std::make_unique<RealDesktop>();
    return d;
}

}  // namespace

Desktop& desktop() { return *in_place(); }

std::unique_ptr<Desktop> set_desktop(std::unique_ptr<Desktop> d) {
    std::unique_ptr<Desktop> old = std::move(in_place());
    // The move above left the holder empty; it is filled again before returning because desktop()
    // dereferences it without a check.
    in_place() = d ? std::move(d) : std::make_unique<RealDesktop>();
    return old;
}
