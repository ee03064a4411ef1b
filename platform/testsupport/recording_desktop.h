#pragma once
#include "platform/ui/desktop.h"

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;

// A desktop for tests: records what would have been opened or shown modally. While a
// window is "shown", while_shown runs, standing for what the user does in it.
class RecordingDesktop : public Desktop {
public:
    QStringList opened;  // fully encoded addresses
    QList<QWidget*> modals;
    std::function<void(QWidget*)> while_shown;

    void open(const QUrl& address) override;
    void show_modal(QWidget* window) override;
};

// Installs a RecordingDesktop for the scope of a test and gives the old one back after.
class ScopedDesktop {
public:
    ScopedDesktop();
    ~ScopedDesktop();
    RecordingDesktop* operator->() { return d_; }
    RecordingDesktop& operator*() { return *d_; }

private:
    RecordingDesktop* d_;
    std::unique_ptr<Desktop> old_;
};
