#include "editor/zoom_zones.h"

#include "editor/form1.h"
#include "page/core/named_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scaled_picture.h"
#include "tools/core/ptv_layout.h"
#include "tour/core/tour_state.h"

#include <QFileInfo>

void montre_fichier_zone(ScaledPicture* zone, const QString& fichier) {
    if (!fichier.isEmpty()) {
        const QString path = join_path(dossier_travail, fichier);
        try {
            zone->loadPicture(path);
            return;
        } catch (const PlatformError& e) {
            dialogs().error(e.message().contains(path) ? e.message()
                                                       : QStringLiteral("Impossible de lire l'image %1 : %2").arg(path, e.message()));
        }
    }
    try {
        zone->loadPicture(dossier_programme + QStringLiteral("blanc.jpg"));
    } catch (const PlatformError&) {
        // Without the blank picture the zone shows nothing; it is still a zone.
    }
}

ZoneGeometry zone_geometry(const TForm1& f) {
    QSize image(largeur_image, hauteur_image);
    double scale = echelle_affichage;
    if (image.isEmpty() || !(scale > 0)) {
        // No picture validated yet: the view stands for it.
        image = f.JvImage5->size();
        scale = 1.0;
    }
    // The file the page names, as the export chooses it.
    const QString folder = join_path(dossier_travail, sous_dossier_images);
    const QString ptv = nom_ptv.isEmpty() ? QString() : join_path(folder, nom_ptv);
    const NamedFile named = named_file(panomode, f.CheckBox15->isChecked(), !ptv.isEmpty() && QFileInfo(ptv).isFile());
    QSize file;
    if (named == NamedFile::TiledFile) file = ptv_file_picture_size(ptv);
    else if (named == NamedFile::Picture && !f.Label16->text().isEmpty())
        file = picture_file_size(join_path(folder, f.Label16->text()));
    return geometrie_zones(panomode, pwidth, image, scale, named_file_size(named, image, file, file));
}

ScaledPicture* zone_picture(const TForm1& f, int index) {
    return f.findChild<ScaledPicture*>(zone_name(index));
}
