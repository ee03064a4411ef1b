#include "platform/ui/auto_size.h"

#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>

FormAutoSize::FormAutoSize(Form* window) : QObject(window), window_(window) { window->installEventFilter(this); }

void FormAutoSize::setActive(bool on) {
    active_ = on;
    exact_.clear();
}

bool FormAutoSize::eventFilter(QObject* o, QEvent* e) {
    if (active_ && o == window_ && e->type() == QEvent::Resize) {
        const auto* r = static_cast<QResizeEvent*>(e);
        if (r->oldSize().isValid() && r->oldSize().width() > 0 && r->oldSize().height() > 0)
            scale(r->oldSize(), r->size());
    }
    return false;
}

void FormAutoSize::scale(const QSize& from, const QSize& to) {
    const double fx = double(to.width()) / from.width(), fy = double(to.height()) / from.height();
    for (QObject* o : window_->components()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        QWidget* parent = w->parentWidget();
        // Controls placed by a layout or a page control are not ours to move.
        if (!parent || qobject_cast<QStackedWidget*>(parent) ||
            (parent->layout() && parent->layout()->indexOf(w) >= 0))
            continue;
        QRectF g = exact_.value(w, QRectF(w->geometry()));
        if (g.toRect() != w->geometry()) g = QRectF(w->geometry());  // moved since by someone else
        QRectF n(g.x() * fx, g.y() * fy, g.width(), g.height());
        if (!qobject_cast<QPushButton*>(w)) n.setSize(QSizeF(g.width() * fx, g.height() * fy));
        exact_[w] = n;
        w->setGeometry(n.toRect());
    }
}
