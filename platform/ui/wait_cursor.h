#pragma once
#include <QApplication>
#include <QCursor>

// The screen's wait cursor for the life of the object, restored on every way out.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lets the windows repaint during long work; the user's input waits until it is done.
inline void let_windows_repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
