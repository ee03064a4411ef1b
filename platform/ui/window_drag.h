#pragma once
#include <functional>

class QMouseEvent;
class QWidget;

// Moves a control with the mouse, inside its parent, from a mouse-down until the button
// is released, as the system moves a window by its caption. Call it from a mouse-down
// handler; grabber is the widget that received the press (the control itself, or the
// viewport of a scrolling control). The control moves once the mouse has gone the
// platform's drag distance: a press and release in place stays the control's click.
void begin_window_drag(QWidget* control, QWidget* grabber, QMouseEvent* press);

// Runs handler on every mouse-down on the control (on its viewport for scrolling
// controls), inside the handler guard.
void on_mouse_down(QWidget* control, std::function<void(QMouseEvent*)> handler);
