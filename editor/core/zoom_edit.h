#pragma once
// The zoom page's arithmetic over plain values, so that it is tested without a window.
#include "tour/core/tour_records.h"

#include <QRect>
#include <QSize>
#include <QString>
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

// A view angle as the zone labels show it: rounded to three significant digits or two
// decimals, whichever keeps fewer (halves away from zero), written with two decimals and
// a point, never "-0.00".
QString texte_angle(double value);

// The centre and the view of a zone picture over a panorama view W x H (display pixels).
struct ZoneView {
    int cx = 0, cy = 0;
    QString tilt, pan, fov;
};
ZoneView vue_zone(const QRect& zone, int view_width, int view_height);

// The height that keeps the zone's picture file's aspect while the frame is frame_width
// wide; a file of no width keeps the proposed height.
int hauteur_gardee(int proposed_height, int frame_width, const QSize& file);

// A rectangle into a record, with its centre.
void store_rect(zoomzo& z, const QRect& r);
QRect zone_rect(const zoomzo& z);
