/*
 * Puts generated lines and plan strips on disk in the working folder. exporte_page settles the
 * values generation depends on, generates everything in memory, and only then writes; the fragment
 * and the edited page code are each written in one step.
 */
#include "page/core/page_export.h"

#include "tour/core/tour_text.h"

#include "page/core/fragment.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

#include <QFileInfo>

page_generee exporte_page(entree_page e, const QString& dossier_travail, int& angle) {
    angle = recalcule_angle(e.panmin, e.panmax, angle);
    const QString ptv = join_path(dossier_travail, e.sous_dossier_images, e.nom_ptv);
    // genere_page reads this flag when it picks the panorama file, so it must be set first.
    e.ptv_present = !e.nom_ptv.isEmpty() && QFileInfo(ptv).isFile();
    const QString page = chemin_fichier_tour(dossier_travail, e.nom_tour, QStringLiteral(".htm"));
    page_generee g = genere_page(e);
    const QString dossier_images = join_path(dossier_travail, e.sous_dossier_images);
    // The strips go before the page, so a strip that fails leaves the old page in place.
    for (const bande_plan& b : g.bandes_plan) enregistre_bande_plan(e.image_plan, dossier_images, b);
    write_lines(page, g.lignes_page);
    return g;
}

QStringList exporte_fragment(const entree_page& e, const QString& dossier_travail) {
    const QString chemin = chemin_fichier_tour(dossier_travail, e.nom_tour, QStringLiteral(".panom"));
    const QStringList lignes = lignes_fragment(e);
    write_lines(chemin, lignes);
    return lignes;
}

void enregistre_code_page(const QStringList& lignes, const QString& dossier, const QString& nom_tour) {
    write_lines(chemin_fichier_tour(dossier, nom_tour, QStringLiteral(".htm")), lignes);
}
