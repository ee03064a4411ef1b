// Page 6 "Géolocalisation": the map and the position of its centre.
#include "editor/form1.h"

#include "platform/ui/page_builder.h"
#include "platform/web/browser_host.h"

using namespace page_builder;

// The map centre shown before any tour sets one.
static const char* const kDefaultLatitude = "45.8992";
static const char* const kDefaultLongitude = "6.1294";

void TForm1::build_geoloc_page() {
    QWidget* p = geoloc->content();
    p->resize(1260, 720);

    QGroupBox* centre = group(p, QString(), 10, 10, 300, 130);
    Label56 = at(make<Label>(QStringLiteral("Label56"), centre), 12, 10, 280, 22);
    Label56->setText(QStringLiteral("Coordonnées du centre de la carte"));
    LabelLatitude = at(make<Label>(QStringLiteral("LabelLatitude"), centre), 12, 46, 90, 22);
    LabelLatitude->setText(QStringLiteral("Latitude"));
    Latitude = at(make<Edit>(QStringLiteral("Latitude"), centre), 110, 46, 170, 24);
    Latitude->setText(QString::fromLatin1(kDefaultLatitude));
    Latitude->setEnabled(false);
    LabelLongitude = at(make<Label>(QStringLiteral("LabelLongitude"), centre), 12, 84, 90, 22);
    LabelLongitude->setText(QStringLiteral("Longitude"));
    Longitude = at(make<Edit>(QStringLiteral("Longitude"), centre), 110, 84, 170, 24);
    Longitude->setText(QString::fromLatin1(kDefaultLongitude));
    Longitude->setEnabled(false);

    readable_when_disabled(centre);

    WebBrowser2 = at(make<BrowserHost>(QStringLiteral("WebBrowser2"), p), 320, 10, 930, 700);
}

// The built-in map page comes with the geolocation page's scripts; until then the map
// browser stays empty.
void TForm1::load_map_page() {}

// The first entry's scripts (centre the map, put the tour's marker) run in the map page;
// until it exists there is no map to centre.
void TForm1::enter_geoloc_page() {
    if (!attente_navigateur) return;
    attente_navigateur = false;
}
