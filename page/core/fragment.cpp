/*
 * Builds the lines of one PARAM tag whose single double-quoted value holds the viewer settings as
 * items in braces. The order is fixed: general settings, then sounds, the toolbar switch and the
 * hotspots, with the tag closed last.
 */
#include "page/core/fragment.h"

#include "page/core/hotspot_value.h"
#include "page/core/page_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/url_path.h"

QStringList lignes_fragment(const entree_page& e) {
    QStringList l;
    // Opens the attribute quote that the last line closes, so a double quote within an item would
    // end the value early.
    l << QStringLiteral("<param name=pano0  value=\" ")
      << QStringLiteral("{wait\t\t = images/") + url_path(e.image_attente) + QStringLiteral(" }")
      << QStringLiteral("{file   =") + picture_folder_url(e.sous_dossier_images, e.nom_image) + QStringLiteral(" }")
      << QStringLiteral("{auto  =") + e.vitesse_auto + QStringLiteral(" }")
      << QStringLiteral("{fov  =") + e.fov + QStringLiteral(" }")
      << QStringLiteral("{fovmin  =") + e.fovmin + QStringLiteral(" }")
      << QStringLiteral("{fovmax  =") + e.fovmax + QStringLiteral(" }")
      << QStringLiteral("{tilt  =") + e.tilt + QStringLiteral(" }")
      << QStringLiteral("{tiltmin  =") + e.tiltmin + QStringLiteral(" }")
      << QStringLiteral("{tiltmax  =") + e.tiltmax + QStringLiteral(" }")
      << QStringLiteral("{panmin  =") + e.panmin + QStringLiteral(" }")
      << QStringLiteral("{panmax  =") + e.panmax + QStringLiteral(" }");
    // Sounds and hotspots count from zero: two sounds give sound0 and sound1.
    for (qsizetype k = 0; k < e.liste_sons.size(); ++k)
        l << QStringLiteral("{sound") + int_to_str(k) + QStringLiteral(" = images/") + url_path(e.liste_sons.at(k)) +
                 QStringLiteral(" } ");
    if (e.barre_outils) l << QStringLiteral("{showToolbar= true }");
    const contexte_hotspot c = contexte_de(e, NamedFile::Picture);  // the fragment names the picture
    // The display scale is checked inside valeur_hotspot, so a tour without hotspots passes with
    // any scale.
    for (std::size_t k = 0; k < e.hotspots.size(); ++k)
        l << QStringLiteral("{hotspot") + int_to_str(std::int64_t(k)) + u'=' + valeur_hotspot(e.hotspots[k], c) +
                 QStringLiteral(" }");
    l << QStringLiteral(" \"> ");
    return l;
}
