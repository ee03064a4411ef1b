/*
 * Tries the zone's own file, then the blank picture; a PlatformError from either load is caught
 * here, so a caller looping over zones goes on to the next.
 */
#include "editor/zoom_zones.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scaled_picture.h"
#include "tour/core/tour_state.h"

void montre_fichier_zone(ScaledPicture* zone, const QString& fichier) {
    if (!fichier.isEmpty()) {
        const QString path = join_path(dossier_travail, fichier);
        try {
            zone->loadPicture(path);
            return;
        } catch (const PlatformError& e) {
            // The path is added only when the message lacks it, so it isn't given twice.
            dialogs().error(e.message().contains(path) ? e.message()
                                                       : QStringLiteral("Impossible de lire l'image %1 : %2").arg(path, e.message()));
        }
    }
    try {
        // Plain concatenation: dossier_programme must already end with a separator.
        zone->loadPicture(dossier_programme + QStringLiteral("blanc.jpg"));
    } catch (const PlatformError&) {
        // Without the blank picture the zone shows nothing; it is still a zone.
    }
}
