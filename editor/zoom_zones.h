#pragma once
// The zoom zones' pictures as both windows show them: the editor's zoom page and the
// full-resolution zoom sheet. Neither window owns this unit; both use it.
#include "editor/core/zoom_edit.h"

#include <QString>

#include <functional>

class ScaledPicture;

// A zone picture shows dossier_travail + fichier, or the program's blank picture when
// fichier is empty or its file cannot be read (the user is told which file failed), so
// that every zone has a picture.
void montre_fichier_zone(ScaledPicture* zone, const QString& fichier);

// What the zoom sheet asks of the zoom page. The page hands it over when it shows the
// sheet, so that the sheet knows no page; an empty member stands for no page.
struct ZoomPageLink {
    // Where the viewer shows the tour's working picture, for the zones' views.
    std::function<ZoneGeometry()> geometry;
    // The page's zone picture of that index, or nullptr.
    std::function<ScaledPicture*(int)> zone_picture;
    // The page's labels follow its selected zone.
    std::function<void()> show_selected_view;
};
