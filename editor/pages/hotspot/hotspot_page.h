#pragma once
// What the parts of the hotspot page share: the controls as plain values, the page's own
// state, and the markers it lays out as the sheet does.
#include "editor/core/hotspot_edit.h"
#include "editor/form1.h"
#include "editor/hotspot_markers.h"

namespace hotspot_page {

HotspotControls read_controls(const TForm1& f);
// Puts the values back; a control whose value does not change runs nothing.
void write_controls(TForm1& f, const HotspotControls& c);

// True while a record is being shown: the handlers that the shown values set off then
// change no record and no marker (showing a record changes nothing but the controls).
extern bool showing_record;
// The index the "Ajouter" switch deselected, for ">>" and "<<"; -1 for none.
extern int remembered_index;

// The panels that follow the check boxes and the kinds.
void show_link_panel(TForm1& f, int kind);
void show_info_panel(TForm1& f, int kind);

}  // namespace hotspot_page
