/*
 * Converts between a zone's rectangle, its stored record, its control name and the angles shown on
 * its labels. vue_zone gets the centre and sends its three angles through texte_angle for display.
 * store_rect and zone_rect are the two directions between a rectangle and a record.
 */
#include "editor/core/zoom_edit.h"

#include "editor/core/sheet_scale.h"
#include "platform/core/numbers.h"

#include <cmath>

QString zone_name(int index) { return QStringLiteral("zoom_zone") + QString::number(index); }
QString sheet_zone_name(int index) { return QStringLiteral("zoom_zone_b") + QString::number(index); }

// 9 and 11 are the lengths of the prefixes written by zone_name and sheet_zone_name, and must
// follow them if they change.
std::optional<int> index_from_zone_name(const QString& name) { return index_from_name(name, 9); }
std::optional<int> index_from_sheet_zone_name(const QString& name) { return index_from_name(name, 11); }

QString virgule_en_point(const QString& text) {
    QString s = text;
    const int i = s.indexOf(QLatin1Char(','));
    if (i >= 0) s[i] = QLatin1Char('.');
    return s;
}

QString texte_angle(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.00");
    // Digits before the point of the value as written with two decimals decide how many
    // decimals three significant digits leave.
    const QString two = format_fixed(std::fabs(value), 2);
    // Counting after rounding matters at a boundary: 9.999 is "10.00" with two decimals, so it has
    // two whole digits and keeps one decimal.
    const int whole_digits = two.startsWith(QLatin1String("0.")) ? 0 : int(two.indexOf(QLatin1Char('.')));
    // 12.34 keeps one decimal and ends as "12.30"; 123.456 keeps none and ends as "123.00".
    const int decimals = std::min(2, 3 - whole_digits);
    QString text;
    if (decimals >= 0) {
        text = format_fixed(value, decimals);
    } else {
        // Past 999: round to tens, hundreds ... on the value scaled down, then scale back.
        const double scale = std::pow(10.0, -decimals);
        // 1234 has four whole digits, so decimals is -1: 123.4 rounds to "123" and the zero put
        // back makes "1230".
        text = format_fixed(value / scale, 0) + QString(-decimals, QLatin1Char('0'));
    }
    if (!text.contains(QLatin1Char('.'))) text += QLatin1Char('.');
    const int after = int(text.size() - text.indexOf(QLatin1Char('.')) - 1);
    text += QString(2 - after, QLatin1Char('0'));
    return virgule_en_point(text);
}

ZoneView vue_zone(const QRect& z, int W, int H) {
    ZoneView v;
    v.cx = z.left() + z.width() / 2;
    v.cy = z.top() + z.height() / 2;
    // Without a width the angles cannot be computed, but the centre is still valid and is
    // returned.
    if (W <= 0) {
        v.tilt = v.pan = v.fov = texte_angle(0);
        return v;
    }
    v.tilt = texte_angle(90.0 - double(W - H + v.cy) / W * 180.0);
    // The view's width stands for 360 degrees with 0 in the middle: in a view 1000 wide, a centre
    // at 750 is a pan of 90, and a zone 100 wide has a field of 36.
    v.pan = texte_angle(double(v.cx) / W * 360.0 - 180.0);
    v.fov = texte_angle(double(z.width()) / W * 360.0);
    return v;
}

int hauteur_gardee(int proposed_height, int frame_width, const QSize& file) {
    if (file.width() <= 0) return proposed_height;
    // The product is taken in double, so it neither overflows nor loses its fraction before
    // rounding: a 400 by 300 file in a frame 200 wide gives 150.
    return static_cast<int>(round_half_even(double(frame_width) * file.height() / file.width()));
}

void store_rect(zoomzo& z, const QRect& r) {
    z.gauche = r.left();
    z.haut = r.top();
    z.largeur = r.width();
    z.hauteur = r.height();
    // Halves truncate as in vue_zone, so both give the same centre: left 10 and width 31 give 25.
    // zone_rect does not read the centre, so a change to the four sides must come through here to
    // keep it in step.
    z.centre_x = r.left() + r.width() / 2;
    z.centre_y = r.top() + r.height() / 2;
}

QRect zone_rect(const zoomzo& z) { return QRect(z.gauche, z.haut, z.largeur, z.hauteur); }
