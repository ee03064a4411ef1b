#pragma once
#include <QImage>
#include <QString>
#include <vector>

// The plan in three horizontal strips, each its own JPEG and its own static hotspot.
struct bande_plan {
    int numero = 0;    // 0, 1, 2
    int haut = 0;      // first row in the plan picture
    int hauteur = 0;   // rows, never 0
    QString fichier;   // file name in the picture sub-folder
    QString ligne;     // the page's static-hotspot line
};

// Strip file name: "plan" + number + "_" + the tour's file name (nom_fichier_tour) + ".jpg".
// Named after the tour, not the plan: tours of one folder that share a plan's name keep
// strips of their own. The panorama's own strips begin with a digit, so the two never
// share a name.
QString nom_bande_plan(const QString& nom_tour, int numero);

// The strips of a tour's plan picture of largeur x hauteur pixels placed at (plan_x, plan_y) in
// the applet's window. A strip that would have no rows is left out; an empty picture
// gives no strip.
std::vector<bande_plan> plan_en_bandes(const QString& nom_tour, int largeur, int hauteur, int plan_x, int plan_y,
                                       const QString& sous_dossier_images);

// Writes the strip's rows of the plan picture as a colour JPEG of quality 80 into the
// folder, atomically. Throws FileError / PlatformError.
void enregistre_bande_plan(const QImage& plan, const QString& dossier, const bande_plan& bande);
