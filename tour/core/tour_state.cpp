/*
 * Gives the tour's shared state its storage and start-up values, and offers one function that
 * assigns the same values again. Each start-up value is written twice, in an initialiser here and
 * in remet_etat_initial, so a default changed in one place must be changed in the other, or a
 * reset leaves a state that differs from a fresh start.
 */
#include "tour/core/tour_state.h"

table_hotspots_t table_hotspots{};
std::int32_t dernier_hotspot = -1;
zones_zoom_t zones_zoom{};
std::int32_t derniere_zone = -1;

QString dossier_programme;
QString dossier_travail;
QString sous_dossier_images;

QString image_source;
QString chemin_image;
double echelle_affichage = 0;
std::uint16_t largeur_image = 0;
std::uint16_t hauteur_image = 0;
std::int32_t pwidth = 0;
std::int32_t angle = 0;
std::int32_t decalage = 0;
std::int32_t panomode = -1;

QStringList liste_sons;
// Starts at 0 beside an empty list, whereas the two table indexes above start at -1.
std::int32_t nb_son = 0;

QString nom_plan;
// The plan control's bounds as the window lays it out.
std::int32_t plan_x = 746, plan_y = 174, plan_w = 263, plan_h = 181;
std::int32_t largeur_image_plan = 0, hauteur_image_plan = 0;

QString nom_ptv;
QString image_attente = QStringLiteral("wait.jpg");
bool mode_quembly = true;
std::uint8_t verrou_dossier = 1;
bool image_dans_dossier = false;
bool image_modifiee = false;

std::array<bool, kNombrePages> onglets_visibles{};

// The position is the applet index, so the order matters: noms_jar[3] is "ptviewer254".
std::array<QString, 5> noms_jar = {
    QStringLiteral("ptviewer28"), QStringLiteral("ptviewer21"), QStringLiteral("ptviewer25"),
    QStringLiteral("ptviewer254"), QStringLiteral("ptviewer31")};

bool sans_dialogue = false;
bool attente_navigateur = true;
bool interface_deverrouillee = false;

QStringList modele_haut, modele_bas;
QStringList lignes_formulaire;
QStringList lignes_page, lignes_applet;

void remet_etat_initial() {
    // Overwrites the entries as well as the index, so nothing of the earlier tour stays in the
    // table.
    table_hotspots = table_hotspots_t{};
    dernier_hotspot = -1;
    zones_zoom = zones_zoom_t{};
    derniere_zone = -1;
    // The folder is empty after this and has to be assigned again before paths are built from it.
    dossier_programme.clear();
    dossier_travail.clear();
    sous_dossier_images.clear();
    image_source.clear();
    chemin_image.clear();
    echelle_affichage = 0;
    largeur_image = hauteur_image = 0;
    pwidth = angle = decalage = 0;
    panomode = -1;
    liste_sons.clear();
    nb_son = 0;
    nom_plan.clear();
    plan_x = 746, plan_y = 174, plan_w = 263, plan_h = 181;
    largeur_image_plan = hauteur_image_plan = 0;
    nom_ptv.clear();
    image_attente = QStringLiteral("wait.jpg");
    mode_quembly = true;
    verrou_dossier = 1;
    image_dans_dossier = false;
    image_modifiee = false;
    onglets_visibles.fill(false);
    noms_jar = {QStringLiteral("ptviewer28"), QStringLiteral("ptviewer21"), QStringLiteral("ptviewer25"),
                QStringLiteral("ptviewer254"), QStringLiteral("ptviewer31")};
    sans_dialogue = false;
    attente_navigateur = true;
    interface_deverrouillee = false;
    modele_haut.clear();
    modele_bas.clear();
    lignes_formulaire.clear();
    lignes_page.clear();
    lignes_applet.clear();
}
