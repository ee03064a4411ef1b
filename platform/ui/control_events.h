#pragma once
#include <functional>

class QAction;
class QWidget;

// Runs handler, inside the handler guard, when the keyboard focus enters the control or
// one of its children from outside (the platform's enter event).
void on_focus_enter(QWidget* control, std::function<void()> handler);

// Runs handler, inside the handler guard, on a left-button click (press and release) on
// the control or its viewport.
void on_click(QWidget* control, std::function<void()> handler);

// Runs handler, inside the handler guard, when the menu item or action is triggered.
void on_triggered(QAction* action, std::function<void()> handler);
