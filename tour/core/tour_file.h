#pragma once
// The tour file (".pano", and its ".temp" twin): one key, "=" and a value a line, in a
// fixed order; hotspots and zoom zones as pieces each followed by "][".
#include "tour/core/tour_records.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Everything the tour file holds, gathered from the editor's controls and the tour state.
struct valeurs_tour {
    QString nom;            // tour name as typed; empty is written "default"
    QString datadir;        // dossier_travail
    QString imagedir;       // picture folder (Edit5)
    QString largeur, hauteur;  // applet size texts
    int type = 0;           // tour type (RadioGroup6)
    int applet_version = 0; // choix_applet
    QString tilt, tiltmin, tiltmax, fov, inipan, fovmin, fovmax, auto_rotation, panmin;
    QString panomode;       // Edit30
    QString panmax;
    QString decalage;       // Edit25
    QString image;          // caption of Label16; its file-name part is written
    QStringList sons;       // liste_sons
    QString title, comment;
    QStringList description;
    QString nom_plan;       // plan lines only when not empty
    std::int32_t plan_x = 0, plan_y = 0, plan_w = 0, plan_h = 0;
    std::int32_t pwidth = 0, angle = 0;
    bool boussole = false;  // compass lines only when on (CheckBox8)
    QString compass_file;
    int compass_x = 0, compass_y = 0;
    QString compass_pan;
    std::vector<hotspot> hotspots;  // entries 0 to dernier_hotspot
    std::vector<zoomzo> zones;      // entries 0 to derniere_zone
    bool geocoder = false;
    QString latitude, longitude;
};

// The lines of the tour file. Texts that could not be read back (a line break anywhere,
// "][" inside a piece) are written in their readable form (tour_text.h).
QStringList lignes_fichier_tour(const valeurs_tour& v);

// The hotspot's line and the zone's line, for index k.
QString ligne_hotspot(int k, const hotspot& h);
QString ligne_zone(int k, const zoomzo& z);
