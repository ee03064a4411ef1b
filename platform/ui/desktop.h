#pragma once
#include <memory>

class QUrl;
class QWidget;

// What the programs hand to the desktop: a page or an address opened with the user's
// default program, and a window shown modally. Tests put a recording one in place, so
// that nothing blocks.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void open(const QUrl& address) = 0;
    // Shows the window modally; returns once it is hidden or closed.
    virtual void show_modal(QWidget* window) = 0;
};

// The desktop in use: the real one unless a test put another in place.
Desktop& desktop();
// Replaces the desktop in use (tests); returns the previous one. nullptr goes back to the real one.
std::unique_ptr<Desktop> set_desktop(std::unique_ptr<Desktop> d);
