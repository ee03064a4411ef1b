/*
 * Moves a hotspot's data between its record, the editor's controls and its marker's rectangle on
 * the view. Adding and storing share one step that cleans the texts and copies the controls into
 * the record; showing does the reverse with the same kind numbers. Corners are kept as unsigned
 * 16-bit values and read back as signed.
 */
#include "editor/core/hotspot_edit.h"

#include "page/core/hotspot_value.h"
#include "platform/core/numbers.h"
#include "tour/core/tour_text.h"

#include <cmath>

// Each pass removes one space inside a parenthesis, so the loops run until none is left: "f(  a
// )" becomes "f( a  )", then "f(a)".
QString nettoie_commande(const QString& text) {
    QString s = text;
    const QString open = QStringLiteral("( "), close = QStringLiteral(" )");
    while (s.contains(open) || s.contains(close)) {
        while (s.contains(open)) s.replace(open, QStringLiteral("("));
        while (s.contains(close)) s.replace(close, QStringLiteral(")"));
    }
    return s;
}

// 6 is the length of "bouton", the prefix that marker_name writes; change both together.
std::optional<int> index_from_marker_name(const QString& name) { return index_from_name(name, 6); }

QString marker_name(int index) { return QStringLiteral("bouton") + QString::number(index); }

namespace {

// Any kind other than 0 or 1 gives c, so callers rule out -1 first.
const QString& by_kind(int kind, const QString& a, const QString& b, const QString& c) {
    return kind == 0 ? a : kind == 1 ? b : c;
}

void clean(QString& text) { text = texte_piece(text); }

// The fields that adding, the switch and the store step take alike. A record holds what
// its boxes show: the info and link kinds only with "image (i)" and "cible (u)" ticked
// (the link's target with its link), and no text of a kind it has not, so that nothing
// of another hotspot's stays in it and reaches the page.
void take_common(HotspotControls& c, hotspot& h) {
    for (QString* e : {&c.Edit1, &c.Edit2, &c.Edit3, &c.Edit12, &c.Edit13, &c.Edit14, &c.Edit15}) clean(*e);
    const auto kind = [](bool box, int item) { return box && item >= 0 && item <= 2 ? item : -1; };
    h.type_lien = kind(c.CheckBox5, c.RadioGroup2);
    // Reads type_lien, so it must follow the line that sets it.
    h.cible = c.CheckBox5 && h.type_lien >= 0 ? c.RadioGroup3 : -1;
    h.nom_visible = c.CheckBox3;
    h.type_info = kind(c.CheckBox4, c.RadioGroup4);
    h.toujours_visible = c.CheckBox14;
    h.texte_info = h.type_info >= 0 ? by_kind(h.type_info, c.Edit1, c.Edit12, c.Edit15) : QString();
    h.lien = h.type_lien >= 0 ? by_kind(h.type_lien, c.Edit13, c.Edit3, c.Edit2) : QString();
    h.nom = h.nom_visible ? c.Edit14 : QString();
    h.popup = c.CheckBox1 ? 1 : 0;
    h.fusion = c.CheckBox7;
    h.forme = c.RadioGroup5;
}

// Undoes the wrap of a negative coordinate: -5 is stored as 65531 and comes back as -5.
std::int16_t signed16(std::uint16_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

// The replaced and cleaned texts also stay in c, so the caller can see them there.
void store_controls(HotspotControls& c, hotspot& h, bool replace_apostrophes) {
    if (replace_apostrophes) {
        c.Edit1 = remplace_apostrophe(c.Edit1);
        c.Edit14 = remplace_apostrophe(c.Edit14);
    }
    take_common(c, h);
}

// The kind chooses which box receives the text, matching the order in take_common; -1 leaves the
// box unticked.
void show_record(const hotspot& h, HotspotControls& c) {
    c.Edit2.clear();
    c.Edit3.clear();
    c.Edit1.clear();
    c.Edit13.clear();
    c.Edit14.clear();
    c.RadioGroup2 = h.type_lien;
    c.CheckBox5 = h.type_lien >= 0;
    c.CheckBox14 = h.toujours_visible;
    c.CheckBox3 = h.nom_visible;
    c.CheckBox1 = h.popup == 1;
    if (h.type_lien == 0) c.Edit13 = h.lien;
    if (h.type_lien == 1) c.Edit3 = h.lien;
    if (h.type_lien == 2) c.Edit2 = h.lien;
    c.RadioGroup4 = h.type_info;
    c.CheckBox4 = h.type_info >= 0;
    if (h.type_info == 0) c.Edit1 = h.texte_info;
    if (h.type_info == 1) c.Edit12 = h.texte_info;
    if (h.type_info == 2) c.Edit15 = h.texte_info;
    c.CheckBox7 = h.fusion;
    if (h.nom_visible) c.Edit14 = h.nom;
    c.RadioGroup3 = h.cible;
    c.RadioGroup5 = h.forme;
    c.couleur = h.couleur;
}

void fill_new_hotspot(hotspot& h, HotspotControls& c, int x, int y, double e, QSize view_picture,
                      std::int32_t couleur) {
    // Taken from the control because h.forme is set only by take_common at the end.
    const int s = c.RadioGroup5 == 1 ? kPointSide : kNewSurfaceSide;
    h.x1 = static_cast<std::uint16_t>(x);
    h.y1 = static_cast<std::uint16_t>(y);
    h.x2 = static_cast<std::uint16_t>(x + s);
    h.y2 = static_cast<std::uint16_t>(y + s);
    // Scales a view position by e, then divides by the picture's side: 300 * 0.5 / 600 gives 0.25.
    // An empty picture gives 0.
    const auto relative = [e](std::uint16_t p, int side) { return side > 0 ? p * e / side : 0.0; };
    h.x1_relatif = relative(h.x1, view_picture.width());
    h.y1_relatif = relative(h.y1, view_picture.height());
    h.x2_relatif = relative(h.x2, view_picture.width());
    h.y2_relatif = relative(h.y2, view_picture.height());
    h.couleur = couleur;
    take_common(c, h);
}

// h.forme must already be set: a point keeps its fixed side whatever the size of m. The relative
// corners are not updated here.
void store_geometry(hotspot& h, const QRect& m) {
    h.x1 = static_cast<std::uint16_t>(m.x());
    h.y1 = static_cast<std::uint16_t>(m.y());
    if (h.forme == 0) {
        h.x2 = static_cast<std::uint16_t>(m.x() + m.width());
        h.y2 = static_cast<std::uint16_t>(m.y() + m.height());
    } else {
        h.x2 = static_cast<std::uint16_t>(h.x1 + kPointSide);
        h.y2 = static_cast<std::uint16_t>(h.y1 + kPointSide);
    }
}

QRect marker_bounds(const hotspot& h) {
    const int x = signed16(h.x1), y = signed16(h.y1);
    if (h.forme == 1) return QRect(x, y, kPointSide, kPointSide);
    // Both corners are made signed before subtracting: x1 = 65531 and x2 = 25 give x = -5 and
    // width 30.
    return QRect(x, y, signed16(h.x2) - x, signed16(h.y2) - y);
}
