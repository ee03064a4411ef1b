/*
 * Small calculations shared by the pages and their sheets. sheet_factor yields the factor that
 * sheet_bounds divides by and editor_bounds multiplies by, so both directions must be given the
 * same one, and it must not be zero.
 */
#include "editor/core/sheet_scale.h"

#include "platform/core/numbers.h"
#include "tour/core/tour_records.h"

std::optional<int> index_from_name(const QString& name, int prefix_length) {
    // The prefix is skipped by length and not compared, so the caller must know which kind of name
    // it holds.
    const std::optional<std::int64_t> k = str_to_int(name.mid(prefix_length));
    if (!k || *k < 0 || *k > kDernierIndex) return std::nullopt;
    return static_cast<int>(*k);
}

int step_index(int i, int last, int delta) {
    const int next = i + delta;
    if (next > last) return 0;
    if (next < 0) return last;
    return next;
}

double sheet_factor(double echelle_affichage, int view_picture_width, int sheet_picture_width) {
    if (sheet_picture_width <= 0 || view_picture_width <= 0 || view_picture_width == sheet_picture_width)
        return echelle_affichage;
    // A view scale of 0.5 with pictures 2000 and 4000 wide gives 0.25: 400 sheet pixels are 100 in
    // the view.
    return echelle_affichage * view_picture_width / sheet_picture_width;
}

QRect sheet_bounds(const QRect& m, double f) {
    const auto d = [f](int v) { return static_cast<int>(round_half_even(v / f)); };
    return QRect(d(m.x()), d(m.y()), d(m.width()), d(m.height()));
}

QRect editor_bounds(const QRect& s, double f) {
    const auto m = [f](int v) { return static_cast<int>(round_half_even(v * f)); };
    return QRect(m(s.x()), m(s.y()), m(s.width()), m(s.height()));
}

SheetKind sheet_kind(const QString& path) {
    const QString p = path.toUpper();
    if (p.contains(QLatin1String(".JPG")) || p.contains(QLatin1String(".JPEG"))) return SheetKind::Jpeg;
    if (p.contains(QLatin1String(".GIF"))) return SheetKind::Gif;
    return SheetKind::Unsupported;
}

QPoint tool_panel_place(const QPoint& click, const QSize& screen) {
    if (screen.isEmpty()) return click;
    // A click at x = 2500 on a screen 1920 wide gives 580. An empty screen size is handled above,
    // as the remainder would divide by zero.
    return QPoint(click.x() % screen.width(), click.y() % screen.height());
}
