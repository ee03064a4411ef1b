// "Exporter" and "Exporter pour pano multiple": the controls and the tour are gathered
// into one plain input, and page/core makes the files.
#include "editor/form1.h"

#include "page/core/named_file.h"
#include "page/core/page_export.h"
#include "page/core/page_input.h"
#include "platform/core/paths.h"
#include "tools/core/ptv_layout.h"

#include <QGuiApplication>

// The tour's values, as the tour file takes them, then what the page alone reads.
entree_page TForm1::entree_page_courante() {
    const valeurs_tour v = rassemble_valeurs_tour();
    entree_page e = page_input_from_tour(v);
    if (v.applet_version >= 0 && v.applet_version < static_cast<int>(noms_jar.size()))
        e.nom_jar = noms_jar[v.applet_version];
    e.nb_roi = nb_roi->value();
    e.plan = CheckBox9->isChecked();
    e.panomode = panomode;
    e.sous_dossier_images = sous_dossier_images;
    e.chemin_image = chemin_image;
    e.nom_ptv = nom_ptv;
    // What the files the page may name measure: positions are written in their pixels.
    const QString picture_folder = join_path(dossier_travail, sous_dossier_images);
    e.picture_file_size = picture_file_size(join_path(picture_folder, e.nom_image));
    if (!nom_ptv.isEmpty()) e.ptv_size = ptv_file_picture_size(join_path(picture_folder, nom_ptv));
    e.largeur_image = largeur_image;
    e.hauteur_image = hauteur_image;
    e.image_plan = shape1->picture();
    e.mode_quembly = mode_quembly;
    e.echelle_affichage = echelle_affichage;
    e.decalage = decalage;
    e.couleurs_systeme = QGuiApplication::palette();

    e.modele_haut = modele_haut;
    e.modele_bas = modele_bas;
    e.lignes_formulaire = lignes_formulaire;
    return e;
}

// The selected hotspot's edits go into its record first, as the preview does: otherwise
// the page would show the hotspot as it was before.
void TForm1::f1Click(QObject* sender) {
    if (!tour_file(QStringLiteral(".htm"))) return;
    z_ecran_to_data(num_zoom_courant());
    // The page opens every zone where its rectangle lies now, whatever changed since.
    recalcule_vues_zones();
    Button3Click(sender);
    const page_generee g = exporte_page(entree_page_courante(), dossier_travail, angle);
    lignes_page = g.lignes_page;
    lignes_applet = g.lignes_applet;
}

void TForm1::f2Click(QObject* sender) {
    if (!tour_file(QStringLiteral(".panom"))) return;
    z_ecran_to_data(num_zoom_courant());
    Button3Click(sender);
    lignes_applet = exporte_fragment(entree_page_courante(), dossier_travail);
}
