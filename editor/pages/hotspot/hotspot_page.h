#pragma once
// What the parts of the hotspot page share: the controls as plain values, and the page's
// own state.
#include "editor/core/hotspot_edit.h"
#include "editor/form1.h"

class ManyShape;

namespace hotspot_page {

HotspotControls read_controls(const TForm1& f);
// Puts the values back; a control whose value does not change runs nothing.
void write_controls(TForm1& f, const HotspotControls& c);
// The colour as drawn, system colours resolved.
QColor drawn_colour(std::int32_t couleur);

// True while a record is being shown: the handlers that the shown values set off then
// change no record and no marker (showing a record changes nothing but the controls).
extern bool showing_record;
// The index the "Ajouter" switch deselected, for ">>" and "<<"; -1 for none.
extern int remembered_index;

// A marker of record index in its colour, with its record's shape and name as hint; a
// press on it runs the editor's selection handler (the sheet's markers too).
void dress_marker(ManyShape* m, int index, std::int32_t couleur);
// Runs add with the view bounds, index and colour of each record 0 to dernier_hotspot.
void for_each_record_marker(const std::function<void(const QRect&, int, std::int32_t)>& add);
// The marker of that exact name among a window's components, in creation order.
ManyShape* find_marker(const Form& owner, const QString& name);

// The panels that follow the check boxes and the kinds.
void show_link_panel(TForm1& f, int kind);
void show_info_panel(TForm1& f, int kind);

}  // namespace hotspot_page
