#include "platform/ui/auto_size.h"

#include "platform/ui/form.h"
#include "platform/ui/resize_frame.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The layout, or one of its sub-layouts, places w.
bool in_layout(const QLayout* l, const QWidget* w) {
    if (!l) return false;
    if (l->menuBar() == w) return true;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w || in_layout(item->layout(), w)) return true;
    }
    return false;
}

// Composite controls place their own inner widgets on each resize.
bool places_its_children(const QWidget* p) {
    if (qobject_cast<const QStackedWidget*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QTabWidget*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QLineEdit*>(p) ||
        qobject_cast<const QMenuBar*>(p))
        return true;
    // A scroll area's viewport: its content follows the scroll bars.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    return area && area->viewport() == p;
}

// The widgets the program placed itself, by their geometry in their parent.
bool placed_by_hand(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    // Qt names its own inner widgets "qt_..."; a resize frame follows its control.
    return parent && !w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")) &&
           !qobject_cast<const ResizeFrame*>(w) && !in_layout(parent->layout(), w) && !places_its_children(parent);
}

}  // namespace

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
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        if (w->window() != window_ || !placed_by_hand(w)) continue;
        QRectF g = exact_.value(w, QRectF(w->geometry()));
        if (g.toRect() != w->geometry()) g = QRectF(w->geometry());  // moved since by someone else
        QRectF n(g.x() * fx, g.y() * fy, g.width(), g.height());
        if (!qobject_cast<QPushButton*>(w)) n.setSize(QSizeF(g.width() * fx, g.height() * fy));
        exact_[w] = n;
        w->setGeometry(n.toRect());
    }
}
