#pragma once
#include "page/core/sub_applets.h"
#include "tour/core/tour_file.h"
#include "tour/core/tour_records.h"

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// Everything the page and the fragment are made from: the editor's controls as their
// current texts and states, the tour values, the used table entries and the templates.
struct entree_page {
    // Texts of the editor's controls, as typed.
    QString nom_tour;           // Edit6
    QString largeur_applet;     // Edit7
    QString hauteur_applet;     // Edit8
    QString vitesse_auto;       // Edit9
    QString pan;                // panedit
    QString tilt, tiltmin, tiltmax;  // Edit17, Edit18, Edit19
    QString fov, fovmin, fovmax;     // Edit20, Edit21, Edit22
    QString panmin, panmax;     // Edit10, Edit11 (whole numbers)
    QString nom_image;          // Label16: file name of the panorama picture in use, its working
                                // copy in the picture sub-folder (it names the strips)
    QString titre;              // title
    QString commentaire;        // comment
    QStringList description;    // description, its lines
    QString latitude, longitude;  // Latitude, Longitude

    QString nom_jar;            // noms_jar[choix_applet]: jar base name, empty when none chosen
    int choix_curseur = 0;      // choix_curseur: 0 arrow, 1 "MOVE", 2 "CROSSHAIR"
    int nb_roi = 5;             // nb_roi: strips of a partial panorama

    bool image_attente_active = false;  // CheckBox12: wait picture
    bool utilise_ptv = false;           // CheckBox15: tiled file for a full circle
    bool barre_outils = false;          // CheckBox6: toolbar
    bool getview = false;               // CheckBox10 ("Ajouter Getview"): the view, by getview()
    bool mousehs = false;               // CheckBox11 ("Donner la position de la souris"): mousehs()
    bool plan = false;                  // CheckBox9
    bool boutons_javascript = false;    // CheckBox2
    bool geolocalisation = false;       // geocoder

    entree_sous_applets sous_applets;   // compass (CheckBox8 ...) and zones

    // Tour values.
    int panomode = -1;                  // 1 full circle, 2 partial, 3 zoom, -1 none
    QString sous_dossier_images = QStringLiteral("panorama");
    QString chemin_image;               // picture in use
    QString image_attente;              // wait picture file name in "images"
    QString nom_ptv;                    // tiled file name, or empty
    bool ptv_present = false;           // nom_ptv exists in the picture sub-folder
    // Pixel sizes of the files the page may name (named_file.h), empty when unknown.
    QSize picture_file_size;            // sous_dossier_images/nom_image as it is on disk
    QSize ptv_size;                     // nom_ptv, as its header records it
    int pwidth = 0;
    int largeur_image = 0, hauteur_image = 0;
    QStringList liste_sons;
    QString nom_plan;
    int plan_x = 0, plan_y = 0;
    QImage image_plan;                  // the plan picture as shown in shape1
    bool mode_quembly = false;          // the tiled-file applet variant: plan in strips
    double echelle_affichage = 0;
    int decalage = 0;
    std::vector<hotspot> hotspots;      // table_hotspots 0 .. dernier_hotspot
    QPalette couleurs_systeme;          // stands for the system's colours

    // Templates (haut.txt or hautg.txt, bas.txt or basg.txt, form.txt).
    QStringList modele_haut, modele_bas, lignes_formulaire;
};

// The page input that the tour's values give, as the tour file takes them (its options
// included); what the page alone reads (the jar, the strips, the plan switch, the kind, the
// files' sizes, the scale, the templates...) keeps its default.
entree_page page_input_from_tour(const valeurs_tour& v);
