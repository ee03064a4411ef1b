// Page 10 "Navigateur interne": the page as last written, in the internal browser.
#include "editor/form1.h"

#include "platform/ui/page_builder.h"
#include "platform/web/browser_host.h"
#include "publish/http_srv.h"

#include <QUrl>

using namespace page_builder;

// The browser is made with the window: made later, it would re-create the window.
void TForm1::build_browser_page() {
    QWidget* p = browser->content();
    p->resize(1260, 720);
    WebBrowser1 = at(make<BrowserHost>(QStringLiteral("WebBrowser1"), p), 0, 0, 1260, 720);
}

// The page is shown as last written: it is not written again first.
void TForm1::montre_page_navigateur() {
    if (http_srv) http_srv->set_dossier_racine(dossier_travail);
    WebBrowser1->navigate(page_address());
}

void TForm1::navigateur_vide() {
    // A browser that has shown nothing yet is blank already: loading a blank page would
    // start the engine's page process for nothing.
    if (WebBrowser1->readyState() == BrowserHost::ReadyState::Uninitialized) return;
    WebBrowser1->navigate(QUrl(QStringLiteral("about:blank")));
}
