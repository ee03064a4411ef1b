#pragma once
// The zoom page's arithmetic over plain values, so that it is tested without a window.
#include "tour/core/tour_records.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// Side of a new zone picture.
constexpr int kNewZoneSide = 30;

QString zone_name(int index);        // "zoom_zone" + index
QString sheet_zone_name(int index);  // "zoom_zone_b" + index
// The index in "zoom_zone" + index and in "zoom_zone_b" + index.
std::optional<int> index_from_zone_name(const QString& name);
std::optional<int> index_from_sheet_zone_name(const QString& name);

// The text with its first comma replaced by a point.
QString virgule_en_point(const QString& text);

// A view angle as the zone labels and records hold it: the value with two decimals (the
// last rounding a half away from zero), a point, at least one digit before it, never "-0.00".
QString texte_angle(double value);

// Where the viewer shows the working picture that the zoom view draws at echelle_affichage.
// In the full circle the viewer builds, counted in working-picture pixels, the picture's
// left edge lies at `decalage`, and the horizon is the picture's middle row. The viewer
// counts degrees in pixels of the file the page names, as many a degree down as across;
// `aspect` is that file's height over width against the working picture's (1 when the
// file is the working picture or a true scale of it).
struct ZoneGeometry {
    double echelle = 1.0;       // view pixels per working-picture pixel
    int hauteur_image = 0;      // the working picture's height
    std::int64_t cercle = 0;    // the full circle, in working-picture pixels
    std::int64_t decalage = 0;  // the picture's left edge in it
    double aspect = 1.0;
};

// A full circle (and a tour of no kind yet) is the picture itself; a partial panorama
// (panomode 2) and a zoom picture (3) lie in a circle of pwidth, where the page puts the
// strips. `fichier` is the pixel size of the file the page names, empty when unknown.
ZoneGeometry geometrie_zones(int panomode, int pwidth, const QSize& image, double echelle_affichage,
                             const QSize& fichier);

// The centre and the view of a zone picture, its rectangle in view pixels.
struct ZoneView {
    int cx = 0, cy = 0;  // left + width div 2, top + height div 2, as the labels show them
    QString tilt, pan, fov;
};
// pan and tilt of the rectangle's exact centre (pan within [-180, 180), across the seam
// too), fov of its width.
ZoneView vue_zone(const QRect& zone, const ZoneGeometry& g);

// The height that keeps the zone's picture file's aspect while the frame is frame_width
// wide; a file of no width keeps the proposed height.
int hauteur_gardee(int proposed_height, int frame_width, const QSize& file);

// A rectangle into a record, with its centre; another rectangle than the record's clears
// its given view.
void store_rect(zoomzo& z, const QRect& r);
QRect zone_rect(const zoomzo& z);
// Whether the record holds a given view that is the view of a rectangle rounding to its
// own: within three quarters of a view pixel of its centre (its left and width each round
// by a half) and half a pixel of its width, at the texts' precision.
bool vue_arrondie_au_rectangle(const zoomzo& z, const ZoneGeometry& g);
// The record's view texts, from its own rectangle, unless it holds a given view that
// still fits that rectangle in this geometry.
void store_view(zoomzo& z, const ZoneGeometry& g);
// A zone placed on a full-resolution sheet, finer than a view pixel (factor: sheet pixels
// to view pixels): the record keeps the rectangle as editor_bounds rounds it and the view
// of the exact placement; with no geometry, the rectangle only.
void store_placement(zoomzo& z, const QRect& on_sheet, double factor, const ZoneGeometry& g);
// What the labels show for the zone picture at `shown`: the record's given view while the
// picture is at the record's rectangle and the view still fits it, else that of `shown`.
ZoneView vue_affichee(const zoomzo& z, const QRect& shown, const ZoneGeometry& g);
