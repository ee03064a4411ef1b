/*
 * Swaps a recording desktop in for a scope; the raw pointer is taken before set_desktop receives
 * the object, and the old desktop returns on destruction.
 */
#include "platform/testsupport/recording_desktop.h"

#include <QUrl>

void RecordingDesktop::open(const QUrl& address) { opened << QString::fromLatin1(address.toEncoded()); }

void RecordingDesktop::show_modal(QWidget* window) {
    modals << window;
    // The window is already in modals when while_shown runs.
    if (while_shown) while_shown(window);
}

ScopedDesktop::ScopedDesktop() {
    auto d = std::make_unique<RecordingDesktop>();
    d_ = d.get();
    old_ = set_desktop(std::move(d));
}

ScopedDesktop::~ScopedDesktop() { set_desktop(std::move(old_)); }
