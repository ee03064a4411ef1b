// Page 4 "Zones de zoom": the zoom picture, on which the zone pictures "zoom_zone" +
// index sit.
#include "editor/form1.h"

#include "platform/core/numbers.h"
#include "platform/ui/page_builder.h"

#include <QCoreApplication>

using namespace page_builder;

void TForm1::build_zoom_page() {
    QWidget* p = zoom_zone->content();
    p->resize(1260, 720);

    JvImage5 = at(make<PictureView>(QStringLiteral("JvImage5"), p), 0, 0, 1260, 420);
    JvImage5->proportional = true;
}

// The selected zone's place goes into its record once the page is laid out.
void TForm1::enter_zoom_page() {
    QCoreApplication::processEvents();
    if (zone_selectionnee && num_zoom_courant() >= 0) z_ecran_to_data(num_zoom_courant());
}

// Completed with the zoom-zone editing (the resize frame).
void TForm1::supprime_zoom_zone() {
    free_numbered(QStringLiteral("zoom_zone"), derniere_zone);
    delete zone_selectionnee.data();
    zone_selectionnee = nullptr;
}

int TForm1::num_zoom_courant() {
    if (!zone_selectionnee) return -1;
    const QString name = zone_selectionnee->objectName();
    const QString prefix = QStringLiteral("zoom_zone");
    if (!name.startsWith(prefix) || name.size() == prefix.size()) return -1;
    const auto n = str_to_int(name.mid(prefix.size()));
    return n ? static_cast<int>(*n) : -1;
}

// Completed with the zoom-zone editing (file, rotation and view of the zone).
void TForm1::z_ecran_to_data(int index) {
    if (index < 0 || index > kDernierIndex || !zone_selectionnee) return;
    zoomzo& z = zones_zoom[index];
    const QRect r = zone_selectionnee->geometry();
    z.gauche = r.left();
    z.haut = r.top();
    z.largeur = r.width();
    z.hauteur = r.height();
    z.centre_x = r.left() + r.width() / 2;
    z.centre_y = r.top() + r.height() / 2;
}


// Completed with the zoom-zone editing (the zone's picture and its resize frame): a plain
// picture of each zone's place, named as the zone editing finds it.
void TForm1::recree_zoom_zones() {
    for (int k = 0; k <= derniere_zone && k <= kDernierIndex; ++k) {
        const zoomzo& z = zones_zoom[k];
        auto* w = new PictureView(JvImage5);
        w->setObjectName(QStringLiteral("zoom_zone") + QString::number(k));
        w->setGeometry(z.gauche, z.haut, z.largeur, z.hauteur);
        w->show();
    }
}
