// Page 6 "Géolocalisation": the map position.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

// The map centre shown before any tour sets one.
static const char* const kLatitudeDefaut = "45.8992";
static const char* const kLongitudeDefaut = "6.1294";

void TForm1::cree_page_geoloc() {
    QWidget* p = geoloc->content();
    p->resize(1260, 720);

    QGroupBox* centre = group(p, QString(), 10, 10, 300, 130);
    Label56 = at(make<Label>(QStringLiteral("Label56"), centre), 12, 10, 280, 22);
    Label56->setText(QStringLiteral("Coordonnées du centre de la carte"));
    LabelLatitude = at(make<Label>(QStringLiteral("LabelLatitude"), centre), 12, 46, 90, 22);
    LabelLatitude->setText(QStringLiteral("Latitude"));
    Latitude = at(make<Edit>(QStringLiteral("Latitude"), centre), 110, 46, 170, 24);
    // Set from text, not from a number, so the field shows 45.8992 with its point whatever the
    // system's locale.
    Latitude->setText(QString::fromLatin1(kLatitudeDefaut));
    // Disabled, like Longitude below: the position can be read here but not typed in.
    Latitude->setEnabled(false);
    LabelLongitude = at(make<Label>(QStringLiteral("LabelLongitude"), centre), 12, 84, 90, 22);
    LabelLongitude->setText(QStringLiteral("Longitude"));
    Longitude = at(make<Edit>(QStringLiteral("Longitude"), centre), 110, 84, 170, 24);
    Longitude->setText(QString::fromLatin1(kLongitudeDefaut));
    Longitude->setEnabled(false);

    // Comes after both fields have been made and disabled, so the group is complete when it is
    // handed over.
    readable_when_disabled(centre);

    // A plain empty widget that keeps the map's place beside the coordinates, from 320 to 1250
    // across.
    WebBrowser2 = at(new QWidget(p), 320, 10, 930, 700);
    WebBrowser2->setObjectName(QStringLiteral("carte_emplacement"));
}
