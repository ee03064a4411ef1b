// "Exporter" and "Exporter pour pano multiple": the controls and the tour are gathered
// into one plain input, and page/core makes the files.
#include "editor/form1.h"

#include "page/core/named_file.h"
#include "page/core/page_export.h"
#include "page/core/page_input.h"
#include "platform/core/paths.h"
#include "tools/core/ptv_layout.h"

#include <QGuiApplication>

entree_page TForm1::entree_page_courante() {
    entree_page e;
    e.nom_tour = Edit6->text();
    e.largeur_applet = Edit7->text();
    e.hauteur_applet = Edit8->text();
    e.vitesse_auto = Edit9->text();
    e.pan = panedit->text();
    e.tilt = Edit17->text();
    e.tiltmin = Edit18->text();
    e.tiltmax = Edit19->text();
    e.fov = Edit20->text();
    e.fovmin = Edit21->text();
    e.fovmax = Edit22->text();
    e.panmin = Edit10->text();
    e.panmax = Edit11->text();
    e.nom_image = Label16->text();
    e.titre = title->text();
    e.commentaire = comment->text();
    e.description = description->lines();
    e.latitude = Latitude->text();
    e.longitude = Longitude->text();

    const int applet = choix_applet->itemIndex();
    if (applet >= 0 && applet < static_cast<int>(noms_jar.size())) e.nom_jar = noms_jar[applet];
    e.choix_curseur = choix_curseur->itemIndex();
    e.nb_roi = nb_roi->value();

    e.image_attente_active = CheckBox12->isChecked();
    e.utilise_ptv = CheckBox15->isChecked();
    e.barre_outils = CheckBox6->isChecked();
    // Each box adds the parameter that its caption names.
    e.getview = CheckBox10->isChecked();
    e.mousehs = CheckBox11->isChecked();
    e.plan = CheckBox9->isChecked();
    e.boutons_javascript = CheckBox2->isChecked();
    e.geolocalisation = geocoder->isChecked();

    e.sous_applets.boussole = CheckBox8->isChecked();
    e.sous_applets.fichier_boussole = edit_compass->text();
    e.sous_applets.boussole_x = JvImage2->x();
    e.sous_applets.boussole_y = JvImage2->y();
    e.sous_applets.boussole_pan = Edit16->text();
    e.sous_applets.zones = used_entries(zones_zoom, derniere_zone);

    e.panomode = panomode;
    e.sous_dossier_images = sous_dossier_images;
    e.chemin_image = chemin_image;
    e.image_attente = image_attente;
    e.nom_ptv = nom_ptv;
    // What the files the page may name measure: positions are written in their pixels.
    const QString picture_folder = join_path(dossier_travail, sous_dossier_images);
    e.picture_file_size = picture_file_size(join_path(picture_folder, e.nom_image));
    if (!nom_ptv.isEmpty()) e.ptv_size = ptv_file_picture_size(join_path(picture_folder, nom_ptv));
    e.pwidth = pwidth;
    e.largeur_image = largeur_image;
    e.hauteur_image = hauteur_image;
    e.liste_sons = liste_sons;
    e.nom_plan = nom_plan;
    e.plan_x = plan_x;
    e.plan_y = plan_y;
    e.image_plan = shape1->picture();
    e.mode_quembly = mode_quembly;
    e.echelle_affichage = echelle_affichage;
    e.decalage = decalage;
    e.hotspots = used_entries(table_hotspots, dernier_hotspot);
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
