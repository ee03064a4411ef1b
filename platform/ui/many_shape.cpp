/*
 * Draws a translucent circle or rectangle over what lies behind it and passes mouse presses to a
 * replaceable handler.
 */
#include "platform/ui/many_shape.h"

#include "platform/ui/guard.h"

#include <QMouseEvent>
#include <QPainter>

ManyShape::ManyShape(QWidget* parent) : QWidget(parent) {
    // No background is filled, so the parent shows through around and inside the shape.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ManyShape::setShape(Shape s) {
    if (s == shape_) return;
    shape_ = s;
    update();
}

void ManyShape::setColor(std::int32_t value, const QColor& drawn) {
    back_ = value;
    drawn_ = drawn;
    update();
}

void ManyShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, shape_ == Circle);
    QColor fill = drawn_;
    // 64 of 255 makes the fill about a quarter opaque; the outline keeps the colour unchanged.
    fill.setAlpha(64);
    p.setBrush(fill);
    p.setPen(QPen(drawn_, outlineWidth));
    // The pen is centred on the path, so a 3-pixel outline needs an inset of 1.5 to stay inside
    // the widget.
    const qreal half = outlineWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    if (shape_ == Circle) p.drawEllipse(r);
    else p.drawRect(r);
}

void ManyShape::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) guarded([&] { onMouseDown(this, e); });
    // Accepted with or without a handler, so the press does not go on to the parent.
    e->accept();
}
