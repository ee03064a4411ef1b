#include "editor/core/zoom_edit.h"

#include "editor/core/sheet_scale.h"
#include "page/core/page_lines.h"
#include "platform/core/numbers.h"

#include <cmath>

QString zone_name(int index) { return QStringLiteral("zoom_zone") + QString::number(index); }
QString sheet_zone_name(int index) { return QStringLiteral("zoom_zone_b") + QString::number(index); }

std::optional<int> index_from_zone_name(const QString& name) { return index_from_name(name, 9); }
std::optional<int> index_from_sheet_zone_name(const QString& name) { return index_from_name(name, 11); }

QString virgule_en_point(const QString& text) {
    QString s = text;
    const int i = s.indexOf(QLatin1Char(','));
    if (i >= 0) s[i] = QLatin1Char('.');
    return s;
}

QString texte_angle(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.00");
    return virgule_en_point(format_fixed(value, 2));
}

ZoneGeometry geometrie_zones(int panomode, int pwidth, const QSize& image, double echelle_affichage,
                             const QSize& fichier) {
    ZoneGeometry g;
    g.echelle = echelle_affichage;
    g.hauteur_image = image.height();
    g.cercle = image.width();
    // The page places a partial picture's strips, and the viewer a zoom picture, centred in
    // a circle of pwidth; a full circle is the file the page names, whatever pwidth says.
    if ((panomode == 2 || panomode == 3) && pwidth > 0) {
        g.cercle = pwidth;
        g.decalage = decalage_bandes(pwidth, image.width());
    }
    if (!fichier.isEmpty() && !image.isEmpty())
        g.aspect = (double(fichier.height()) / image.height()) / (double(fichier.width()) / image.width());
    return g;
}

ZoneView vue_zone(const QRect& z, const ZoneGeometry& g) {
    ZoneView v;
    v.cx = z.left() + z.width() / 2;
    v.cy = z.top() + z.height() / 2;
    if (g.cercle <= 0 || !(g.echelle > 0)) {
        v.tilt = v.pan = v.fov = texte_angle(0);
        return v;
    }
    // The centre in the circle's columns and the picture's rows, in working-picture pixels.
    const double x = (z.left() + z.width() / 2.0) / g.echelle + double(g.decalage);
    const double y = (z.top() + z.height() / 2.0) / g.echelle;
    const double c = double(g.cercle);
    double pan = x * 360.0 / c - 180.0;
    pan -= 360.0 * std::floor((pan + 180.0) / 360.0);
    const double tilt = (g.hauteur_image / 2.0 - y) * g.aspect * 360.0 / c;
    const double fov = z.width() / g.echelle * 360.0 / c;
    v.tilt = texte_angle(tilt);
    v.pan = texte_angle(pan);
    v.fov = texte_angle(fov);
    return v;
}

int hauteur_gardee(int proposed_height, int frame_width, const QSize& file) {
    if (file.width() <= 0) return proposed_height;
    return static_cast<int>(round_half_even(double(frame_width) * file.height() / file.width()));
}

void store_rect(zoomzo& z, const QRect& r) {
    z.gauche = r.left();
    z.haut = r.top();
    z.largeur = r.width();
    z.hauteur = r.height();
    z.centre_x = r.left() + r.width() / 2;
    z.centre_y = r.top() + r.height() / 2;
}

QRect zone_rect(const zoomzo& z) { return QRect(z.gauche, z.haut, z.largeur, z.hauteur); }

void store_view(zoomzo& z, const ZoneGeometry& g) {
    const ZoneView v = vue_zone(zone_rect(z), g);
    z.tilt = v.tilt;
    z.pan = v.pan;
    z.fov = v.fov;
}
