// Handlers of other pages that new tour and saving call. Each carries only what those
// need for now; the page that owns it completes it.
#include "editor/form1.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

namespace {

// Frees at once the components of the window named prefix + 0 ... prefix + last.
void libere_par_nom(QWidget* window, const QString& prefix, int last) {
    for (int i = 0; i <= last; ++i)
        delete window->findChild<QWidget*>(prefix + QString::number(i));
}

}  // namespace

// Pages 0 and 1 are always offered; the others follow the argument.
void TForm1::montre_cache_tab(bool visible) {
    PageControl1->setPageVisible(0, true);
    PageControl1->setPageVisible(1, true);
    for (int i = 2; i < PageControl1->pageCount(); ++i)
        PageControl1->setPageVisible(i, visible);
}

// Completed with the geolocation page (connection check, waiting for the browser).
void TForm1::geocoderClick(QObject*) {
    const bool on = geocoder->isChecked();
    PageControl1->setPageVisible(geoloc, on);
    modele_haut = read_lines(dossier_programme + (on ? QStringLiteral("hautg.txt") : QStringLiteral("haut.txt")));
    modele_bas = read_lines(dossier_programme + (on ? QStringLiteral("basg.txt") : QStringLiteral("bas.txt")));
}

// Completed with the hotspot page (the resize frame).
void TForm1::supprime_shape() {
    libere_par_nom(this, QStringLiteral("bouton"), dernier_hotspot);
    shape_courante = nullptr;
    hotspot_selectionne = nullptr;
}

// Completed with the zoom page (the resize frame).
void TForm1::supprime_zoom_zone() {
    libere_par_nom(this, QStringLiteral("zoom_zone"), derniere_zone);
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

// Completed with the zoom page (file, rotation and view of the zone).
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

// Completed with the hotspot page: stores the selected marker's controls into its record.
void TForm1::Button3Click(QObject*) {}

// Completed with the tour reader.
void TForm1::ouvre_tour(const QString&) {}
