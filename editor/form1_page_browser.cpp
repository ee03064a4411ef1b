// Page 10 "Navigateur interne": the internal browser's place.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

void TForm1::cree_page_browser() {
    QWidget* p = browser->content();
    p->resize(1260, 720);
    WebBrowser1 = at(new QWidget(p), 0, 0, 1260, 720);
    WebBrowser1->setObjectName(QStringLiteral("navigateur_emplacement"));

    // The last page made: every control the preview's commands use exists now.
    relie_apercu();
}
