/*
 * Lays a frame over a control, kHandle pixels larger on each side, and turns mouse drags on it
 * into new bounds for that control. An event filter on the control makes the frame follow when it
 * moves, hides, shows or changes parent. A drag step is worked out from the mouse position and
 * bounds saved at the press, then goes through changeBounds; the frame itself moves only when the
 * control's own Move or Resize event comes back.
 */
#include "platform/ui/resize_frame.h"

#include "platform/ui/guard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// One past the last handle index, so it can also index the cursor table in mouseMoveEvent.
constexpr int kMove = 8;
constexpr int kMinSide = 4;
// Handles in order: top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
constexpr int kLeftEdge[] = {1, 0, 0, 0, 0, 0, 1, 1};
// The four tables are read by column: handle 0 moves the left and top edges, handle 3 the right
// edge alone.
constexpr int kTopEdge[] = {1, 1, 1, 0, 0, 0, 0, 0};
constexpr int kRightEdge[] = {0, 0, 1, 1, 1, 0, 0, 0};
constexpr int kBottomEdge[] = {0, 0, 0, 0, 1, 1, 1, 0};
}  // namespace

ResizeFrame::ResizeFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    // The cursor change over the handles needs move events while no button is down.
    setMouseTracking(true);
    hide();
}

void ResizeFrame::setControl(QWidget* c) {
    if (control_) control_->removeEventFilter(this);
    // Otherwise the end of the previous control would detach the frame from its new one.
    disconnect(gone_);
    control_ = c;
    drag_ = -1;
    if (!c || !c->parentWidget()) {
        control_ = nullptr;
        hide();
        return;
    }
    // setParent hides a widget, hence the show() further down.
    if (parentWidget() != c->parentWidget()) setParent(c->parentWidget());
    c->installEventFilter(this);
    // A control freed while the frame is on it takes the frame away.
    gone_ = connect(c, &QObject::destroyed, this, [this] { setControl(nullptr); });
    follow();
    show();
    raise();
}

void ResizeFrame::follow() {
    if (!control_) return;
    setGeometry(control_->geometry().adjusted(-kHandle, -kHandle, kHandle, kHandle));
    raise();
}

bool ResizeFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == control_) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize: follow(); break;
        case QEvent::Hide: hide(); break;
        case QEvent::Show: follow(); show(); break;
        // Attaching again carries the frame to the new parent, or detaches it when the control no
        // longer has one.
        case QEvent::ParentChange: setControl(control_); break;
        default: break;
        }
    }
    return false;
}

void ResizeFrame::changeBounds(const QRect& bounds) {
    if (!control_) return;
    QRect b = bounds;
    QWidget* c = control_;
    if (beforeBoundsChange) {
        bool allow = true;
        // A false result from guarded refuses the change just as a false answer does.
        if (!guarded([&] { allow = beforeBoundsChange(c, b); }) || !allow) return;
    }
    c->setGeometry(b);
    if (onBoundsChange) guarded([&] { onBoundsChange(c); });
}

QList<QRect> ResizeFrame::handles() const {
    const QRect r = rect();
    const int s = kHandle, cx = r.width() / 2 - s / 2, cy = r.height() / 2 - s / 2;
    const int right = r.width() - s, bottom = r.height() - s;
    return {QRect(0, 0, s, s),      QRect(cx, 0, s, s),      QRect(right, 0, s, s), QRect(right, cy, s, s),
            QRect(right, bottom, s, s), QRect(cx, bottom, s, s), QRect(0, bottom, s, s), QRect(0, cy, s, s)};
}

int ResizeFrame::handleAt(const QPoint& p) const {
    const QList<QRect> h = handles();
    // On a very small frame handles overlap, and the lowest index wins.
    for (int i = 0; i < h.size(); ++i)
        if (h[i].contains(p)) return i;
    return kMove;
}

void ResizeFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(kHandle / 2, kHandle / 2, -kHandle / 2 - 1, -kHandle / 2 - 1));
    p.setPen(Qt::black);
    for (const QRect& h : handles()) {
        p.fillRect(h, Qt::white);
        p.drawRect(h.adjusted(0, 0, -1, -1));
    }
}

void ResizeFrame::mousePressEvent(QMouseEvent* e) {
    if (!control_ || e->button() != Qt::LeftButton) return;
    drag_ = handleAt(e->position().toPoint());
    press_global_ = e->globalPosition().toPoint();
    press_bounds_ = control_->geometry();
    e->accept();
}

void ResizeFrame::mouseMoveEvent(QMouseEvent* e) {
    if (drag_ < 0) {
        static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                 Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeAllCursor};
        setCursor(shapes[handleAt(e->position().toPoint())]);
        return;
    }
    // Global positions, because the frame moves along with the control and local ones would shift
    // under the mouse.
    const QPoint d = e->globalPosition().toPoint() - press_global_;
    QRect b = press_bounds_;
    if (drag_ == kMove) {
        b.translate(d);
    } else {
        // The dragged edge stops kMinSide short of the opposite one, which stays put. With left 10
        // and right 50, a drag of +60 gives min(70, 46) = 46, a width of 5 since QRect counts its
        // right edge in.
        if (kLeftEdge[drag_]) b.setLeft(std::min(b.left() + d.x(), b.right() - kMinSide));
        if (kRightEdge[drag_]) b.setRight(std::max(b.right() + d.x(), b.left() + kMinSide));
        if (kTopEdge[drag_]) b.setTop(std::min(b.top() + d.y(), b.bottom() - kMinSide));
        if (kBottomEdge[drag_]) b.setBottom(std::max(b.bottom() + d.y(), b.top() + kMinSide));
    }
    if (b != control_->geometry()) changeBounds(b);
    e->accept();
}

void ResizeFrame::mouseReleaseEvent(QMouseEvent* e) {
    drag_ = -1;
    e->accept();
}
