/*
 * Attaches handlers to existing widgets and actions without subclassing them, and runs them
 * through guarded. Focus entry listens to the application's focusChanged signal, clicks use an
 * event filter, and actions use their triggered signal. Each hook belongs to its control, viewport
 * or action and ends with it.
 */
#include "platform/ui/control_events.h"

#include "platform/ui/guard.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
bool inside(const QWidget* w, const QWidget* control) { return w && (w == control || control->isAncestorOf(w)); }

class ClickHook : public QObject {
public:
    ClickHook(QWidget* target, std::function<void()> h) : QObject(target), handler_(std::move(h)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            guarded(handler_);
        // The event is only observed; the target still handles the release itself.
        return false;
    }

private:
    std::function<void()> handler_;
};
}  // namespace

void on_focus_enter(QWidget* control, std::function<void()> handler) {
    QPointer<QWidget> c(control);
    QObject::connect(qApp, &QApplication::focusChanged, control, [c, handler](QWidget* old, QWidget* now) {
        // Focus moving between two children of the control has both ends inside, so it is not an
        // entry.
        if (c && inside(now, c) && !inside(old, c)) guarded(handler);
    });
}

void on_click(QWidget* control, std::function<void()> handler) {
    QWidget* target = control;
    // A scroll area receives its mouse events on the viewport, so a filter on the area would miss
    // them.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) target = area->viewport();
    target->installEventFilter(new ClickHook(target, std::move(handler)));
}

void on_triggered(QAction* action, std::function<void()> handler) {
    QObject::connect(action, &QAction::triggered, action, [h = std::move(handler)] { guarded(h); });
}
