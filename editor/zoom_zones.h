#pragma once
// The zoom zones' pictures as both windows show them: the editor's zoom page and the
// full-resolution zoom sheet. Neither window owns this unit; both use it.
#include "editor/core/zoom_edit.h"

#include <QString>

class ScaledPicture;
class TForm1;

// A zone picture shows dossier_travail + fichier, or the program's blank picture when
// fichier is empty or its file cannot be read (the user is told which file failed), so
// that every zone has a picture.
void montre_fichier_zone(ScaledPicture* zone, const QString& fichier);

// Where the viewer shows the tour's working picture, for the zones' views: the kind, the
// full width, the working picture in the zoom view, and the size of the file the page
// names (read from its header).
ZoneGeometry zone_geometry(const TForm1& f);

// The zone picture of that index on the zoom page, or nullptr.
ScaledPicture* zone_picture(const TForm1& f, int index);
