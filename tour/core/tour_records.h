#pragma once
#include <QString>
#include <array>
#include <vector>
#include <cstdint>

// One hotspot of the panorama. Fresh records are all zero, as the fixed tables start.
struct hotspot {
    QString nom;                 // name; also the hint of its marker
    QString lien;                // link target, by type_lien
    bool nom_visible = false;
    std::int32_t type_info = 0;  // 0 label, 1 picture, 2 viewer command, -1 none
    std::int32_t type_lien = 0;  // 0 viewer command, 1 picture, 2 web page, -1 none
    std::int32_t popup = 0;      // 1 the info opens as a popup
    bool fusion = false;         // merge the info picture with the panorama
    bool toujours_visible = false;
    // Marker corners in pixels of the hotspot page's picture at its shown size.
    std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double x1_relatif = 0, y1_relatif = 0, x2_relatif = 0, y2_relatif = 0;
    std::int32_t couleur = 0;    // $00BBGGRR
    QString texte_info;          // info content, by type_info
    std::int32_t cible = 0;      // 0 "_blank", 1 "_top", 2 "_parent", 3 "_self", -1 none
    std::int32_t forme = 0;      // 0 surface, 1 point
};

// One zoom zone.
struct zoomzo {
    // Zone picture on the zoom page's picture, in pixels at its shown size.
    std::int32_t gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    double centre_x = 0, centre_y = 0;
    QString fichier;             // zone picture, relative to the working folder
    std::int32_t rotation = 0;   // whole degrees
    QString tilt, pan, fov;      // view at the zone's centre, decimal texts
    // The texts were given, by a placement finer than the page's pixels (the full-resolution
    // sheet) or by the tour file, and are kept while they are the view of a rectangle that
    // rounds to this one; a new rectangle clears it.
    bool vue_donnee = false;
};

// Both tables hold 101 entries (indexes 0 to 100).
constexpr int kTableSize = 101;
constexpr int kDernierIndex = kTableSize - 1;

using table_hotspots_t = std::array<hotspot, kTableSize>;
using zones_zoom_t = std::array<zoomzo, kTableSize>;

// How many entries of a table are in use when `dernier` is the last index used (-1 for
// none); an index out of the table's range never reaches past it.
constexpr int used_count(int dernier) { return dernier < 0 ? 0 : (dernier > kDernierIndex ? kTableSize : dernier + 1); }
// The entries in use, in order.
template <class Table>
std::vector<typename Table::value_type> used_entries(const Table& table, int dernier) {
    return std::vector<typename Table::value_type>(table.begin(), table.begin() + used_count(dernier));
}
