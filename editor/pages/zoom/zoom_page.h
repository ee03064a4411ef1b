#pragma once
// What the parts of the zoom page share: the page's own state.
#include "editor/core/zoom_edit.h"
#include "editor/form1.h"

namespace zoom_page {

// The index the "Ajouter" switch deselected, for ">>" and "<<"; -1 for none.
extern int remembered_index;

}  // namespace zoom_page
