/*
 * Paints captioned panels and lets the user drag or resize the gradient one with the mouse. A
 * press turns the pointer position into a set of edge flags through edgesAt() and stores it in
 * drag_ with the starting geometry; moves compute the new geometry from that start, and the
 * release clears drag_. While drag_ is None, moves only update the cursor, and presses that start
 * no drag go to onMouseDown or to the base class.
 */
#include "platform/ui/gradient_panel.h"

#include "platform/ui/guard.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kEdgeGrip = 5;  // pixels from an edge that resize instead of move
// Least distance between opposite edges while resizing. QRect's right() is left() + width() - 1,
// so the smallest side is 11 pixels.
constexpr int kMinSide = 10;

// Draws one rectangular bevel of the given width inside r and returns what is left.
QRect draw_bevel(QPainter& p, QRect r, const Bevel& b) {
    // Light falls from the top left: a raised bevel has its highlight there, and a lowered one
    // swaps the two colours.
    const QColor top_left = b.style == Bevel::Raised ? b.highlight : b.shadow;
    const QColor bottom_right = b.style == Bevel::Raised ? b.shadow : b.highlight;
    // Stops early once a side is down to one pixel. Each pass takes one pixel from every side, so
    // a width of 2 turns 100 x 50 into 96 x 46.
    for (int i = 0; i < b.width && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(top_left);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottom_right);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

void draw_caption(QPainter& p, const QRect& r, const QString& caption, const QPalette& pal) {
    if (caption.isEmpty()) return;
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
}
}  // namespace

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void Panel::setCaption(const QString& c) {
    caption_ = c;
    update();
}

void Panel::paintEvent(QPaintEvent* e) {
    // The base class draws the frame first, and the caption then goes over it.
    QFrame::paintEvent(e);
    QPainter p(this);
    draw_caption(p, contentsRect(), caption_, palette());
}

GradientPanel::GradientPanel(QWidget* parent) : QFrame(parent) {
    bevels_ = {Bevel{}};
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // change on hovering.
    setMouseTracking(true);
}

void GradientPanel::setCaption(const QString& c) {
    caption_ = c;
    update();
}

void GradientPanel::setGradient(const QColor& from, const QColor& to) {
    from_ = from;
    to_ = to;
    update();
}

void GradientPanel::setGradientDirection(Qt::Orientation o) {
    direction_ = o;
    update();
}

void GradientPanel::setBevels(const QList<Bevel>& b) {
    bevels_ = b;
    update();
}

int GradientPanel::bevelWidth() const {
    int w = 0;
    // This is the thickness on one side; the painted face loses twice as much in width and in
    // height.
    for (const Bevel& b : bevels_) w += b.width;
    return w;
}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    // The last bevel is the outermost.
    for (int i = bevels_.size() - 1; i >= 0; --i) r = draw_bevel(p, r, bevels_[i]);
    // The gradient spans just the rectangle left inside the bevels, so both end colours are
    // reached at its borders.
    QLinearGradient g(r.topLeft(), direction_ == Qt::Vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, from_);
    g.setColorAt(1, to_);
    p.fillRect(r, g);
    draw_caption(p, r, caption_, palette());
}

void GradientPanel::enterEvent(QEnterEvent* e) {
    QFrame::enterEvent(e);
    if (onMouseEnter) guarded([this] { onMouseEnter(this); });
}

void GradientPanel::leaveEvent(QEvent* e) {
    QFrame::leaveEvent(e);
    // During a drag the pointer can leave the panel, and the drag cursor must stay.
    if (drag_ == None) unsetCursor();
    if (onMouseLeave) guarded([this] { onMouseLeave(this); });
}

int GradientPanel::edgesAt(const QPoint& p) const {
    const RunTimeDesign& d = runTimeDesign;
    int edges = None;
    // In a panel 100 wide, x from 0 to 4 is the left grip and 95 to 99 the right one. Two grips
    // can combine at a corner.
    if (d.AllowResizeLeft && p.x() < kEdgeGrip) edges |= Left;
    if (d.AllowResizeRight && p.x() >= width() - kEdgeGrip) edges |= Right;
    if (d.AllowResizeTop && p.y() < kEdgeGrip) edges |= Top;
    if (d.AllowResizeBottom && p.y() >= height() - kEdgeGrip) edges |= Bottom;
    // Moving is the fallback, so an edge whose resizing is not allowed still drags the panel.
    if (edges == None && d.AllowMove) edges = Move;
    return edges;
}

void GradientPanel::updateCursor(int edges) {
    // At a corner, Left with Top (3) or Right with Bottom (12) gives the falling diagonal cursor;
    // the two mixed corners give the rising one.
    const bool h = edges & (Left | Right), v = edges & (Top | Bottom);
    if (edges == None) unsetCursor();
    else if (edges == Move) setCursor(Qt::SizeAllCursor);
    else if (h && v)
        setCursor(((edges & Left) != 0) == ((edges & Top) != 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    else setCursor(h ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void GradientPanel::mousePressEvent(QMouseEvent* e) {
    const int edges = e->button() == Qt::LeftButton ? edgesAt(e->position().toPoint()) : None;
    if (edges != None) {
        drag_ = edges;
        // Global coordinates are used because the panel moves under the pointer, which would shift
        // local ones during the drag.
        press_global_ = e->globalPosition().toPoint();
        press_geometry_ = geometry();
        raise();
        e->accept();
        return;
    }
    if (onMouseDown) {
        guarded([&] { onMouseDown(e); });
        e->accept();
        return;
    }
    QFrame::mousePressEvent(e);
}

void GradientPanel::mouseMoveEvent(QMouseEvent* e) {
    if (drag_ == None) {
        // With the left button held and no drag running, the cursor is left alone.
        if (!(e->buttons() & Qt::LeftButton)) updateCursor(edgesAt(e->position().toPoint()));
        QFrame::mouseMoveEvent(e);
        return;
    }
    // The offset is the total since the press and is applied to the starting geometry, so rounding
    // and limits do not build up from one move to the next.
    const QPoint d = e->globalPosition().toPoint() - press_global_;
    QRect g = press_geometry_;
    if (drag_ == Move) {
        g.translate(d);
    } else {
        // The dragged edge stops short of the opposite one, which stays fixed. With left 100 and
        // right 199, a drag of +150 gives min(250, 189) = 189.
        if (drag_ & Left) g.setLeft(std::min(g.left() + d.x(), g.right() - kMinSide));
        if (drag_ & Right) g.setRight(std::max(g.right() + d.x(), g.left() + kMinSide));
        if (drag_ & Top) g.setTop(std::min(g.top() + d.y(), g.bottom() - kMinSide));
        if (drag_ & Bottom) g.setBottom(std::max(g.bottom() + d.y(), g.top() + kMinSide));
    }
    setGeometry(g);
    e->accept();
}

void GradientPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (drag_ != None) {
        drag_ = None;
        // The pointer may now be over another part of the panel, as when a resize stopped at its
        // limit.
        updateCursor(edgesAt(e->position().toPoint()));
        e->accept();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}
