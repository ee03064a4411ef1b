#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

// A frame with eight handles around one control: while it is attached, the user moves the
// control by dragging inside the frame and resizes it by the handles. Attaching it to a
// control moves the frame onto that control's parent.
class ResizeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ResizeFrame(QWidget* parent = nullptr);

    QWidget* control() const { return control_; }
    void setControl(QWidget* c);  // nullptr detaches
    void detach() { setControl(nullptr); }

    // Before a move or resize by the frame: may change the new bounds, or return false
    // to refuse them.
    std::function<bool(QWidget* control, QRect& bounds)> beforeBoundsChange;
    // After the control took its new bounds.
    std::function<void(QWidget* control)> onBoundsChange;

    // Gives the control new bounds the way a drag does, with both notices.
    void changeBounds(const QRect& bounds);

    static constexpr int kHandle = 6;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void follow();
    int handleAt(const QPoint& p) const;
    QList<QRect> handles() const;

    QPointer<QWidget> control_;
    QMetaObject::Connection gone_;
    int drag_ = -1;  // -1 none, 8 move, 0..7 handle
    QPoint press_global_;
    QRect press_bounds_;
};
