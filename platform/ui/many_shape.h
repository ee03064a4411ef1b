#pragma once
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>

class QMouseEvent;

// A shape control laid over a picture: a rectangle or a circle filling the control, with
// an outline and a see-through (25 %) fill in its colour.
class ManyShape : public QWidget {
    Q_OBJECT
public:
    enum Shape { Rectangle, Circle };
    explicit ManyShape(QWidget* parent = nullptr);

    Shape shape() const { return shape_; }
    void setShape(Shape s);
    // The colour as the program keeps it ($00BBGGRR, or a system colour), and as drawn.
    std::int32_t backColor() const { return back_; }
    void setColor(std::int32_t value, const QColor& drawn);
    QColor drawnColor() const { return drawn_; }
    int outlineWidth = 2;

    // Any mouse button pressed on the shape.
    std::function<void(ManyShape*, QMouseEvent*)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Shape shape_ = Rectangle;
    std::int32_t back_ = 0;
    QColor drawn_ = Qt::black;
};
