#pragma once
// The tour file (".pano", and its ".temp" twin): one key, "=" and a value a line, in a
// fixed order; hotspots and zoom zones as pieces each followed by "][".
#include "tour/core/tour_records.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// ---- Options of the page -----------------------------------------------------------------
// Values that the page depends on, held by the editor's controls, that the fixed lines do
// not carry. They come back with the tour: each is written "key=value" after the fixed
// lines, before "FIN pano0", and a file without its line (an older one) leaves the control
// as it is. No key holds the text of another key of the format, and a value is a number
// or a file name that holds none (holds_format_key), so that a reader that looks for every
// key anywhere in a line finds none of its own there.
// To bring another value back with the tour: a row here, its control in the editor's table
// of options (editor/form1_tour.cpp), and its field in the page's input
// (page_input_from_tour, page/core/page_input.cpp).
enum class OptionKind { Boolean, Number, FileName };
struct TourOption {
    const char* key;    // before the "="
    OptionKind kind;
    QStringView what;   // what it is, in a refusal (u"le curseur"): no Latin-1 view takes it
    int low = 0, high = 0;  // the range of a number
};
inline constexpr TourOption kTourOptions[] = {
    {"attente_active", OptionKind::Boolean, u"l'image d'attente"},        // CheckBox12
    {"image_attente", OptionKind::FileName, u"le nom de l'image d'attente"},  // image_attente
    {"curseur", OptionKind::Number, u"le curseur", -1, 2},  // choix_curseur (-1: no item)
    {"avec_ptv", OptionKind::Boolean, u"le fichier .ptv"},                // CheckBox15
    {"barre_outils", OptionKind::Boolean, u"la barre d'outils"},           // CheckBox6
    {"boutons_javascript", OptionKind::Boolean, u"les boutons javascript"},  // CheckBox2
    {"getview", OptionKind::Boolean, u"getview"},                          // CheckBox10
    {"mousehs", OptionKind::Boolean, u"la position de la souris"},        // CheckBox11
};
// A Boolean, a number or a file name, as its option's kind says.
using OptionValue = std::variant<bool, int, QString>;
using TourOptions = std::map<QString, OptionValue>;

// Whether a reader that looks for each of the format's keys anywhere in a line (and for
// "hotspot", "zoom-zone" and "bodytext" at its start) finds one in this line.
bool holds_format_key(const QString& line);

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
    TourOptions options;    // by key of kTourOptions; a file name holding a key is left out
};

// The lines of the tour file. Texts that could not be read back (a line break anywhere,
// "][" inside a piece) are written in their readable form (tour_text.h).
QStringList lignes_fichier_tour(const valeurs_tour& v);

// The hotspot's line and the zone's line, for index k.
QString ligne_hotspot(int k, const hotspot& h);
QString ligne_zone(int k, const zoomzo& z);

// ---- Reading -----------------------------------------------------------------------------
// A line holds key K when its text before the first "=" is exactly K; the value is the
// rest of the line. Lines may stand in any order; for a key given twice the last counts.

// Highest sound and description index a file may name: bounds what a file can make us
// allocate.
constexpr int kMaxSons = 9999;
constexpr int kMaxLignesDescription = 99999;

// What a tour file gives; a key the file does not hold is empty, so that applying leaves
// its control as it was.
struct tour_lu {
    std::optional<QString> nom, largeur, hauteur;
    std::optional<QString> tilt, tiltmin, tiltmax, fov, panomode, latitude, longitude;
    std::optional<QString> fovmin, fovmax, auto_rotation, inipan, panmin, panmax;
    std::optional<QString> pwidth, angle, title, comment, decalage;
    std::optional<int> dernier_hotspot, derniere_zone, nb_son;
    std::optional<QString> nom_plan;
    std::optional<std::int32_t> plan_x, plan_y, plan_w, plan_h;
    std::optional<bool> geocoder;
    std::optional<int> compass_x, compass_y;
    std::optional<QString> compass_pan, compass_file;
    std::optional<int> type, applet_version;
    std::optional<bool> quembly;
    std::optional<QString> image;        // the picture's file name
    std::map<int, QString> sons;         // by index, each at most nb_son
    std::map<int, hotspot> hotspots;     // by index, each at most dernier_hotspot
    std::map<int, zoomzo> zones;         // by index, each at most derniere_zone
    std::map<int, QString> description;  // by line index
    TourOptions options;                 // the options the file gives
};

// Why a file was refused: the line (counted from 1) and what is wrong with it.
struct erreur_tour {
    int ligne = 0;
    QString message;
    QString texte() const;  // "Ligne N du fichier du tour : message"
};

using lecture_tour = std::variant<tour_lu, erreur_tour>;

// Reads the lines of a tour file. Nothing is read half: a count or an index out of the
// tables' range, a record missing below its count, a number that is not one or is out of
// its range (a zone's size and rotation, a surface's edges in order), a hotspot or zone
// line with too few pieces, a tour name that cannot be a file name, a picture name with a
// folder in it refuse the file. A zone line may end after its view texts (older files).
lecture_tour lit_fichier_tour(const QStringList& lines);
// The same over the file's bytes (Windows-1252; CR LF, LF or CR).
lecture_tour lit_fichier_tour(const QByteArray& bytes);

// The record a hotspot or zone line gives, or why it cannot be read.
std::variant<hotspot, QString> lit_hotspot(const QString& value);
std::variant<zoomzo, QString> lit_zone_zoom(const QString& value);
