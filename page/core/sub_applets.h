#pragma once
#include "tour/core/tour_records.h"

#include <QString>
#include <QStringList>
#include <vector>

// The compass and the zoom zones, declared as numbered sub-applets of the viewer.
struct entree_sous_applets {
    bool boussole = false;       // CheckBox8
    QString fichier_boussole;    // edit_compass, in the working folder's "images"
    int boussole_x = 0;          // JvImage2 left and top
    int boussole_y = 0;
    QString boussole_pan;        // Edit16, as typed
    std::vector<zoomzo> zones;   // zones_zoom 0 .. derniere_zone
};

// The five compass lines for sub-applet n.
QStringList parametres_boussole(const entree_sous_applets& e, int n);
// Six lines per zone, numbered from n on; n ends as the next free number.
QStringList parametres_zones_zoom(const std::vector<zoomzo>& zones, int& n);
// The start line for sub-applets 0 .. n - 1 (startApplet(0) alone when n is 0 or 1).
QString parametre_inits(int n);

struct sous_applets {
    QStringList declarations;  // compass, then zones
    QString ligne_inits;
};
// The whole section. premier is the first free number: 0, or 1 in a zoom page whose
// zoom applet is already applet0.
sous_applets lignes_sous_applets(const entree_sous_applets& e, int premier);
