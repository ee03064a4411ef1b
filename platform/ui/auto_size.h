#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>

class Form;
class QWidget;

// While on, each resize of the window moves every control of the window (every child
// widget, captions and group boxes included) in proportion to the change of the window's
// width and height, and resizes it likewise unless it is a push button. Widgets that a
// layout or a composite control places (a spin box's edit, a page control's pages, a
// scroll area's content) are left to it.
class FormAutoSize : public QObject {
    Q_OBJECT
public:
    explicit FormAutoSize(Form* window);
    bool active() const { return active_; }
    void setActive(bool on);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void scale(const QSize& from, const QSize& to);

    Form* window_;
    bool active_ = false;
    // Unrounded geometry of each control, so repeated resizes do not drift.
    QHash<QWidget*, QRectF> exact_;
};
