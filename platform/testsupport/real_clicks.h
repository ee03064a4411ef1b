#pragma once
// Clicks with the mouse as a user does: a press and a release given to the window, which
// finds the control under the pointer itself, so that whatever a control or its parents
// do with the mouse (a drag, an event filter, a control lying over it) takes part.
#include <QList>
#include <QPoint>
#include <QStringList>

class Form;
class QAbstractButton;
class QWidget;

// The window's registered push buttons and check boxes, and the items of its radio
// groups, in creation order.
QList<QAbstractButton*> registered_buttons(const Form& window);

// Shows the control where a user can reach it: its pages chosen (from code, so that no
// page work runs), its hidden or disabled parents shown and enabled and raised over their
// siblings, scrolled into view.
void bring_into_view(QWidget* control);

// A press and a release of the left button at `at` (the control's centre by default),
// sent to the control's window.
void real_click(QWidget* control, QPoint at = QPoint(-1, -1));

// A press at `from`, moves to `to` in a few steps, and the release there, with the left
// button, in the control's coordinates at the press, sent to the control's window.
void real_drag(QWidget* control, QPoint from, QPoint to);

// Brings each button into view and clicks it once; the handlers behind the buttons are
// taken off first, so nothing but the click itself runs. Gives the names of the buttons
// that did not click, each with what stood in the way.
QStringList buttons_missing_a_real_click(const QList<QAbstractButton*>& buttons);
