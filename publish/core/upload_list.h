#pragma once
#include "tour/core/tour_records.h"

#include <QString>
#include <QStringList>

// What the list of files to upload is made from: the editor's values, gathered by
// "Déposer en FTP".
struct UploadTour {
    int choix_applet = -1;       // TForm1.choix_applet, 0..4
    QString dossier_travail;
    QString dossier_page;        // TForm1.Edit4: the folder the page is listed from
    QString nom_tour;            // TForm1.Edit6
    QString image_attente;
    int genre = -1;              // TForm1.RadioGroup1: 0 full circle, 1 partial, 2 zoom, -1 none
    bool avec_ptv = false;       // TForm1.CheckBox15
    QString nom_ptv;             // the tiled file's name, or empty
    QString image;               // TForm1.Label16: the picture in use, file name (names the strips)
    QString chemin_image;        // the picture in use, full path
    int nb_roi = 0;              // TForm1.nb_roi

    // Further files that the page names.
    QStringList sons;            // liste_sons
    QStringList images_hotspots; // see hotspot_pictures()
    bool plan = false;           // TForm1.CheckBox9
    bool plan_en_bandes = false; // mode_quembly: the plan is shown in strips
    QString nom_plan;
    int largeur_plan = 0;        // the plan picture as shown; the page names no plan
    int hauteur_plan = 0;        // without pixels, and its strips follow its height
    QStringList fichiers_zones;  // see zone_pictures()
    bool boussole = false;       // TForm1.CheckBox8
    QString image_boussole;      // TForm1.edit_compass
};

// The upload list, one full local path a line. Lines 1 to 5 and the panorama lines stand
// by position, as the automatic upload places them: the jar, the page, the wait picture,
// "control.gif", "compass.gif", then the panorama's picture, tiled file or strips. After
// them, each once: the sounds, the hotspot pictures and the plan (or its strips) of
// the "panorama" folder, the zone pictures of the working folder, and the compass picture
// of "images" when it is not "compass.gif". The automatic upload places these further
// lines by the local folder they lie in. Further names that are empty, absolute or climb
// with ".." lie in no folder of the tour and are left out.
// The tiled file counts when avec_ptv is set and the file lies in "panorama" on disk.
QStringList upload_list(const UploadTour& tour);

// The upload list as the FTP window shows it: a line whose file is not on disk reads
// missing_file_line(path), so the list names only files that are there; empty lines
// stay empty.
QStringList mark_missing(const QStringList& lines);
QString missing_file_line(const QString& path);
// The local path of a line of the shown list, marked missing or not.
QString upload_line_path(const QString& line);
bool is_file_on_disk(const QString& path);

// Picture names of hotspots 0 .. dernier_hotspot: the info picture, then the link picture.
QStringList hotspot_pictures(const table_hotspots_t& table, int dernier_hotspot);

// Picture files of zones 0 .. derniere_zone.
QStringList zone_pictures(const zones_zoom_t& zones, int derniere_zone);
