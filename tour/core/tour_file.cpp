#include "tour/core/tour_file.h"

#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"

namespace {

QString nombre(std::int64_t n) { return int_to_str(n); }
QString booleen(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

class Pieces {
public:
    explicit Pieces(QString head) : line_(std::move(head)) {}
    Pieces& n(std::int64_t v) { return add(nombre(v)); }
    Pieces& b(bool v) { return add(booleen(v)); }
    Pieces& t(const QString& v) { return add(texte_piece(v)); }
    QString str() const { return line_; }

private:
    Pieces& add(const QString& piece) {
        line_ += piece;
        line_ += QLatin1String("][");
        return *this;
    }
    QString line_;
};

}  // namespace

QString ligne_hotspot(int k, const hotspot& h) {
    return Pieces(QStringLiteral("hotspot") + nombre(k) + QLatin1Char('='))
        .n(h.x1).n(h.y1).n(h.x2).n(h.y2)
        .n(h.couleur)
        .b(h.nom_visible)
        .t(h.nom)
        .n(h.type_info)
        .t(h.texte_info)
        .b(h.fusion)
        .n(h.type_lien)
        .t(h.lien)
        .n(h.cible)
        .b(h.toujours_visible)
        .n(h.forme)
        .n(h.popup)
        .str();
}

QString ligne_zone(int k, const zoomzo& z) {
    return Pieces(QStringLiteral("zoom-zone") + nombre(k) + QLatin1Char('='))
        .n(z.gauche).n(z.haut).n(z.largeur).n(z.hauteur)
        .t(z.fichier).t(z.tilt).t(z.pan).t(z.fov)
        .n(z.rotation)
        .str();
}

QStringList lignes_fichier_tour(const valeurs_tour& v) {
    QStringList out;
    auto ligne = [&](const char* key, const QString& value) {
        out << QLatin1String(key) + texte_une_ligne(value);
    };
    auto entier = [&](const char* key, std::int64_t value) { out << QLatin1String(key) + nombre(value); };

    ligne("nom=", nom_fichier_tour(v.nom));
    ligne("datadir=", v.datadir);
    ligne("imagedir=", v.imagedir);
    ligne("largeur=", v.largeur);
    ligne("hauteur=", v.hauteur);
    entier("type=", v.type);
    out << QStringLiteral("nombre de panoramas=1");
    out << QStringLiteral("DEBUT pano0");
    entier("applet_version=", v.applet_version);
    ligne("tilt=", v.tilt);
    ligne("tiltmin=", v.tiltmin);
    ligne("tiltmax=", v.tiltmax);
    ligne("fov=", v.fov);
    ligne("inipan=", v.inipan);
    ligne("fovmin=", v.fovmin);
    ligne("fovmax=", v.fovmax);
    ligne("auto=", v.auto_rotation);
    ligne("panmin=", v.panmin);
    ligne("panomode=", v.panomode);
    ligne("panmax=", v.panmax);
    ligne("decalage=", v.decalage);
    entier("nbhotspot=", static_cast<std::int64_t>(v.hotspots.size()) - 1);
    ligne("image=", file_name_part(v.image));
    entier("nb_son=", static_cast<std::int64_t>(v.sons.size()) - 1);
    ligne("title=", v.title);
    ligne("comment=", v.comment);
    entier("nb_zoom=", static_cast<std::int64_t>(v.zones.size()) - 1);
    for (int k = 0; k < v.description.size(); ++k)
        out << QStringLiteral("bodytext-") + nombre(k) + QLatin1Char('=') + texte_une_ligne(v.description[k]);
    if (!v.nom_plan.isEmpty()) {
        ligne("nom_plan=", v.nom_plan);
        entier("plan_x=", v.plan_x);
        entier("plan_y=", v.plan_y);
        entier("plan_w=", v.plan_w);
        entier("plan_h=", v.plan_h);
    }
    entier("pwidth=", v.pwidth);
    entier("angle=", v.angle);
    if (v.boussole) {
        ligne("compass_file=", v.compass_file);
        entier("compass_x=", v.compass_x);
        entier("compass_y=", v.compass_y);
        ligne("compass_pan=", v.compass_pan);
    }
    for (int k = 0; k < v.sons.size(); ++k)
        out << QStringLiteral("sound") + nombre(k) + QLatin1Char('=') + texte_une_ligne(v.sons[k]);
    for (std::size_t k = 0; k < v.hotspots.size(); ++k)
        out << ligne_hotspot(static_cast<int>(k), v.hotspots[k]);
    for (std::size_t k = 0; k < v.zones.size(); ++k)
        out << ligne_zone(static_cast<int>(k), v.zones[k]);
    if (v.geocoder) {
        out << QStringLiteral("geocoder=true");
        ligne("latitude=", v.latitude);
        ligne("longitude=", v.longitude);
    }
    out << QStringLiteral("FIN pano0");
    return out;
}
