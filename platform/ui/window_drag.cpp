#include "platform/ui/window_drag.h"

#include "platform/ui/guard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
// Follows the mouse from a press on the grabber. A press and a release without a move
// past the drag distance stay a click of the control; past it the control goes with the
// mouse and the release is no click.
class DragTracker : public QObject {
public:
    DragTracker(QWidget* control, QWidget* grabber, const QPoint& press_global)
        : QObject(grabber), control_(control), grabber_(grabber), start_(press_global), origin_(control->pos()) {
        grabber->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (done_) return false;
        if (e->type() == QEvent::MouseMove && control_) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->buttons() == Qt::NoButton) {
                finish();  // the release went elsewhere
                return false;
            }
            const QPoint moved = m->globalPosition().toPoint() - start_;
            if (!moving_) {
                if (moved.manhattanLength() < QApplication::startDragDistance()) return false;
                moving_ = true;
                if (auto* button = qobject_cast<QAbstractButton*>(grabber_)) button->setDown(false);
            }
            QPoint p = origin_ + moved;
            if (QWidget* parent = control_->parentWidget()) {
                // Keep the control inside its parent.
                p.setX(std::clamp(p.x(), 0, std::max(0, parent->width() - control_->width())));
                p.setY(std::clamp(p.y(), 0, std::max(0, parent->height() - control_->height())));
            }
            control_->move(p);
            return true;
        }
        // The control sees its release: a click when it did not move.
        if (e->type() == QEvent::MouseButtonRelease) finish();
        return false;
    }

private:
    void finish() {
        done_ = true;
        deleteLater();
    }

    QPointer<QWidget> control_;
    QPointer<QWidget> grabber_;
    QPoint start_;
    QPoint origin_;
    bool moving_ = false;
    bool done_ = false;
};

class MouseDownHook : public QObject {
public:
    MouseDownHook(QObject* parent, std::function<void(QMouseEvent*)> h) : QObject(parent), handler_(std::move(h)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            guarded([&] { handler_(m); });
        }
        // False lets the control handle the press as well.
        return false;
    }

private:
    std::function<void(QMouseEvent*)> handler_;
};
}  // namespace

void begin_window_drag(QWidget* control, QWidget* grabber, QMouseEvent* press) {
    if (!control || !grabber || !press) return;
    for (QObject* c : grabber->children())
        if (auto* old = dynamic_cast<DragTracker*>(c)) delete old;
    new DragTracker(control, grabber, press->globalPosition().toPoint());
}

void on_mouse_down(QWidget* control, std::function<void(QMouseEvent*)> handler) {
    QWidget* target = control;
    // The viewport receives the mouse events of a scrolling control, so a filter on the control
    // itself would miss them.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) target = area->viewport();
    target->installEventFilter(new MouseDownHook(target, std::move(handler)));
}
