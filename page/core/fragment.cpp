/*
 * Builds one viewer parameter as a list of lines: the opening of the tag, one item in braces after
 * another, then the closing quote. The panorama is named either as one file or as strips, and that
 * same choice sets the pixel scale of the hotspots, which valeur_hotspot writes.
 */
#include "page/core/fragment.h"

#include "page/core/hotspot_value.h"
#include "page/core/page_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/url_path.h"

QStringList lignes_fragment(const entree_page& e) {
    QStringList l;
    // The value attribute opened here stays open until the last line added, so every item in
    // between lies inside it.
    l << QStringLiteral("<param name=pano0  value=\" ")
      << QStringLiteral("{wait\t\t = images/") + url_path(e.image_attente) + QStringLiteral(" }");
    // A partial panorama has no picture of its own: the viewer makes the full panorama
    // and lays the strips into it, as on the page.
    const bool partiel = e.panomode == 2;
    if (partiel) {
        l << QStringLiteral("{pwidth  =") + int_to_str(e.pwidth) + QStringLiteral(" }")
          << QStringLiteral("{pheight  =") + int_to_str(e.hauteur_image) + QStringLiteral(" }");
        // Strip k becomes the item roi k, counted from 0, with its own x and always at y0, the top
        // edge.
        const std::vector<bande_panorama> bandes = bandes_panorama(e);
        for (std::size_t k = 0; k < bandes.size(); ++k)
            l << QStringLiteral("{roi") + int_to_str(std::int64_t(k)) + QStringLiteral("  =i'") + bandes[k].fichier +
                     QStringLiteral("' x") + int_to_str(bandes[k].x) + QStringLiteral(" y0 }");
    } else {
        l << QStringLiteral("{file   =") + picture_folder_url(e.sous_dossier_images, e.nom_image) + QStringLiteral(" }");
    }
    l << QStringLiteral("{auto  =") + e.vitesse_auto + QStringLiteral(" }")
      << QStringLiteral("{fov  =") + e.fov + QStringLiteral(" }")
      << QStringLiteral("{fovmin  =") + e.fovmin + QStringLiteral(" }")
      << QStringLiteral("{fovmax  =") + e.fovmax + QStringLiteral(" }")
      << QStringLiteral("{tilt  =") + e.tilt + QStringLiteral(" }")
      << QStringLiteral("{tiltmin  =") + e.tiltmin + QStringLiteral(" }")
      << QStringLiteral("{tiltmax  =") + e.tiltmax + QStringLiteral(" }")
      << QStringLiteral("{panmin  =") + e.panmin + QStringLiteral(" }")
      << QStringLiteral("{panmax  =") + e.panmax + QStringLiteral(" }");
    for (qsizetype k = 0; k < e.liste_sons.size(); ++k)
        l << QStringLiteral("{sound") + int_to_str(k) + QStringLiteral(" = ") +
                 picture_folder_url(e.sous_dossier_images, e.liste_sons.at(k)) + QStringLiteral(" } ");
    if (e.barre_outils) l << QStringLiteral("{showToolbar= true }");
    // Positions in pixels of what the fragment names: the picture, or the strips' panorama.
    const contexte_hotspot c = contexte_de(e, partiel ? NamedFile::Strips : NamedFile::Picture);
    // Without hotspots this loop never reaches the scale check in valeur_hotspot, so a scale of 0
    // does no harm there.
    for (std::size_t k = 0; k < e.hotspots.size(); ++k)
        l << QStringLiteral("{hotspot") + int_to_str(std::int64_t(k)) + u'=' + valeur_hotspot(e.hotspots[k], c) +
                 QStringLiteral(" }");
    l << QStringLiteral(" \"> ");
    return l;
}
