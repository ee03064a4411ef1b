/*
 * Turns a zoom zone's rectangle in view pixels into the pan, tilt and fov texts of its record.
 * geometrie_zones describes the circle the picture lies in, and angles does the arithmetic for
 * every path. A record's texts come either from its whole-pixel rectangle or from a finer
 * placement on a sheet; vue_donnee marks the second case. store_rect clears that mark when the
 * rectangle changes, and store_view and vue_affichee ask vue_arrondie_au_rectangle whether the
 * finer texts still hold before they replace them.
 */
#include "editor/core/zoom_edit.h"

#include "editor/core/sheet_scale.h"
#include "page/core/page_lines.h"
#include "platform/core/numbers.h"

#include <QRectF>
#include <cmath>

QString zone_name(int index) { return QStringLiteral("zoom_zone") + QString::number(index); }
QString sheet_zone_name(int index) { return QStringLiteral("zoom_zone_b") + QString::number(index); }

// The lengths of the two prefixes. The names differ by "_b", so a sheet zone's name read here
// leaves "_b7", which is no number.
std::optional<int> index_from_zone_name(const QString& name) { return index_from_name(name, 9); }
std::optional<int> index_from_sheet_zone_name(const QString& name) { return index_from_name(name, 11); }

QString virgule_en_point(const QString& text) {
    QString s = text;
    const int i = s.indexOf(QLatin1Char(','));
    if (i >= 0) s[i] = QLatin1Char('.');
    return s;
}

QString texte_angle(double value) {
    // NaN and the infinities have no decimal form, so they are written as zero.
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

namespace {

struct Angles {
    double pan = 0, tilt = 0, fov = 0;
};

// Guards the divisions by cercle and echelle; callers test it before they use angles or
// degres_par_pixel.
bool usable(const ZoneGeometry& g) { return g.cercle > 0 && g.echelle > 0; }

// Degrees per view pixel across; down, the file's aspect applies.
double degres_par_pixel(const ZoneGeometry& g) { return 360.0 / (double(g.cercle) * g.echelle); }

// The view of a zone at z, in view pixels.
Angles angles(const QRectF& z, const ZoneGeometry& g) {
    // The centre in the circle's columns and the picture's rows, in working-picture pixels.
    const double x = (z.left() + z.width() / 2.0) / g.echelle + double(g.decalage);
    const double y = (z.top() + z.height() / 2.0) / g.echelle;
    const double c = double(g.cercle);
    Angles a;
    // With cercle 3600, echelle 0.5 and no decalage, a zone at left 885 and 30 wide has its centre
    // at column 1800: pan 0, and a fov of 6 degrees.
    a.pan = x * 360.0 / c - 180.0;
    // Brings pan into [-180, 180): 190 becomes -170, and 180 itself becomes -180.
    a.pan -= 360.0 * std::floor((a.pan + 180.0) / 360.0);
    // Rows grow downwards, so a centre above the middle row gives a positive tilt.
    a.tilt = (g.hauteur_image / 2.0 - y) * g.aspect * 360.0 / c;
    a.fov = z.width() / g.echelle * 360.0 / c;
    return a;
}

// Replaces the three texts only; cx and cy pass through from v.
ZoneView texts(ZoneView v, const ZoneGeometry& g, const QRectF& z) {
    if (!usable(g)) {
        v.tilt = v.pan = v.fov = texte_angle(0);
        return v;
    }
    const Angles a = angles(z, g);
    v.tilt = texte_angle(a.tilt);
    v.pan = texte_angle(a.pan);
    v.fov = texte_angle(a.fov);
    return v;
}

void put_view(zoomzo& z, const ZoneView& v) {
    z.tilt = v.tilt;
    z.pan = v.pan;
    z.fov = v.fov;
}

}  // namespace

ZoneView vue_zone(const QRect& z, const ZoneGeometry& g) {
    ZoneView v;
    // The labels' centre is cut to whole pixels while the angles use the exact one: a zone at 0
    // and 31 wide shows 15 but is computed at 15.5.
    v.cx = z.left() + z.width() / 2;
    v.cy = z.top() + z.height() / 2;
    return texts(v, g, QRectF(z));
}

int hauteur_gardee(int proposed_height, int frame_width, const QSize& file) {
    if (file.width() <= 0) return proposed_height;
    return static_cast<int>(round_half_even(double(frame_width) * file.height() / file.width()));
}

void store_rect(zoomzo& z, const QRect& r) {
    // Must stand before the assignments, since zone_rect reads the fields they overwrite.
    if (r != zone_rect(z)) z.vue_donnee = false;
    z.gauche = r.left();
    z.haut = r.top();
    z.largeur = r.width();
    z.hauteur = r.height();
    z.centre_x = r.left() + r.width() / 2;
    z.centre_y = r.top() + r.height() / 2;
}

QRect zone_rect(const zoomzo& z) { return QRect(z.gauche, z.haut, z.largeur, z.hauteur); }

bool vue_arrondie_au_rectangle(const zoomzo& z, const ZoneGeometry& g) {
    if (!z.vue_donnee || !usable(g)) return false;
    bool ok_pan = false, ok_tilt = false, ok_fov = false;
    const Angles given{z.pan.toDouble(&ok_pan), z.tilt.toDouble(&ok_tilt), z.fov.toDouble(&ok_fov)};
    if (!ok_pan || !ok_tilt || !ok_fov) return false;
    const Angles own = angles(QRectF(zone_rect(z)), g);
    const double d = degres_par_pixel(g);
    // The texts round to a hundredth; a little more for the arithmetic.
    constexpr double kText = 0.005 + 1e-9;
    double pan = given.pan - own.pan;
    // Takes the short way round the seam: 179.9 against -179.9 differs by -0.2, not 359.8.
    pan -= 360.0 * std::round(pan / 360.0);
    // At 0.2 degrees a pixel, pan may be off by 0.155 and fov by 0.105.
    return std::abs(pan) <= 0.75 * d + kText && std::abs(given.tilt - own.tilt) <= 0.75 * d * g.aspect + kText &&
           std::abs(given.fov - own.fov) <= 0.5 * d + kText;
}

void store_view(zoomzo& z, const ZoneGeometry& g) {
    if (vue_arrondie_au_rectangle(z, g)) return;
    put_view(z, vue_zone(zone_rect(z), g));
    z.vue_donnee = false;
}

void store_placement(zoomzo& z, const QRect& on_sheet, double factor, const ZoneGeometry& g) {
    // Comes before vue_donnee is set, because store_rect may clear it.
    store_rect(z, editor_bounds(on_sheet, factor));
    if (!usable(g)) return;
    // Left unrounded: at factor 0.25, sheet column 10 stays 2.5 here, while the record holds whole
    // pixels.
    const QRectF placed(on_sheet.x() * factor, on_sheet.y() * factor, on_sheet.width() * factor, on_sheet.height() * factor);
    put_view(z, texts(ZoneView{}, g, placed));
    z.vue_donnee = true;
}

ZoneView vue_affichee(const zoomzo& z, const QRect& shown, const ZoneGeometry& g) {
    ZoneView v = vue_zone(shown, g);
    if (shown == zone_rect(z) && vue_arrondie_au_rectangle(z, g)) {
        v.tilt = z.tilt;
        v.pan = z.pan;
        v.fov = z.fov;
    }
    return v;
}
