/*
 * Turns a hotspot record into the viewer's item text, and colours into hexadecimal. valeur_hotspot
 * checks the scale first, then appends the parts in a fixed order, passing each text through the
 * helper that suits its kind. The hexadecimal and HTML colour forms both go through
 * resout_couleur, so system colours are resolved in one place.
 */
#include "page/core/hotspot_value.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/url_path.h"

#include <algorithm>
#include <cmath>

namespace {
// The palette role that plays the part of each system colour index.
QColor couleur_systeme(int index, const QPalette& p) {
    // An index that is not listed, such as 4, falls to the Window role, so a colour comes back for
    // any number.
    switch (index) {
    case 1: case 12: return p.color(QPalette::Dark);           // desktop, workspace
    case 2: case 13: case 27: case 29: return p.color(QPalette::Highlight);
    case 3: case 28: return p.color(QPalette::Mid);             // inactive captions
    case 5: return p.color(QPalette::Base);                     // window background
    case 6: case 21: return p.color(QPalette::Shadow);
    case 7: case 19: return p.color(QPalette::WindowText);
    case 8: return p.color(QPalette::Text);
    case 9: case 14: return p.color(QPalette::HighlightedText);
    case 0: case 15: return p.color(QPalette::Button);          // button face
    case 16: return p.color(QPalette::Dark);                    // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link);
    default: return p.color(QPalette::Window);                  // menus, borders, others
    }
}

// The mask keeps the low byte, so callers can shift without masking; 10 gives "0A".
QString hex2(unsigned v) { return QString::number(v & 0xFF, 16).rightJustified(2, u'0').toUpper(); }

// A text inside a viewer item between apostrophes, inside a double-quoted attribute.
QString texte_sur(const QString& t) {
    QString s = remplace_apostrophe(t);
    s.replace(u'"', QStringLiteral("&quot;"));
    return s;
}

// A web address as typed, maybe escaped already: only what would end the item or the
// attribute is encoded, so that the link keeps its target.
QString safe_link(const QString& lien) {
    QString s = lien;
    // The percent sign itself is left alone: encoding it would turn an already escaped "%20" into
    // "%2520" and change the target.
    s.replace(u'\'', QStringLiteral("%27"));
    s.replace(u'"', QStringLiteral("%22"));
    return s;
}

QString cible_nom(std::int32_t cible) {
    switch (cible) {
    case 0: return QStringLiteral("_blank");
    case 1: return QStringLiteral("_top");
    case 2: return QStringLiteral("_parent");
    case 3: return QStringLiteral("_self");
    // An unknown number gives an empty name, and valeur_hotspot then writes no target part.
    default: return QString();
    }
}
}  // namespace

std::uint32_t resout_couleur(std::int32_t couleur, const QPalette& systeme) {
    if (couleur >= 0) return static_cast<std::uint32_t>(couleur);
    // A negative colour such as 0xFF00000F has the low byte 15, hence the Button role.
    const QColor q = couleur_systeme(couleur & 0xFF, systeme);
    // Packed with red in the lowest byte, the layout that couleur_en_hex takes apart.
    return static_cast<std::uint32_t>(q.red()) | (static_cast<std::uint32_t>(q.green()) << 8) |
           (static_cast<std::uint32_t>(q.blue()) << 16);
}

QString couleur_en_hex(std::int32_t couleur, const QPalette& systeme) {
    const std::uint32_t c = resout_couleur(couleur, systeme);
    // The lowest byte comes first: 0x00FF8000 gives "0080FF".
    return hex2(c) + hex2(c >> 8) + hex2(c >> 16);
}

QString couleur_en_html(std::int32_t couleur, const QPalette& systeme) {
    return u'#' + couleur_en_hex(couleur, systeme);
}

QString picture_folder_url(const QString& sous_dossier_images, const QString& fichier) {
    return url_path(sous_dossier_images + u'/' + fichier);
}

QString remplace_apostrophe(const QString& texte) {
    QString s = texte;
    s.replace(u'\'', u'_');
    return s;
}

QString valeur_hotspot(const hotspot& h, const contexte_hotspot& c) {
    const double e = c.echelle_affichage;
    // Both position formulas divide by this scale, so it is refused before any text is built.
    if (e == 0 || !std::isfinite(e))
        throw PlatformError(QStringLiteral(
            "Les hotspots ne peuvent pas être placés : l'échelle d'affichage de l'image (%1) "
            "n'est pas valide. Rechargez l'image panoramique.").arg(float_to_str(e)));
    // A corner dragged past the picture's left or top edge is kept in 16 bits; it is read
    // as the negative place it is, and the page puts it on that edge.
    const auto on_picture = [](std::uint16_t p) { return std::max(0, int(static_cast<std::int16_t>(p))); };
    // Shown pixels become working-picture pixels, are shifted, then scaled to the named file: 100
    // at scale 0.5 with a shift of 10 and a file scale of 2 gives (200 + 10) * 2 = 420. The clamp
    // comes before the shift: a stored 65531 reads as -5, counts as 0 and lands on the shift.
    const auto X = [&](std::uint16_t p) {
        return int_to_str(round_half_even((on_picture(p) / e + c.decalage) * c.file_scale.x));
    };
    // The shift is horizontal only, so it has no part here.
    const auto Y = [&](std::uint16_t p) { return int_to_str(round_half_even(on_picture(p) / e * c.file_scale.y)); };

    QString v = u'x' + X(h.x1) + QStringLiteral(" y") + Y(h.y1);
    // Form 0 alone has a second corner to write.
    if (h.forme == 0) v += QStringLiteral(" a") + X(h.x2) + QStringLiteral(" b") + Y(h.y2);
    v += QStringLiteral(" c") + couleur_en_hex(h.couleur, c.couleurs_systeme);
    if (h.nom_visible && !h.nom.isEmpty()) v += QStringLiteral(" n'") + texte_sur(h.nom) + u'\'';
    if (h.toujours_visible) v += QStringLiteral(" q");
    if (h.popup == 1) v += QStringLiteral(" p ");
    // A file name goes through the URL path and not through texte_sur, whose "_" for an apostrophe
    // would name another file. Other kinds write no information part.
    switch (h.type_info) {
    case 0: v += QStringLiteral(" i'") + texte_sur(h.texte_info) + QStringLiteral("'e"); break;
    case 1: v += QStringLiteral(" i'") + picture_folder_url(c.sous_dossier_images, h.texte_info) + u'\''; break;
    case 2: v += QStringLiteral(" i'ptviewer:") + texte_sur(h.texte_info) + u'\''; break;
    default: break;
    }
    if (h.fusion) v += QStringLiteral(" w ");
    switch (h.type_lien) {
    case 0: v += QStringLiteral(" u'ptviewer:") + texte_sur(h.lien) + u'\''; break;
    case 1: v += QStringLiteral(" u'") + picture_folder_url(c.sous_dossier_images, h.lien) + u'\''; break;
    case 2: v += QStringLiteral(" u'") + safe_link(h.lien) + u'\''; break;
    default: break;
    }
    const QString cible = cible_nom(h.cible);
    if (!cible.isEmpty()) v += QStringLiteral(" t'") + cible + u'\'';
    return v;
}
