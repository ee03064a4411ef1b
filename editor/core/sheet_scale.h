#pragma once
// What the hotspot page, the zoom page and their full-resolution sheets share: the index
// in a control's name, stepping through a table, and the sheets' scale and picture kind.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The index that follows a name's prefix ("bouton7", "zoom_zone7", "zoom_zone_b100"): the
// characters after the first prefix_length as a decimal number; nothing when they are not
// one or lie outside the tables.
std::optional<int> index_from_name(const QString& name, int prefix_length);

// The index after i (delta 1) or before it (delta -1) among 0 .. last, wrapping around.
int step_index(int i, int last, int delta);

// The full-resolution sheets. factor turns sheet pixels into view pixels: the view's scale
// when the sheet shows the view's picture at its size, else the scale carried over to
// the sheet's picture. Every value rounds a half to even.
double sheet_factor(double echelle_affichage, int view_picture_width, int sheet_picture_width);
QRect sheet_bounds(const QRect& editor, double factor);
QRect editor_bounds(const QRect& sheet, double factor);

// The sheet's reading of a picture path: the texts are looked for anywhere in the path,
// whatever the letter case (".jpg" in a folder name makes a JPEG).
enum class SheetKind { Jpeg, Gif, Unsupported };
SheetKind sheet_kind(const QString& path);

// Where a right click at `click` (picture pixels) brings a sheet's tool panel back: within
// one screen of the click.
QPoint tool_panel_place(const QPoint& click, const QSize& screen);
