#pragma once
// The tour held by the editor: unit-level values shared by the editor, the tour file,
// the page generator and the placement windows. They are read and written in place on
// the GUI thread; values that live in the editor's controls are not here.
#include "tour/core/tour_records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The fixed tables and the index of their last used entry (-1: none). A reset only moves
// the index; entries above it keep what they held.
extern table_hotspots_t table_hotspots;
extern std::int32_t dernier_hotspot;
extern zones_zoom_t zones_zoom;
extern std::int32_t derniere_zone;

// Folders. dossier_programme is the program's folder with a trailing "/"; it is taken
// from program_folder() when the editor window is created.
extern QString dossier_programme;
extern QString dossier_travail;
extern QString sous_dossier_images;  // "panorama" once a working folder is known

// The picture.
extern QString image_source;        // as chosen
extern QString chemin_image;        // in use
extern double echelle_affichage;    // shown width / picture width
extern std::uint16_t largeur_image;
extern std::uint16_t hauteur_image;
extern std::int32_t pwidth;         // pixels of the full circle
extern std::int32_t angle;          // degrees
extern std::int32_t decalage;       // pixels
extern std::int32_t panomode;       // 1 full circle, 2 partial, 3 zoom, -1 not chosen

// Sounds: item k is the file name of sound k.
extern QStringList liste_sons;
extern std::int32_t nb_son;

// The plan and its place in the applet's window.
extern QString nom_plan;
extern std::int32_t plan_x, plan_y, plan_w, plan_h;
extern std::int32_t largeur_image_plan, hauteur_image_plan;

extern QString nom_ptv;             // base name + ".ptv" of the tiled file in use, or empty
extern QString image_attente;       // file name of the wait picture
extern bool mode_quembly;           // the applet variant with tiled files (index 0) is in use
extern std::uint8_t verrou_dossier; // 1 working folder free, 2 locked
extern bool image_dans_dossier;
extern bool image_modifiee;

constexpr int kNombrePages = 11;
extern std::array<bool, kNombrePages> onglets_visibles;

// Jar base names by applet index 0 to 4. The variant of index 0 bears one name everywhere.
extern std::array<QString, 5> noms_jar;

extern bool sans_dialogue;           // the next open reads a given file without the dialog
extern bool attente_navigateur;      // first geolocation use must still wait for the browser
extern bool interface_deverrouillee; // interface in layout mode

// Page templates, the script block, and the lines being generated.
extern QStringList modele_haut, modele_bas;
extern QStringList lignes_formulaire;
extern QStringList lignes_page, lignes_applet;

// Puts every value above back to its start-up value (tests and a fresh start).
void remet_etat_initial();
