#pragma once
#include "publish/core/document_root.h"
#include "publish/core/http_server.h"

#include <QString>
#include <QWidget>
#include <memory>

// The server window: never shown, it holds the local web server and its document root.
// The editor sets the root and the port and switches the server on and off.
class Thttp_srv : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 8080;

    explicit Thttp_srv(QWidget* parent = nullptr);
    ~Thttp_srv() override;

    // The document root; safe against requests running on the server's threads.
    QString dossier_racine() const;
    void set_dossier_racine(const QString& root);

    // The port the next start listens on (127.0.0.1); 0 lets the system choose.
    int default_port() const { return default_port_; }
    void set_default_port(int port) { default_port_ = port; }

    // Active on: listen, nothing when listening already; a failed bind is shown in the
    // standard error box with the system's reason and the server stays stopped.
    // Active off: stop, reporting connections that did not end in time.
    bool Active() const { return IdHTTPServer1.listening(); }
    void set_active(bool on);

    // The port actually listened on, 0 when stopped.
    int listening_port() const { return IdHTTPServer1.port(); }

private:
    void FormCreate();

    std::shared_ptr<DocumentRoot> root_ = std::make_shared<DocumentRoot>();
    HttpServer IdHTTPServer1{root_};
    int default_port_ = kDefaultPort;
};

// The one server window, made first at start-up.
extern Thttp_srv* http_srv;
