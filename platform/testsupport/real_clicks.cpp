/*
 * Finds the buttons of a form, makes them reachable and clicks them through the window system's
 * path, not by calling their click method. The main check takes a list of buttons, cuts off their
 * handlers, brings each one into view, works out a visible point and looks at which widget lies
 * there before it clicks. Positions are computed in the control's coordinates and then mapped to
 * its window, because the mouse events go to the window. A point of (-1, -1) means "no point"
 * throughout.
 */
#include "platform/testsupport/real_clicks.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace {

// The control's ancestors below its window, the nearest last.
QList<QWidget*> path_to(QWidget* control) {
    QList<QWidget*> chain;
    // The control itself is the last entry. Outermost comes first, so that callers can open an
    // outer page before the ones inside it.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) chain.prepend(w);
    return chain;
}

// QTabWidget keeps its pages in an inner QStackedWidget, so a page's tab widget is two parents up.
// A widget that is not a page is left alone.
void choose_page(QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return;
    const int i = tabs->indexOf(page);
    if (i < 0) return;
    // PageControl is served first, through its own setters: setCurrentIndex on it would count as
    // the user's choice and run onChange.
    if (auto* pages = qobject_cast<PageControl*>(tabs)) {
        pages->setPageVisible(i, true);
        pages->setActivePage(i);
    } else {
        tabs->setTabVisible(i, true);
        tabs->setCurrentIndex(i);
    }
}

// The part of the control that its parents do not cut away, in its own coordinates.
QRect unclipped(const QWidget* control) {
    QRect r = control->rect();
    for (const QWidget* a = control->parentWidget(); a; a = a->parentWidget()) {
        // Each ancestor's area is moved into the control's coordinates and intersected. A control
        // 100 wide at x = 80 in a parent 120 wide keeps x from 0 to 39. The window is the last one
        // to cut.
        r &= QRect(control->mapFrom(a, QPoint(0, 0)), a->size());
        if (a->isWindow()) break;
    }
    return r;
}

// Where a user clicks a button: a check box or a radio button only on its box and text.
QPoint click_point(const QAbstractButton* b) {
    QRect target = unclipped(b);
    const bool radio = qobject_cast<const QRadioButton*>(b);
    if (radio || qobject_cast<const QCheckBox*>(b)) {
        QStyleOptionButton option;
        option.initFrom(b);
        // The style measures the clickable part from the label and icon, which initFrom does not
        // fill in.
        option.text = b->text();
        option.iconSize = b->iconSize();
        target &= b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect,
                                             &option, b);
    }
    return target.isEmpty() ? QPoint(-1, -1) : target.center();
}

QString name_of(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    const QString n = w->objectName();
    return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// Radio items are named by group and position: the third item of RadioGroup1 is RadioGroup1[2].
QString button_name(const QAbstractButton* b) {
    if (auto* group = qobject_cast<RadioGroup*>(b->parentWidget())) {
        const int i = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).indexOf(b);
        return group->objectName() + QStringLiteral("[%1]").arg(i);
    }
    return name_of(b);
}

}  // namespace

QList<QAbstractButton*> registered_buttons(const Form& window) {
    QList<QAbstractButton*> buttons;
    for (QObject* o : window.components()) {
        if (auto* b = qobject_cast<QAbstractButton*>(o)) buttons << b;
        if (auto* g = qobject_cast<RadioGroup*>(o))
            for (QRadioButton* r : g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) buttons << r;
    }
    return buttons;
}

void bring_into_view(QWidget* control) {
    for (QWidget* w : path_to(control)) {
        choose_page(w);
        // A child cannot be enabled while its parent is disabled, which is why the path is walked
        // from the outside in.
        if (w->testAttribute(Qt::WA_Disabled)) w->setEnabled(true);
        if (w->isHidden()) {
            w->show();
            w->raise();  // panels that share one place: the one shown lies on top
        }
    }
    for (QWidget* a = control->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a); area && area->widget() && area->widget()->isAncestorOf(control))
            area->ensureWidgetVisible(control, 0, 0);
    // Lets pending layout and show events run, so that positions read afterwards are the final
    // ones.
    QApplication::processEvents();
}

void real_click(QWidget* control, QPoint at) {
    if (at == QPoint(-1, -1)) at = unclipped(control).center();
    QWidget* window = control->window();
    const QPoint p = control->mapTo(window, at);
    // Needs a native window handle, which exists once the window has been shown.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
}

void real_drag(QWidget* control, QPoint from, QPoint to) {
    QWindow* window = control->window()->windowHandle();
    // Taken once, before the press: if the control moves with the drag, the pointer still follows
    // the planned path.
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, origin + from);
    constexpr int kSteps = 4;
    // Multiplies before dividing, so the last step lands exactly on the target: a drag of 40
    // pixels moves to 10, 20, 30 and 40.
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(window, origin + from + (to - from) * i / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, origin + to);
    QApplication::processEvents();
}

QStringList buttons_missing_a_real_click(const QList<QAbstractButton*>& buttons) {
    QStringList missed;
    for (const QPointer<QAbstractButton> b : buttons) {
        if (!b) continue;
        const QString name = button_name(b);
        // Nothing behind the button runs: only whether the click reaches it counts.
        QObject::disconnect(b, nullptr, nullptr, nullptr);
        // onClick is a function held by the group, which disconnecting the button does not clear.
        if (auto* group = qobject_cast<RadioGroup*>(b->parentWidget())) group->onClick = nullptr;
        bring_into_view(b);
        QWidget* window = b->window();
        if (!window->isVisible() || !window->windowHandle()) {
            missed << name + QStringLiteral(": its window is not shown");
            continue;
        }
        const QPoint at = click_point(b);
        if (at == QPoint(-1, -1)) {
            missed << name + QStringLiteral(": wholly outside its parents");
            continue;
        }
        QWidget* hit = window->childAt(b->mapTo(window, at));
        // A child of the button may lie under the pointer, since mouse events it ignores pass up
        // to the button. A null result, where no child lies at the point, is reported as
        // "nothing".
        if (hit != b && !b->isAncestorOf(hit)) {
            missed << name + QStringLiteral(": under ") + name_of(hit);
            continue;
        }
        // Made after the disconnect above, which would have removed the spy's connection too.
        QSignalSpy clicked(b.data(), &QAbstractButton::clicked);
        real_click(b, at);
        // Two clicks are as wrong as none, so the count is reported.
        if (clicked.count() != 1) missed << name + QStringLiteral(": %1 clicks").arg(clicked.count());
    }
    return missed;
}
