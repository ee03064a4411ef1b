#pragma once
// What the parts of the zoom page and the zoom sheet share.
#include "editor/form1.h"

class ScaledPicture;

namespace zoom_page {

// The index the "Ajouter" switch deselected, for ">>" and "<<"; -1 for none.
extern int remembered_index;

// A zone picture shows dossier_travail + fichier, or the program's blank picture when
// fichier is empty or its file cannot be read (the user is told which file failed), so
// that every zone has a picture.
void montre_fichier_zone(ScaledPicture* zone, const QString& fichier);

// The zone picture of that index on the zoom page, or nullptr.
ScaledPicture* zone_picture(const TForm1& f, int index);

}  // namespace zoom_page
