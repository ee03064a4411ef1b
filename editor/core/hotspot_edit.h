#pragma once
// The hotspot page's arithmetic and its copies between controls and records, over plain
// values, so that they are tested without a window.
#include "editor/core/sheet_scale.h"
#include "tour/core/tour_records.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// The values of the hotspot page's controls that a record is stored from and shown in.
struct HotspotControls {
    QString Edit1, Edit2, Edit3, Edit12, Edit13, Edit14, Edit15;
    int RadioGroup2 = -1;  // link kind
    int RadioGroup3 = -1;  // link target
    int RadioGroup4 = -1;  // info kind
    int RadioGroup5 = 0;   // shape: 0 surface, 1 point
    bool CheckBox1 = false, CheckBox3 = false, CheckBox4 = false, CheckBox5 = false, CheckBox7 = false,
         CheckBox14 = false;
    std::int32_t couleur = 0;  // font colour of JvHTButton1
};

// Side of a point marker in the view that its record is placed in.
constexpr int kPointSide = 12;
// Side of a new surface marker.
constexpr int kNewSurfaceSide = 30;

// Every blank directly after "(" and directly before ")" removed.
QString nettoie_commande(const QString& text);

// The index in a marker's name ("bouton" + index): the characters from the seventh on as
// a decimal number; nothing when they are not one or lie outside the table.
std::optional<int> index_from_marker_name(const QString& name);
QString marker_name(int index);

// The controls copied into a record, as its boxes show them: no info kind without
// "image (i)", no link kind nor target without "cible (u)", no name without "Nom (n)",
// and no text of a kind the record has not. Every text that reaches the record is made one that
// the page and the tour file carry back unchanged (texte_piece), and the edits take that
// form too, so that they show what is stored; with replace_apostrophes, Edit1 and Edit14
// first lose their apostrophes (the store step and "OK", not the "Ajouter" switch).
void store_controls(HotspotControls& c, hotspot& h, bool replace_apostrophes);

// A record shown in the controls; Edit12 and Edit15 keep their text unless the record's
// info kind puts its text there. Never changes the record.
void show_record(const hotspot& h, HotspotControls& c);

// A new hotspot at (x, y) filled from the controls, as the store fills a record: nothing
// of what the slot held before stays. The relative corners use the scale and the pixel
// size of the picture shown in the view.
void fill_new_hotspot(hotspot& h, HotspotControls& c, int x, int y, double echelle_affichage,
                      QSize view_picture, std::int32_t couleur);

// A marker's bounds kept in its record: the low 16 bits of left and top; a point is
// 12 x 12 whatever the marker's size.
void store_geometry(hotspot& h, const QRect& marker);
// The marker of a record in the view (a coordinate past 32767 is a negative one kept in
// 16 bits).
QRect marker_bounds(const hotspot& h);
