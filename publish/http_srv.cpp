/*
 * Switches the local web server on and off and shows its failures in error boxes. The window and
 * the server hold the same DocumentRoot object, so set_dossier_racine() changes the root without
 * touching the server itself.
 */
#include "publish/http_srv.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"

Thttp_srv* http_srv = nullptr;

Thttp_srv::Thttp_srv(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("http_srv"));
    setWindowTitle(QStringLiteral("serveur web"));
    resize(132, 110);
    setWindowState(Qt::WindowMinimized);
    FormCreate();
    // The first window built keeps the global; a later one leaves it alone, and the destructor
    // clears it only for its owner.
    if (!http_srv) http_srv = this;
}

Thttp_srv::~Thttp_srv() {
    if (http_srv == this) http_srv = nullptr;
    IdHTTPServer1.stop();
}

// No root until the editor knows a working folder: an empty root answers 404, so nothing
// of the program's own folder is ever served.
void Thttp_srv::FormCreate() {
    set_dossier_racine(QString());
    default_port_ = kDefaultPort;
}

QString Thttp_srv::dossier_racine() const { return root_->get(); }

void Thttp_srv::set_dossier_racine(const QString& root) { root_->set(root); }

void Thttp_srv::set_active(bool on) {
    if (!on) {
        if (!IdHTTPServer1.stop())
            dialogs().error(QStringLiteral("Terminate thread timeout: connections of the local web "
                                           "server did not end in time"));
        return;
    }
    try {
        // A PlatformError ends here as a message, so callers learn the outcome from Active().
        IdHTTPServer1.start(default_port_);
    } catch (const PlatformError& e) {
        dialogs().error(e.message());
    }
}
